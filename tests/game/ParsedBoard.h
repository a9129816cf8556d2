// A game file holding boards written straight into its store, indexed as a
// loaded file would be, with one of them read and parsed.
#pragma once

#include <memory>
#include <string>

#include "GameFixture.h"

namespace bridge::testing {

class ParsedBoardFixture : public GameFixture {
 protected:
  // Writes the board into section 000000 and reads it with parsing.
  TBridgeINI& Parse(const Tags& tags) {
    Load({tags});
    ini_->ReadGame("000000", true);
    return *ini_;
  }

  // Sections 000000, 000001, ... in order, indexed; nothing read yet.
  TBridgeINI& Load(const std::vector<Tags>& boards) {
    ini_ = std::make_unique<TBridgeINI>(EmptyFile());
    for (std::size_t i = 0; i < boards.size(); ++i) {
      AddBoard(*ini_, "00000" + std::to_string(i), boards[i]);
    }
    ini_->BuildDealIndex();
    ini_->ExcludeNone();
    return *ini_;
  }

  std::string Stored(const std::string& key, const std::string& section = "000000") {
    return ini_->ReadString(section, key, "<none>");
  }

  std::unique_ptr<TBridgeINI> ini_;
};

}  // namespace bridge::testing
