/*
 * Spot-checks one entry each of the language-name and two honour-letter tables.
 */
#include "bridge/Languages.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

TEST(LanguagesTest, Tables) {
  EXPECT_EQ(LanguageNames[17], "Chinese");
  EXPECT_EQ(HonourLettersJQKA[11], "1");
  EXPECT_EQ(HonourLettersAKQJ[31], "F");
}

}  // namespace
}  // namespace bridge
