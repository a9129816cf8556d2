// Shared scaffolding of the game-model tests: a scratch folder, captured
// messages, and boards written straight into a game file's store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "game/Game.h"
#include "platform/Messages.h"

namespace bridge::testing {

// A full deal and the same hands seen from other first seats: distinct
// deal texts of the right length.
inline const std::string kDealN =
    "N:AKQJ.T98.765.432 T987.AKQ.432.J65 6543.J7.AKQJ.T98 2.65432.T98.AKQ7";
inline const std::string kDealE =
    "E:AKQJ.T98.765.432 T987.AKQ.432.J65 6543.J7.AKQJ.T98 2.65432.T98.AKQ7";
inline const std::string kDealW =
    "W:AKQJ.T98.765.432 T987.AKQ.432.J65 6543.J7.AKQJ.T98 2.65432.T98.AKQ7";

using Tags = std::vector<std::pair<std::string, std::string>>;

class GameFixture : public ::testing::Test {
 protected:
  std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A game file with nothing loaded, whose store the test fills itself.
  std::filesystem::path EmptyFile() const { return dir_ / "none.pbn"; }

  static void AddBoard(TBridgeINI& ini, const std::string& section, const Tags& tags) {
    for (const auto& [key, value] : tags) ini.WriteString(section, key, value);
  }

  std::vector<std::string> messages_;  // ProblemMessage of each problem
  std::vector<Problem> problems_;
  ScopedProblemHandler capture_{[this](const Problem& p) {
    problems_.push_back(p);
    messages_.push_back(ProblemMessage(p));
  }};
  ScratchFolder scratch_;
  const std::filesystem::path dir_ = scratch_.Root();
};

}  // namespace bridge::testing
