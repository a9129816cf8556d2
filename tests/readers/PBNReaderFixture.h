// Reads PBN text into a sorted store (as the game file creates it) and
// captures the messages shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ReaderStoreFixture.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "readers/PBNReader.h"

namespace bridge {

class PbnReaderTest : public ReaderStoreTest {
 protected:
  // Five comment lines: later blank lines stand at index 5 or more and so
  // always split games.
  static constexpr const char* kHeader = "%1\n%2\n%3\n%4\n%5\n";

  void Reset() {
    store.Clear();
    store.Section.clear();
    messages.clear();
    problems.clear();
  }

  void Read(std::string_view text) {
    store.FileName = "/games/club.pbn";
    TStringList lines;
    lines.SetText(text);
    const ScopedProblemHandler capture = Capture();
    ParsePBNLines(lines, store);
  }
};

}  // namespace bridge
