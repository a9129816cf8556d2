// The lookup of supported tag names that pruning and the writer share.
#include <gtest/gtest.h>

#include <string>

#include "game/Game.h"
#include "output/SupportedTags.h"
#include "platform/CaseFold.h"

namespace bridge {
namespace {

TEST(SupportedTagIndex, EveryTagInAnyLetterCase) {
  for (std::size_t i = 0; i < SupportedTags.size(); ++i) {
    const std::string tag(SupportedTags[i]);
    for (const std::string& spelling : {tag, UpperCase(tag), LowerCase(tag)}) {
      EXPECT_EQ(SupportedTagIndex(spelling), static_cast<int>(i)) << "case " << spelling;
    }
  }
}

TEST(SupportedTagIndex, OtherNamesAreNone) {
  // Same length, first and last letter as a tag (so the same first slot),
  // a tag with a letter more or less, and names with bytes outside ASCII.
  for (const char* name : {"", "E", "Evvnt", "Dial", "Dexl", "Scorinx", "Rooms", "Roo", "Eventt",
                           "Note", "NAGs", "OptimumResultTablE ", " Event", "\xC3\x89vent",
                           "Competition", "ScorePercentage", "BidSystemNS"}) {
    EXPECT_EQ(SupportedTagIndex(name), -1) << "case " << name;
  }
}

}  // namespace
}  // namespace bridge
