// The deal index: tables grouped by deal, the process order, the current game.
#include <string>
#include <vector>

#include "GameFixture.h"

namespace bridge::testing {
namespace {

std::vector<std::string> Lines(const TStringList& list) { return list.ToVector(); }

using DealIndexTest = GameFixture;

TEST_F(DealIndexTest, GroupsTablesOfOneDealAndReportsBadDeals) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000001", {{"Board", "1"}, {"Deal", kDealW}, {"Date", "2012.03.01"}, {"Event", "Club"}});
  AddBoard(ini, "000003", {{"Board", "3"}, {"Deal", kDealN}});
  AddBoard(ini, "000005", {{"Board", "5"}, {"_HEADER", "only a comment"}});
  AddBoard(ini, "000006", {{"_HEADER", "only a comment"}});
  AddBoard(ini, "000007", {{"Board", "3"}, {"Deal", kDealN}});
  AddBoard(ini, "000008", {{"Board", "8"}, {"Deal", kDealN.substr(0, 68)}});
  AddBoard(ini, "000009", {{"Board", "9"}, {"Deal", kDealN + " "}});
  ini.BuildDealIndex();
  ini.ExcludeNone();

  // The file is the one read (the store's name is a made-up ".ini" one); the
  // wrong deal itself goes with its problem.
  std::vector<std::string> seen;
  for (const Problem& p : problems_) seen.push_back(p.board + "|" + p.text + "|" + p.offending);
  EXPECT_EQ(seen, (std::vector<std::string>{"5|Missing Deal|", "?|Missing Deal|",
                                            "8|Deal is wrong length|" + kDealN.substr(0, 68),
                                            "9|Deal is wrong length|" + kDealN + " "}));
  EXPECT_EQ(Lines(ini.trDeals),
            (std::vector<std::string>{kDealN + "=000003,000007", kDealW + "=000001"}));
  EXPECT_TRUE(ini.trDeals.Sorted());
  EXPECT_EQ(Lines(ini.trDealOrder), (std::vector<std::string>{"000003", "000001"}));
  EXPECT_EQ(Lines(ini.trProcessOrder), (std::vector<std::string>{"000001", "000003"}));
  EXPECT_EQ(ini._MaxTables, 2);
  EXPECT_EQ(Lines(ini.trMatchList), (std::vector<std::string>{"2012.03.01    Club", "?    ?"}));
  EXPECT_EQ(ini.trExcludedHand, "+++++++");
  EXPECT_TRUE(ini.trIncludeAll);
  EXPECT_EQ(ini.trCurrentTables.Count(), 0);
}

TEST_F(DealIndexTest, SingleTablesAndEmptyFilesKeepMaxTablesAtOne) {
  TBridgeINI ini(EmptyFile());
  ini.BuildDealIndex();
  ini.ExcludeNone();
  EXPECT_EQ(ini.trDeals.Count(), 0);
  EXPECT_EQ(ini.trProcessOrder.Count(), 0);
  EXPECT_EQ(ini._MaxTables, 1);

  AddBoard(ini, "000000", {{"Deal", kDealN}});
  AddBoard(ini, "000001", {{"Deal", kDealE}});
  ini.BuildDealIndex();
  ini.ExcludeNone();
  EXPECT_EQ(ini._MaxTables, 1);
  EXPECT_EQ(ini.trMatchList.Count(), 0);
  EXPECT_EQ(ini.trDealOrder.Count(), 2);
}

TEST_F(DealIndexTest, RebuildingTheIndexStartsAfresh) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000000", {{"Deal", kDealN}});
  AddBoard(ini, "000001", {{"Deal", kDealN}});
  ini.BuildDealIndex();
  AddBoard(ini, "000002", {{"Deal", kDealE}});
  AddBoard(ini, "000003", {{"Deal", kDealN}});
  ini.BuildDealIndex();
  EXPECT_EQ(Lines(ini.trDeals),
            (std::vector<std::string>{kDealE + "=000002", kDealN + "=000000,000001,000003"}));
  EXPECT_EQ(ini._MaxTables, 3);
}

TEST_F(DealIndexTest, ReadGameSelectsTheGameAndTheTablesOfItsDeal) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000001", {{"Deal", kDealW}});
  AddBoard(ini, "000003", {{"Deal", kDealN}});
  AddBoard(ini, "000007", {{"Deal", kDealN}});
  AddBoard(ini, "000008", {{"Deal", kDealN.substr(0, 68)}});
  ini.BuildDealIndex();
  ini.ExcludeNone();

  ini.ReadGame("000003", false);
  EXPECT_EQ(ini.Section, "000003");
  EXPECT_EQ(ini.HandNo, 1);
  EXPECT_EQ(ini.trCurrentDeal, kDealN);
  EXPECT_EQ(Lines(ini.trCurrentTables), (std::vector<std::string>{"000003", "000007"}));
  EXPECT_EQ(ini._NumTables, 2);

  // Another table of the same deal keeps the table list and its position.
  ini.trLastTable = 1;
  ini.ReadGame("000007", false);
  EXPECT_EQ(ini.HandNo, 1);  // 000007 is not processed on its own
  EXPECT_EQ(ini.trLastTable, 1);

  ini.ReadGame("000001", false);
  EXPECT_EQ(ini.HandNo, 0);
  EXPECT_EQ(ini._NumTables, 1);
  EXPECT_EQ(ini.trLastTable, 0);

  ini.ReadGame("000008", false);  // not indexed
  EXPECT_EQ(ini._NumTables, 0);
  EXPECT_EQ(ini.HandNo, 0);

  ini.ReadGame("missing", false);
  EXPECT_EQ(ini.trDeal, "?");
}

TEST_F(DealIndexTest, ProcessPositionIgnoresCaseAndFollowsTheList) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "game_a", {{"Deal", kDealN}});
  AddBoard(ini, "game_b", {{"Deal", kDealE}});
  AddBoard(ini, "game_c", {{"Deal", kDealW}});
  ini.BuildDealIndex();
  ini.ExcludeNone();
  ini.ReadGame("GAME_B", false);
  EXPECT_EQ(ini.HandNo, 1);
  // A host may reorder the list itself; positions must follow it.
  ini.trProcessOrder.Exchange(0, 2);
  ini.ReadGame("game_c", false);
  EXPECT_EQ(ini.HandNo, 0);
  ini.ReadGame("Game_A", false);
  EXPECT_EQ(ini.HandNo, 2);
}

}  // namespace
}  // namespace bridge::testing
