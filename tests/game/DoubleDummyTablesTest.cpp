// Tables filled into the deals of a game file that carry none: every game
// of such a deal gets it, a file's own table stays, a bad deal is reported,
// and a deal solved once is taken from the cache after that.
#include <gtest/gtest.h>

#include <string>

#include "DoubleDummyGames.h"
#include "GameFixture.h"
#include "game/DoubleDummyTables.h"
#include "platform/StringList.h"

namespace bridge::testing {
namespace {

// West's jack of clubs written as East's nine.
const std::string kNineTwice =
    "N:Q4.A7.KJ985.T752 A97.K85.A6.K9864 KJT632.QJ9.Q7.A3 85.T6432.T432.Q9";

class DoubleDummyTablesTest : public GameFixture {
 protected:
  std::string TableOf(TBridgeINI& game, const std::string& board) {
    for (int i = 0; i < game.SectionNames().Count(); ++i) {
      const std::string section = game.SectionNames()[i];
      if (game.ReadString(section, "Board", "") == board) {
        return game.ReadString(section, "OptimumResultTable", "");
      }
    }
    return "no such board";
  }
};

TEST_F(DoubleDummyTablesTest, FillsDealsWithoutTableKeepsTheFilesOwnAndLeavesBadDealsOut) {
  const auto file =
      WriteFile("club.pbn", DDGame("1", kSuitsDeal) + DDGame("1", kSuitsDeal) +
                                DDGame("2", kDealN, OwnTableSection()) + DDGame("3", kNineTwice) +
                                DDGame("4", kSuitsDealFromEast));
  TBridgeINI game(file);
  // Boards 1 and 4 are the deals without a table (board 4 is board 1's deal
  // as East writes it, a deal text of its own); board 3 deals a card twice,
  // so the deal index keeps it out and the solver never sees it.
  EXPECT_EQ(DealsWithoutTable(game), 2u);
  DoubleDummyCache cache;
  const DoubleDummyFill fill = AddDoubleDummyTables(game, cache);
  EXPECT_EQ(fill.solved, 2u);  // boards 1 and 4: one deal, solved once
  EXPECT_EQ(fill.fromCache, 0u);
  EXPECT_EQ(fill.failed, 0u);
  EXPECT_FALSE(fill.cancelled);
  EXPECT_EQ(cache.Size(), 1u);

  const std::vector<std::string> own = SplitCommaText(TableOf(game, "2"));
  ASSERT_EQ(own.size(), 21u);
  EXPECT_EQ(own[1], "7");
  EXPECT_EQ(TableOf(game, "1"), kSuitsTable);
  EXPECT_EQ(TableOf(game, "4"), kSuitsTable);
  EXPECT_EQ(TableOf(game, "3"), "");
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_EQ(problems_[0].board, "3");
  EXPECT_EQ(problems_[0].text, "Card dealt twice");
  EXPECT_EQ(problems_[0].offending, kNineTwice);
  // Every game of the deal carries it, with the par in the file's form.
  int withTable = 0;
  for (int i = 0; i < game.SectionNames().Count(); ++i) {
    const std::string section = game.SectionNames()[i];
    if (game.ReadString(section, "OptimumResultTable", "") != kSuitsTable) continue;
    ++withTable;
    EXPECT_EQ(game.ReadString(section, "OptimumResult", ""), "7S N/S");
    EXPECT_EQ(game.ReadString(section, "OptimumScore", ""), "NS 1510");
  }
  EXPECT_EQ(withTable, 3);                 // both games of board 1, and board 4
  EXPECT_EQ(DealsWithoutTable(game), 0u);
}

// A deal that one of its games brings a table for is left alone, even where
// another game of it has none.
TEST_F(DoubleDummyTablesTest, ADealWithATableInOneGameIsNotSolved) {
  TBridgeINI game(
      WriteFile("mixed.pbn", DDGame("1", kSuitsDeal, OwnTableSection()) + DDGame("1", kSuitsDeal)));
  EXPECT_EQ(DealsWithoutTable(game), 0u);
  DoubleDummyCache cache;
  EXPECT_EQ(AddDoubleDummyTables(game, cache).solved, 0u);
}

TEST_F(DoubleDummyTablesTest, ASecondFileTakesTheTableFromTheCache) {
  DoubleDummyCache cache;
  cache.Store(kSuitsDeal.substr(0, 68), {});  // another key: no hit
  {
    TBridgeINI first(WriteFile("a.pbn", DDGame("1", kSuitsDeal)));
    EXPECT_EQ(AddDoubleDummyTables(first, cache).solved, 1u);
  }
  TBridgeINI second(WriteFile("b.pbn", DDGame("7", kSuitsDealFromEast)));
  DoubleDummyControl control;
  control.progress = [](std::size_t, std::size_t) { ADD_FAILURE() << "nothing to solve"; };
  const DoubleDummyFill fill = AddDoubleDummyTables(second, cache, control);
  EXPECT_EQ(fill.fromCache, 1u);
  EXPECT_EQ(fill.solved, 0u);
  EXPECT_EQ(TableOf(second, "7"), kSuitsTable);
}

TEST_F(DoubleDummyTablesTest, CancelLeavesTheDealsWithoutTable) {
  TBridgeINI game(WriteFile("c.pbn", DDGame("1", kSuitsDeal)));
  DoubleDummyCache cache;
  DoubleDummyControl control;
  control.cancelled = [] { return true; };
  const DoubleDummyFill fill = AddDoubleDummyTables(game, cache, control);
  EXPECT_TRUE(fill.cancelled);
  EXPECT_EQ(fill.solved, 0u);
  EXPECT_EQ(TableOf(game, "1"), "");
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace bridge::testing
