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
  // Deals of the right length whose cards are not 52 different ones, four
  // hands of 13: a card in two hands, a card twice in one suit, a hand of 14,
  // a character that is no rank. Small letters are ranks.
  const auto replaced = [](std::size_t at, std::string_view by) {
    return std::string(kDealN).replace(at, by.size(), by);
  };
  AddBoard(ini, "000010", {{"Board", "10"}, {"Deal", replaced(19, "A987")}});
  AddBoard(ini, "000011", {{"Board", "11"}, {"Deal", replaced(2, "AKQQ")}});
  AddBoard(ini, "000012", {{"Board", "12"}, {"Deal", "N:AKQ.T98.765.432 JT987.AKQ.432.J65" + kDealN.substr(35)}});
  AddBoard(ini, "000013", {{"Board", "13"}, {"Deal", replaced(2, "AKQX")}});
  AddBoard(ini, "000014", {{"Board", "14"}, {"Deal", "n:akqj.t98" + kDealN.substr(10)}});
  ini.BuildDealIndex();
  ini.ExcludeNone();

  // The file is the one read (the store's name is a made-up ".ini" one); the
  // wrong deal itself goes with its problem.
  std::vector<std::string> seen;
  for (const Problem& p : problems_) seen.push_back(p.board + "|" + p.text + "|" + p.offending);
  EXPECT_EQ(seen, (std::vector<std::string>{"5|Missing Deal|", "?|Missing Deal|",
                                            "8|Deal is wrong length|" + kDealN.substr(0, 68),
                                            "9|Deal is wrong length|" + kDealN + " ",
                                            "10|Card dealt twice|" + replaced(19, "A987"),
                                            "11|Card dealt twice|" + replaced(2, "AKQQ"),
                                            "12|Hand without 13 cards|N:AKQ.T98.765.432 JT987.AKQ.432.J65" +
                                                kDealN.substr(35),
                                            "13|Illegal card in deal|" + replaced(2, "AKQX")}));
  const std::string lowerCase = "n:akqj.t98" + kDealN.substr(10);
  EXPECT_EQ(Lines(ini.trDeals), (std::vector<std::string>{kDealN + "=000003,000007", lowerCase + "=000014",
                                                          kDealW + "=000001"}));
  EXPECT_TRUE(ini.trDeals.Sorted());
  EXPECT_EQ(Lines(ini.trDealOrder), (std::vector<std::string>{"000003", "000014", "000001"}));
  EXPECT_EQ(Lines(ini.trProcessOrder), (std::vector<std::string>{"000001", "000003", "000014"}));
  EXPECT_EQ(ini._MaxTables, 2);
  EXPECT_EQ(Lines(ini.trMatchList), (std::vector<std::string>{"2012.03.01    Club", "?    ?"}));
  EXPECT_EQ(ini.trExcludedHand, "++++++++++++");
  EXPECT_TRUE(ini.trIncludeAll);
  EXPECT_EQ(ini.trCurrentTables.Count(), 0);
}

// Deals alike but for letter case sort together, then by section, as the
// lines "deal=section" sort; only a deal spelt alike joins a run, so the
// other spelling splits the tables of one deal into lines of their own.
TEST_F(DealIndexTest, DealsSpeltOtherwiseSortBySectionAndGroupApart) {
  TBridgeINI ini(EmptyFile());
  const std::string lowerCase = "n:akqj.t98" + kDealN.substr(10);
  AddBoard(ini, "000007", {{"Deal", kDealN}});
  AddBoard(ini, "000003", {{"Deal", kDealN}});
  AddBoard(ini, "000005", {{"Deal", lowerCase}});
  AddBoard(ini, "000004", {{"Deal", kDealE}});
  AddBoard(ini, "000006", {{"Deal", kDealE}});
  ini.BuildDealIndex();
  EXPECT_EQ(Lines(ini.trDeals), (std::vector<std::string>{kDealE + "=000004,000006", kDealN + "=000003",
                                                          lowerCase + "=000005", kDealN + "=000007"}));
  EXPECT_EQ(Lines(ini.trDealOrder), (std::vector<std::string>{"000004", "000003", "000005", "000007"}));
  EXPECT_EQ(ini._MaxTables, 2);
}

// Match names sort letter case aside, keeping the order of the sections
// among names alike, and a name is dropped only where it repeats the one
// before it exactly: runs of one match, and spellings in turn.
TEST_F(DealIndexTest, MatchNamesSortAndDropOnlyExactRepeats) {
  TBridgeINI ini(EmptyFile());
  const char* events[] = {"Club", "Club", "club", "Club", "Cup", "Club", "CLUB", "Cup"};
  int section = 0;
  for (const char* event : events) {
    AddBoard(ini, "00000" + std::to_string(section++), {{"Deal", kDealN}, {"Date", "2012.03.01"}, {"Event", event}});
  }
  ini.BuildDealIndex();
  EXPECT_EQ(Lines(ini.trMatchList),
            (std::vector<std::string>{"2012.03.01    Club", "2012.03.01    club", "2012.03.01    Club",
                                      "2012.03.01    CLUB", "2012.03.01    Cup"}));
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
