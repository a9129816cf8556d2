/*
 * Checks that a prefix character followed by a suit letter becomes a backslash symbol, ignoring
 * letter case, while unknown letters and other prefixes stay; ConvertSuitSymbols rewrites a list
 * in place and returns false, leaving it unchanged, when nothing was converted.
 */
#include "bridge/SuitSymbols.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

TEST(SuitSymbolsTest, SuitSymbolsInNotes) {
  EXPECT_EQ(ConvertSuitPrefix("@s @S !h ~n @x", "@"), "\\S \\S !h ~n @x");
  TStringList lines{"@sAK and !d 5", "\\n is no trump, so is \\nt here", "plain"};
  EXPECT_TRUE(ConvertSuitSymbols(lines));
  EXPECT_EQ(lines[0], "\\SAK and \\D 5");
  EXPECT_EQ(lines[1], "\\NT is no trump, so is \\NT here");
  EXPECT_EQ(lines[2], "plain");
  TStringList plain{"no prefixes", "at all"};
  EXPECT_FALSE(ConvertSuitSymbols(plain));
  EXPECT_EQ(plain.CommaText(), "\"no prefixes\",\"at all\"");
  TStringList empty;
  EXPECT_FALSE(ConvertSuitSymbols(empty));
}

}  // namespace
}  // namespace bridge
