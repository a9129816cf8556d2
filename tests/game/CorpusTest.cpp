// Real game files written by other programs: every one loads, and every
// processed game parses, without a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(PBN_CORPUS, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && SameText(it->path().extension().string(), ".pbn")) {
      files.push_back(it->path());
    }
  }
  return files;
}

TEST(CorpusTest, EveryFileLoadsAndEveryGameParses) {
  const auto files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no game files under " << PBN_CORPUS;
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
