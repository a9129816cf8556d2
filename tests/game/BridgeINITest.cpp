// Loading a game file, the deal index and the current game.
#include <string>
#include <vector>

#include "GameFixture.h"

namespace bridge::testing {
namespace {

// A vector lets one comparison print every line on failure.
std::vector<std::string> Lines(const TStringList& list) { return list.ToVector(); }

// MandatoryTags must equal the first entries of SupportedTags, which holds 27, and end with
// Result; its defaults give ? for entry 9 and nothing for entry 10.
TEST(TagTablesTest, MandatoryTagsAreTheFirstSupportedTags) {
  ASSERT_EQ(SupportedTags.size(), 27u);
  for (std::size_t i = 0; i < MandatoryTags.size(); ++i) EXPECT_EQ(MandatoryTags[i], SupportedTags[i]);
  EXPECT_EQ(MandatoryTags.back(), "Result");
  EXPECT_EQ(MandatoryDefaults[9], "?");
  EXPECT_EQ(MandatoryDefaults[10], "");
}

using HeaderLineTest = GameFixture;

// ReadHeaderLine recognises only a first line starting exactly "%KVL " in capitals: it sets
// NewKVLFile, takes what follows the version and a space as the player, spaces included, and
// deletes that line. Any other first line, or none, stays and leaves the player empty.
TEST_F(HeaderLineTest, MakerLineGivesThePlayerAndIsRemoved) {
  struct Case {
    std::vector<std::string> input;
    bool kvl;
    std::string player;
    std::size_t linesLeft;
  };
  const Case cases[] = {
      {{"%KVL 7.78 Anna Berg", "[Event \"x\"]"}, true, "Anna Berg", 1},
      {{"%KVL 7.78 ", "[Event \"x\"]"}, true, "", 1},
      {{"%KVL 7.78"}, true, "", 0},
      {{"%KVL "}, true, "", 0},
      {{"% PBN 2.1", "[Event \"x\"]"}, false, "", 2},
      {{"%kvl 7.78 Anna"}, false, "", 1},
      {{"%KVL7.78 Anna"}, false, "", 1},
      {{}, false, "", 0},
  };
  for (const Case& c : cases) {
    TBridgeINI ini(EmptyFile());
    // A stale player checks that every case overwrites BBOPlayer, also when no maker line is
    // found.
    ini.BBOPlayer = "stale";
    for (const auto& line : c.input) ini.InputData.Add(line);
    ini.ReadHeaderLine();
    const std::string first = c.input.empty() ? "" : c.input[0];
    EXPECT_EQ(ini.NewKVLFile, c.kvl) << "case " << first;
    EXPECT_EQ(ini.BBOPlayer, c.player) << "case " << first;
    EXPECT_EQ(static_cast<std::size_t>(ini.InputData.Count()), c.linesLeft) << "case " << first;
  }
}

using LoadingTest = GameFixture;

TEST_F(LoadingTest, PbnFileOfAnyCaseIsReadAndNamedIni) {
  // Both extension cases load, and ShortFileName swaps the extension for .ini. The blank line
  // splits two games with different deals, so each deal has one table.
  for (const std::string name : {"club.pbn", "CLUB2.PBN"}) {
    messages_.clear();
    // The reader splits games at a blank line only from the file's sixth line on.
    const std::string head = "[Event \"Club\"]\r\n[Site \"Home\"]\r\n[Date \"2012.03.01\"]\r\n";
    const auto path = WriteFile(name, "%KVL 7.78 Anna\r\n" + head + "[Board \"1\"]\r\n[Deal \"" + kDealN +
                                          "\"]\r\n\r\n[Board \"2\"]\r\n[Deal \"" + kDealE + "\"]\r\n");
    TBridgeINI ini(path);
    EXPECT_TRUE(messages_.empty()) << "case " << name;
    EXPECT_TRUE(ini.NewKVLFile) << "case " << name;
    EXPECT_EQ(ini.BBOPlayer, "Anna") << "case " << name;
    EXPECT_EQ(ini.ShortFileName, name.substr(0, name.size() - 4) + ".ini") << "case " << name;
    EXPECT_EQ(ini.FSectionList.Count(), 2) << "case " << name;
    EXPECT_EQ(ini.trProcessOrder.Count(), 2) << "case " << name;
    EXPECT_EQ(ini._MaxTables, 1) << "case " << name;
    EXPECT_EQ(ini._NumTables, 1) << "case " << name;
    EXPECT_TRUE(ini.Section.empty()) << "case " << name;
    // Foreign names get their defaults on load: West's letter and the word for a pass.
    EXPECT_EQ(ini.ForeignSeat[3], "W");
    EXPECT_EQ(ini.ForeignPass, "Pass");
  }
}

// An extension other than .pbn or .lin, here .txt, gives one message and loads no game, yet the
// .ini name is still formed.
TEST_F(LoadingTest, OtherExtensionIsRefusedWithItsMessage) {
  const auto path = WriteFile("club.txt", "[Board \"1\"]\r\n[Deal \"" + kDealN + "\"]\r\n");
  TBridgeINI ini(path);
  EXPECT_EQ(messages_, std::vector<std::string>{"Only .PBN, and .LIN files can be read."});
  EXPECT_EQ(ini.FSectionList.Count(), 0);
  EXPECT_EQ(ini.trProcessOrder.Count(), 0);
  EXPECT_EQ(ini.ShortFileName, "club.ini");
}

// The fixture's empty store raises no message and keeps the fallback of one table.
TEST_F(LoadingTest, MissingFileOnlyNamesTheStore) {
  TBridgeINI ini(EmptyFile());
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(ini.ShortFileName, "none.pbn");
  EXPECT_EQ(ini.FSectionList.Count(), 0);
  EXPECT_EQ(ini._MaxTables, 1);
}

using DealIndexTest = GameFixture;

// Boards reach the index only with a Deal of the right length; the rest are reported with the file
// name and their Board tag, or ? without one, and left out. Tables of one deal share a trDeals
// line listing their sections in order, and _MaxTables is the longest list, here 2.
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

  EXPECT_EQ(messages_, (std::vector<std::string>{"none.pbn Board 5 : Missing Deal",
                                                 "none.pbn Board ? : Missing Deal",
                                                 "none.pbn Board 8 : Deal is wrong length",
                                                 "none.pbn Board 9 : Deal is wrong length"}));
  EXPECT_EQ(Lines(ini.trDeals),
            (std::vector<std::string>{kDealN + "=000003,000007", kDealW + "=000001"}));
  EXPECT_TRUE(ini.trDeals.Sorted());
  // trDealOrder gives the first section of each trDeals line in line order, while trProcessOrder
  // holds the same sections sorted by name.
  EXPECT_EQ(Lines(ini.trDealOrder), (std::vector<std::string>{"000003", "000001"}));
  EXPECT_EQ(Lines(ini.trProcessOrder), (std::vector<std::string>{"000001", "000003"}));
  EXPECT_EQ(ini._MaxTables, 2);
  // A match name is the date and event four spaces apart, ? standing for a missing tag; the boards
  // lacking both give one line.
  EXPECT_EQ(Lines(ini.trMatchList), (std::vector<std::string>{"2012.03.01    Club", "?    ?"}));
  // After ExcludeNone there is one + per section, bad boards included, and trIncludeAll is set; no
  // tables are current before ReadGame.
  EXPECT_EQ(ini.trExcludedHand, "+++++++");
  EXPECT_TRUE(ini.trIncludeAll);
  EXPECT_EQ(ini.trCurrentTables.Count(), 0);
}

// With no boards, or only deals of one table each, _MaxTables stays 1, not 0; with no Date or
// Event tag anywhere no match line is made.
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

// A second BuildDealIndex replaces the first: sections already indexed appear once, and the deal
// of three tables sets _MaxTables to 3.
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

// ReadGame makes the section current, sets HandNo to its position in trProcessOrder, and loads the
// sections of its deal into trCurrentTables with _NumTables as their count.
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

  // Moving to another deal resets trLastTable to 0.
  ini.ReadGame("000001", false);
  EXPECT_EQ(ini.HandNo, 0);
  EXPECT_EQ(ini._NumTables, 1);
  EXPECT_EQ(ini.trLastTable, 0);

  // A section left out of the index has no tables.
  ini.ReadGame("000008", false);  // not indexed
  EXPECT_EQ(ini._NumTables, 0);
  EXPECT_EQ(ini.HandNo, 0);

  // A section that does not exist leaves trDeal as ?.
  ini.ReadGame("missing", false);
  EXPECT_EQ(ini.trDeal, "?");
}

// Sections are found ignoring case, and HandNo is looked up in the list as it stands at each call,
// so after swapping entries 0 and 2 game_c is 0 and game_a is 2.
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

using CurrentGameTest = GameFixture;

// WriteINI skips an empty value and WriteINI_if skips ?, so Site keeps Home and Room is never
// added; each value written lands both in the current section and in DealList.
TEST_F(CurrentGameTest, WriteIniSkipsEmptyValuesAndQuestionMarks) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000000", {{"Site", "Home"}});
  ini.Section = "000000";
  ini.WriteINI("Room", "");
  ini.WriteINI_if("Site", "?");
  ini.WriteINI("Table", "4");
  ini.WriteINI_if("Round", "2");
  TStringList lines;
  ini.ReadSectionValues("000000", lines);
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{"Site=Home", "Table=4", "Round=2"}));
  EXPECT_EQ(Lines(ini.DealList), (std::vector<std::string>{"Table=4", "Round=2"}));
}

TEST_F(CurrentGameTest, OpponentListCollectsPartnersOnce) {
  TBridgeINI ini(EmptyFile());
  ini.trPlayer = {"Ann", "Bob", "Cy", ""};
  ini.SetupOpponentList();
  ini.SetupOpponentList();
  ini.trPlayer = {"ann", "Bob", "Di", "Eve"};
  ini.SetupOpponentList();
  EXPECT_EQ(Lines(ini.trOpponentList),
            (std::vector<std::string>{"ANN=\\CY\\\\DI\\", "BOB=\\\\\\EVE\\", "CY=\\ANN\\",
                                      "=\\BOB\\", "DI=\\ANN\\", "EVE=\\BOB\\"}));
}

// With one table DefaultRoom leaves the result and the section alone. With more, a Room already in
// the section wins; otherwise the first table becomes Open and a later one takes South's player
// name, and that name is written to Room.
TEST_F(CurrentGameTest, DefaultRoomNamesTablesOfSharedDeals) {
  struct Case {
    const char* label;
    int numTables;
    int lastTable;
    std::string ownRoom;
    std::string result;    // what the caller gets back
    std::string written;   // the section's Room afterwards
  };
  const Case cases[] = {
      {"one table", 1, 0, "", "in", ""},
      {"one table with room", 1, 0, "Closed", "in", "Closed"},
      {"first table", 2, 0, "", "Open", "Open"},
      {"own room", 2, 0, "Closed", "Closed", "Closed"},
      {"later table", 2, 1, "", "Sue", "Sue"},
  };
  for (const Case& c : cases) {
    TBridgeINI ini(EmptyFile());
    ini.Section = "000000";
    ini.WriteString("000000", "Board", "1");
    if (!c.ownRoom.empty()) ini.WriteString("000000", "Room", c.ownRoom);
    ini.ReadSectionValues("000000", ini.DealList);
    ini.trPlayer[2] = "Sue";
    ini._NumTables = c.numTables;
    ini.trLastTable = c.lastTable;
    std::string result = "in";
    ini.DefaultRoom(result);
    EXPECT_EQ(result, c.result) << "case " << c.label;
    EXPECT_EQ(ini.ReadString("000000", "Room", ""), c.written) << "case " << c.label;
    // trRoom holds the chosen name with several tables, and the section's own room with one.
    EXPECT_EQ(ini.trRoom, c.numTables > 1 ? c.result : c.ownRoom) << "case " << c.label;
  }
}

}  // namespace
}  // namespace bridge::testing
