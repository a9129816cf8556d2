// Reads PBN text into a sorted store (as the game file creates it) and
// captures the messages shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "inifile/BiggerINI.h"
#include "platform/CaseFold.h"
#include "platform/ShowMessage.h"
#include "platform/StringList.h"
#include "readers/PBNUnit.h"

namespace bridge {

class PbnReaderTest : public ::testing::Test {
 protected:
  TBiggerINIFile store{"", true};
  std::vector<std::string> messages;

  // Five comment lines: later blank lines stand at index 5 or more and so
  // always split games.
  static constexpr const char* kHeader = "%1\n%2\n%3\n%4\n%5\n";

  void Reset() {
    store.Clear();
    store.Section.clear();
    messages.clear();
  }

  void Read(std::string_view text) {
    store.FileName = "/games/club.pbn";
    TStringList lines;
    lines.SetText(text);
    ScopedMessageHandler capture([this](const std::string& m) { messages.push_back(m); });
    ParsePBNLines(lines, store);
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
