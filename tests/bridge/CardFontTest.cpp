/*
 * Checks that the card font name defaults to SYMBOL and becomes the preferred name, upper-cased,
 * when an installed font matches it ignoring case.
 */
#include "bridge/CardFont.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

TEST(CardFontTest, PreferredFontWhenInstalled) {
  EXPECT_EQ(CardFontName(), "SYMBOL");
  InstalledFontNames() = {"Arial", "card symbols"};
  PreferredCardFontName() = "Card Symbols";
  ChooseCardFontName();
  EXPECT_EQ(CardFontName(), "CARD SYMBOLS");
  InstalledFontNames().clear();
  ChooseCardFontName();
  EXPECT_EQ(CardFontName(), "SYMBOL");
}

}  // namespace
}  // namespace bridge
