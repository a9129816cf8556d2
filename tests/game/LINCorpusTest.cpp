// Real LIN files: every one loads into a game file without a crash or a
// sanitizer report, and every board that carries a whole deal becomes a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corpus.h"
#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

// Deals the reader reported as unusable (teaching records with partial hands).
int SkippedDeals(const std::vector<std::string>& messages) {
  int n = 0;
  for (const auto& m : messages) n += m.starts_with("Deal without 13 cards") ? 1 : 0;
  return n;
}

TEST(LinCorpusTest, EveryFileLoadsAndEveryWholeDealIsAGame) {
  const auto files = testing::CorpusFiles(".lin");
  SKIP_OR_FAIL_WITHOUT_CORPUS(!files.empty(), "LIN files");
  int games = 0;
  for (const auto& file : files) {
    std::vector<std::string> messages;
    const ScopedMessageHandler capture([&](const std::string& m) { messages.push_back(m); });
    TBridgeINI ini(file);
    int deals = 0;
    for (const auto& line : ini.InputData) {
      const std::string lower = LowerCase(line.text);
      for (std::size_t at = lower.find("md|"); at != std::string::npos;
           at = lower.find("md|", at + 3))
        ++deals;
    }
    EXPECT_EQ(ini.FSectionList.Count() + SkippedDeals(messages), deals) << "case " << file;
    for (int i = 0; i < ini.trProcessOrder.Count(); ++i) {
      ini.ReadGame(ini.trProcessOrder[i], true);
      ++games;
    }
  }
  EXPECT_GT(games, 0);
}

}  // namespace
}  // namespace bridge
