// Real game files written by other programs: every one loads, and every
// processed game parses, without a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corpus.h"
#include "game/Game.h"
#include "platform/CodePoint.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

TEST(CorpusTest, EveryFileLoadsAndEveryGameParses) {
  const auto files = testing::CorpusFiles(".pbn");
  SKIP_OR_FAIL_WITHOUT_CORPUS(!files.empty(), "game files");
  const ScopedMessageHandler quiet([](const std::string&) {});
  int games = 0;
  for (const auto& file : files) {
    TBridgeINI ini(file);
    EXPECT_EQ(ini.trExcludedHand.size(), static_cast<std::size_t>(ini.FSectionList.Count()))
        << "case " << file;
    EXPECT_EQ(ini.trProcessOrder.Count(), ini.trDealOrder.Count()) << "case " << file;
    for (int i = 0; i < ini.trProcessOrder.Count(); ++i) {
      const std::string section = ini.trProcessOrder[i];
      EXPECT_EQ(CountCodePoints(ini.ReadString(section, "Deal", "")), 69u) << "case " << file;
      ini.ReadGame(section, true);
      EXPECT_EQ(ini.HandNo, i) << "case " << file << " " << section;
      ++games;
    }
  }
  EXPECT_GT(games, 0);
}

}  // namespace
}  // namespace bridge
