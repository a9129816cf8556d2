// A store that a reader fills, with the messages it showed, and the two views
// the reader tests compare: one key's stored line and the whole store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/StringList.h"

namespace bridge {

class ReaderStoreTest : public ::testing::Test {
 protected:
  TBiggerINIFile store{"", true};
  std::vector<std::string> messages;  // ProblemMessage of each problem
  std::vector<Problem> problems;

  // Captures what the reader reports while the object lives.
  ScopedProblemHandler Capture() {
    return ScopedProblemHandler([this](const Problem& p) {
      problems.push_back(p);
      messages.push_back(ProblemMessage(p));
    });
  }

  // The stored line of key (found ignoring case), so that the spelling of
  // the key is checked with the value; "<absent>" when there is none.
  std::string Line(const std::string& section, std::string_view key) {
    TStringList lines;
    store.ReadSectionValues(section, lines);
    for (const auto& e : lines) {
      const std::string_view name = std::string_view(e.text).substr(0, e.text.find('='));
      if (SameText(name, key)) return e.text;
    }
    return "<absent>";
  }

  // Every section with its lines, one per text line.
  std::string Dump() {
    TStringList all;
    store.ReadAll(all);
    std::string text;
    for (const auto& e : all)
      if (!e.text.empty()) text += e.text + "\n";
    return text;
  }
};

}  // namespace bridge
