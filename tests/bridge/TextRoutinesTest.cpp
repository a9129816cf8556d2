/*
 * Checks the string helpers used for replacement, name lookup, column padding and number parsing,
 * each against inputs with expected results.
 */
#include "bridge/TextRoutines.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/Seats.h"
#include "platform/FormatSettings.h"

namespace bridge {
namespace {

TEST(TextRoutinesTest, GeneralTextRoutines) {
  struct ReplaceCase {
    const char* s;
    const char* find;
    const char* repl;
    const char* out;
  } replaces[] = {{"aaa", "aa", "b", "ba"},   {"abab", "b", "bb", "abbabb"},
                  {"xyz", "", "q", "xyz"},    {"a~b~", "~", "", "ab"},
                  {"Aa", "a", "c", "Ac"}};
  // Replacement runs left to right on non-overlapping matches and never rescans inserted text:
  // "aaa" gives "ba" and "abab" gives "abbabb"; an empty search string changes nothing, and here
  // the match is case-sensitive, so "A" stays.
  for (const auto& c : replaces) {
    EXPECT_EQ(ReplaceAll(c.s, c.find, c.repl, true), c.out) << "case " << c.s;
  }
  // TextIndex compares whole entries ignoring case and returns -1 when none matches.
  EXPECT_EQ(TextIndex("s", {"N", "E", "S", "W"}), 2);
  EXPECT_EQ(TextIndex("SS", {"N", "E", "S", "W"}), -1);
  EXPECT_EQ(TextIndex("all", VulNames), 3);
  const auto padded = [](std::string_view s, int width, bool padLeft) {
    std::string row = "|";
    AppendPadded(row, s, width, padLeft);
    return row;
  };
  // The text is padded to the width on the chosen side and one space follows; longer text is kept
  // whole, and width counts characters, so two-byte é needs one pad.
  EXPECT_EQ(padded("7", 3, true), "|  7 ");
  EXPECT_EQ(padded("7", 3, false), "|7   ");
  EXPECT_EQ(padded("1234", 3, false), "|1234 ");
  EXPECT_EQ(padded("\xC3\xA9", 2, true), "| \xC3\xA9 ");
  EXPECT_EQ(Surplus(5, 3), 2);
  EXPECT_EQ(Surplus(3, 5), 0);
  // Surplus is max(a - b, 0), held at INT32_MAX where the difference would exceed it.
  EXPECT_EQ(Surplus(INT32_MAX, -1), INT32_MAX);
}

TEST(TextRoutinesTest, FloatFromStrTakesEitherDecimalMark) {
  for (char separator : {'.', ','}) {
    // FormatSettings() changes shared settings, so they are reset at the end to keep later tests
    // unaffected.
    FormatSettings().DecimalSeparator = separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("2,25", -1), 2.25) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("2.25", -1), 2.25) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("two", -1), -1) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("", 7.5), 7.5) << "separator " << separator;
  }
  ResetFormatSettings();
}

TEST(TextRoutinesTest, HandNoFromStr) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {{"000007", 7},     {"_000012.3", 12}, {".5", -1},  {"", -1},
               {"12.", 12},       {"abc", -1},       {"_", -1},   {"-3", -3},
               {"_123456789012345678901", -1}, {"_00000000000000000012345", 12}};
  // A leading underscore, leading zeros and a fraction are skipped; text with no digit before the
  // point gives -1, as does a number too long for the result.
  for (const auto& c : cases) EXPECT_EQ(HandNoFromStr(c.text), c.number) << "case " << c.text;
}

}  // namespace
}  // namespace bridge
