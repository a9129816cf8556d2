// Loading a game file, its header line and the current game.
#include <string>
#include <vector>

#include "GameFixture.h"

namespace bridge::testing {
namespace {

// Turns a string list into a vector, so a whole list can be compared against an expected vector in
// one EXPECT_EQ.
std::vector<std::string> Lines(const TStringList& list) { return list.ToVector(); }

// MandatoryTags must match SupportedTags element by element from the start, so the same index
// names the same tag in both; the default at index 9 is "?" and at index 10 it is empty.
TEST(TagTablesTest, MandatoryTagsAreTheFirstSupportedTags) {
  ASSERT_EQ(SupportedTags.size(), 27u);
  for (std::size_t i = 0; i < MandatoryTags.size(); ++i) EXPECT_EQ(MandatoryTags[i], SupportedTags[i]);
  EXPECT_EQ(MandatoryTags.back(), "Result");
  EXPECT_EQ(MandatoryDefaults[9], "?");
  EXPECT_EQ(MandatoryDefaults[10], "");
}

using HeaderLineTest = GameFixture;

// Only a first line starting exactly "%KVL " (capitals, then a blank) counts. "%kvl" and
// "%KVL7.78" fail. The player is whatever follows the version, and a matching line is removed. For
// example, {"%KVL 7.78 Anna Berg", Event} leaves one line and the player "Anna Berg".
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
    // Preset so each case proves ReadHeaderLine overwrites the player, with "" when no name
    // follows or the line is no maker line.
    ini.BBOPlayer = "stale";
    for (const auto& line : c.input) ini.InputData.Add(line);
    ini.ReadHeaderLine();
    // The first input line labels the case; the empty input is labelled "".
    const std::string first = c.input.empty() ? "" : c.input[0];
    EXPECT_EQ(ini.NewKVLFile, c.kvl) << "case " << first;
    EXPECT_EQ(ini.BBOPlayer, c.player) << "case " << first;
    EXPECT_EQ(static_cast<std::size_t>(ini.InputData.Count()), c.linesLeft) << "case " << first;
  }
}

using LoadingTest = GameFixture;

TEST_F(LoadingTest, PbnFileOfAnyCaseIsReadAndNamedIni) {
  // Both letter cases of the extension must be accepted, and each keeps its own stem in
  // ShortFileName.
  for (const std::string name : {"club.pbn", "CLUB2.PBN"}) {
    messages_.clear();
    // The reader splits games at a blank line only from the file's sixth line on.
    const std::string head = "[Event \"Club\"]\r\n[Site \"Home\"]\r\n[Date \"2012.03.01\"]\r\n";
    // The "%KVL" header is taken out before the games are split, and the blank line separates
    // boards 1 and 2 into two sections.
    const auto path = WriteFile(name, "%KVL 7.78 Anna\r\n" + head + "[Board \"1\"]\r\n[Deal \"" + kDealN +
                                          "\"]\r\n\r\n[Board \"2\"]\r\n[Deal \"" + kDealE + "\"]\r\n");
    TBridgeINI ini(path);
    EXPECT_TRUE(messages_.empty()) << "case " << name;
    EXPECT_TRUE(ini.NewKVLFile) << "case " << name;
    EXPECT_EQ(ini.BBOPlayer, "Anna") << "case " << name;
    // Only the last four characters are replaced, so "CLUB2.PBN" becomes "CLUB2.ini".
    EXPECT_EQ(ini.ShortFileName, name.substr(0, name.size() - 4) + ".ini") << "case " << name;
    EXPECT_EQ(ini.FSectionList.Count(), 2) << "case " << name;
    EXPECT_EQ(ini.trProcessOrder.Count(), 2) << "case " << name;
    EXPECT_EQ(ini._MaxTables, 1) << "case " << name;
    EXPECT_EQ(ini._NumTables, 1) << "case " << name;
    EXPECT_TRUE(ini.Section.empty()) << "case " << name;
    EXPECT_EQ(ini.ForeignSeat[3], "W");
    EXPECT_EQ(ini.ForeignPass, "Pass");
  }
}

TEST_F(LoadingTest, OtherExtensionIsRefusedWithItsMessage) {
  const auto path = WriteFile("club.txt", "[Board \"1\"]\r\n[Deal \"" + kDealN + "\"]\r\n");
  TBridgeINI ini(path);
  // A refused file yields exactly this one message and no sections.
  EXPECT_EQ(messages_, std::vector<std::string>{"Only .PBN, and .LIN files can be read."});
  // The file read, never the store's made-up ".ini" name.
  EXPECT_EQ(problems_.at(0).file, path.string());
  EXPECT_EQ(ini.FSectionList.Count(), 0);
  EXPECT_EQ(ini.trProcessOrder.Count(), 0);
  // Even a refused file gets the store's ".ini" name, unlike a missing file below.
  EXPECT_EQ(ini.ShortFileName, "club.ini");
}

// A missing file is not an error: nothing is reported, the name stays "none.pbn", and the table
// count still starts at 1.
TEST_F(LoadingTest, MissingFileOnlyNamesTheStore) {
  TBridgeINI ini(EmptyFile());
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(ini.ShortFileName, "none.pbn");
  EXPECT_EQ(ini.FSectionList.Count(), 0);
  EXPECT_EQ(ini._MaxTables, 1);
}

using CurrentGameTest = GameFixture;

// WriteINI drops an empty value and WriteINI_if also drops "?". Every write that is kept lands
// both in the section and at the end of DealList. Site=Home, written earlier through AddBoard,
// reaches only the section.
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
  // The call is repeated with the same players to show partners are never added twice.
  ini.SetupOpponentList();
  ini.SetupOpponentList();
  ini.trPlayer = {"ann", "Bob", "Di", "Eve"};
  ini.SetupOpponentList();
  // Names are uppercased, so "ann" joins "Ann", and each partner is appended as "\NAME\". Bob's
  // empty partner from the first round gives "\\", then Eve adds "\EVE\", which makes BOB=\\\EVE\.
  EXPECT_EQ(Lines(ini.trOpponentList),
            (std::vector<std::string>{"ANN=\\CY\\\\DI\\", "BOB=\\\\\\EVE\\", "CY=\\ANN\\",
                                      "=\\BOB\\", "DI=\\ANN\\", "EVE=\\BOB\\"}));
}

// With one table the caller's value and the Room stay as they are. With more tables an own Room
// wins, table 0 gets "Open", and a later table takes trPlayer[2]. The chosen room is written back
// to the section.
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
    // Preset so the one-table cases show that result is left untouched.
    std::string result = "in";
    ini.DefaultRoom(result);
    EXPECT_EQ(result, c.result) << "case " << c.label;
    EXPECT_EQ(ini.ReadString("000000", "Room", ""), c.written) << "case " << c.label;
    EXPECT_EQ(ini.trRoom, c.numTables > 1 ? c.result : c.ownRoom) << "case " << c.label;
  }
}

}  // namespace
}  // namespace bridge::testing
