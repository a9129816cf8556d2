// Hand status, navigation, section writers, filters and the deal writer.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "platform/FormatSettings.h"
#include "platform/Numbers.h"

namespace bridge::testing {
namespace {

// Reads the section through ReadSectionValues and returns its lines in order, so a test can
// compare a whole section at once, spelling and order included.
std::vector<std::string> SectionLines(TBridgeINI& ini, const std::string& section) {
  TStringList lines;
  ini.ReadSectionValues(section, lines);
  return lines.ToVector();
}

// Gives section names in the order of the store's section list, which shows where a newly written
// section was placed.
std::vector<std::string> SectionNames(const TBridgeINI& ini) {
  return ini.FSectionList.AsStrings().ToVector();
}

using HandStatusTest = GameFixture;

TEST_F(HandStatusTest, StatusComesFromTheScoreOfTheNumberedSection) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "3", {{"Board", "3"}, {"Score", "-999"}});
  AddBoard(ini, "4", {{"Score", "NS 420"}});
  AddBoard(ini, "5", {{"Board", "5"}});
  AddBoard(ini, "6", {{"Score", ""}});  // a bare "Score" line
  AddBoard(ini, "000007", {{"Score", "NS 420"}});
  struct Case {
    int handNo;
    ThdStatus status;
  };
  // These cases show the rule the store keeps: a score of -999 means seen, any other score means
  // played, and a missing or bare score means hsNone. Hand 7 is hsNone even though "000007" holds
  // a score, because the lookup uses the plain number as the name. Hands with no section at all,
  // including 0 and -4, also give hsNone.
  const Case cases[] = {{3, ThdStatus::hsSeen},  {4, ThdStatus::hsPlayed}, {5, ThdStatus::hsNone},
                        {6, ThdStatus::hsNone},  {7, ThdStatus::hsNone},   {8, ThdStatus::hsNone},
                        {0, ThdStatus::hsNone},  {-4, ThdStatus::hsNone}};
  for (const Case& c : cases) {
    EXPECT_EQ(ini.HandStatus(c.handNo, "anyone"), c.status) << "case " << c.handNo;
  }
}

TEST_F(HandStatusTest, FirstAndLastHandsByStatus) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "1", {{"Score", "NS 420"}});
  AddBoard(ini, "2", {{"Score", "EW 50"}});
  AddBoard(ini, "2.1", {{"Board", "2"}});  // a name with "." is never a hand
  AddBoard(ini, "3", {{"Board", "3"}});
  AddBoard(ini, "4", {{"Score", "-999"}});
  // Hand 3 is the first with no score, so it is both the first not seen and the first not played.
  // Section "2.1" is passed over on the way there.
  EXPECT_EQ(ini.FirstHandNotSeen(""), 3);
  EXPECT_EQ(ini.FirstHandPlayed(""), 1);
  EXPECT_EQ(ini.FirstHandNotPlayed(""), 3);
  EXPECT_EQ(ini.FirstHandWithStatus("", {ThdStatus::hsSeen}), 4);
  EXPECT_EQ(ini.FirstHandWithStatus("", {}), 4) << "no match gives the last hand looked at";

  // The last-hand lookups walk trProcessOrder, so six names are added. Erasing section "4" then
  // moves LastHandSeen from 5 down to 3.
  for (int i = 0; i < 6; ++i) ini.trProcessOrder.Add(ZeroPad(i, 6));
  EXPECT_EQ(ini.LastHandPlayed(""), 2);
  EXPECT_EQ(ini.LastHandSeen(""), 5);
  ini.EraseSection("4");
  EXPECT_EQ(ini.LastHandSeen(""), 3);

  // With no sections at all, the first-hand lookup and LastHandSeen give 0, but LastHandPlayed
  // gives -1.
  TBridgeINI empty(EmptyFile());
  EXPECT_EQ(empty.FirstHandNotSeen(""), 0);
  EXPECT_EQ(empty.LastHandPlayed(""), -1);
  EXPECT_EQ(empty.LastHandSeen(""), 0);
}

using NavigationTest = GameFixture;

TEST_F(NavigationTest, PriorAndNextDealStopAtTheEnds) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000000", {{"Board", "1"}, {"Deal", kDealN}});
  AddBoard(ini, "000001", {{"Board", "2"}, {"Deal", kDealE}});
  AddBoard(ini, "000002", {{"Board", "3"}, {"Deal", kDealN}});  // same deal as board 1
  AddBoard(ini, "000003", {{"Board", "4"}, {"Deal", kDealW}});
  ini.BuildDealIndex();
  ini.ExcludeNone();
  // Section 000002 holds the same deal as 000000, so the index keeps one entry per deal and leaves
  // three to visit.
  ASSERT_EQ(ini.trProcessOrder.Count(), 3);

  ini.ReadGame("000000", false);
  ini.GetPriorDeal();
  EXPECT_EQ(ini.Section, "000000");
  EXPECT_EQ(ini.HandNo, 0);
  // Section 000002 is never visited. The third GetNextDeal, made at the last deal, leaves the
  // section where it was.
  const std::vector<std::string> walk = {"000001", "000003", "000003"};
  for (std::size_t i = 0; i < walk.size(); ++i) {
    ini.GetNextDeal();
    EXPECT_EQ(ini.Section, walk[i]) << "step " << i;
  }
  // HandNo is the position in the process order: 2 for the third deal, although its section is
  // 000003.
  EXPECT_EQ(ini.HandNo, 2);
  EXPECT_EQ(ini.trDeal, kDealW);
  ini.GetPriorDeal();
  EXPECT_EQ(ini.Section, "000001");
  EXPECT_EQ(ini.trDeal, kDealE);
}

using SectionWriterTest = GameFixture;

TEST_F(SectionWriterTest, WriteSectionReplacesTheSectionAndSkipsKeylessLines) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000005", {{"Event", "Club"}, {"Board", "9"}});
  ini.WriteSection("000005", TStringList{"Board=4", "no key", "=x", "", "Dealer=N"});
  EXPECT_EQ(ini.Section, "000005");
  // The old Event and Board=9 lines are gone. Lines with no key before "=", or with no "=" at all,
  // are dropped rather than written.
  EXPECT_EQ(SectionLines(ini, "000005"), (std::vector<std::string>{"Board=4", "Dealer=N"}));

  // The section's own lines and name, which the erase frees, as arguments.
  const int s = ini.FSectionList.IndexOf("000005");
  // The expectation holds only if the name and lines passed in are still usable after WriteSection
  // erases the section they belong to.
  ini.WriteSection(ini.FSectionList[s], *ini.FSectionList.GetSectionItems(s));
  EXPECT_EQ(SectionLines(ini, "000005"), (std::vector<std::string>{"Board=4", "Dealer=N"}));

  // A list made only of keyless lines leaves nothing to write, so the section is removed instead
  // of being kept empty.
  ini.WriteSection("000005", TStringList{"only", "=keyless"});
  EXPECT_FALSE(ini.SectionExists("000005"));
}

TEST_F(SectionWriterTest, WriteLinesAppendsBareLinesAndSkipsEmptyOnes) {
  TBridgeINI ini(EmptyFile());
  AddBoard(ini, "000001", {{"Board", "1"}});
  ini.WriteLines("000001", TStringList{"first note", "", "a=b"});
  EXPECT_EQ(ini.Section, "000001");
  // Unlike WriteSection, this keeps lines without a key as they are and skips only empty ones.
  EXPECT_EQ(SectionLines(ini, "000001"), (std::vector<std::string>{"Board=1", "first note", "a=b"}));

  const int s = ini.FSectionList.IndexOf("000001");
  ini.WriteLines("000001", *ini.FSectionList.GetSectionItems(s));
  // Appending a section to itself doubles it from three lines to six. The appended lines are
  // therefore not read again as input.
  EXPECT_EQ(SectionLines(ini, "000001").size(), 6u);

  // A missing section is created by the first line that is written to it.
  ini.WriteLines("000009", TStringList{"", "new"});
  EXPECT_EQ(SectionLines(ini, "000009"), (std::vector<std::string>{"new"}));
}

using FilterTest = GameFixture;

TEST_F(FilterTest, StoreFiltersWritesOrRemovesTheFilterKeysOfTheFirstSection) {
  TBridgeINI ini(EmptyFile());
  // With no section to hold the keys, StoreFilters throws rather than creating a section.
  EXPECT_THROW(ini.StoreFilters(), EListError);

  AddBoard(ini, "000002", {{"Board", "2"}});
  AddBoard(ini, "000001", {{"Board", "1"}});
  ini.FilterList.Add("0:Monday=+");
  ini.FilterList.Add("3:Pairs club=-");
  ini.StoreFilters();
  // The keys go to 000001 even though 000002 was added first. The item with a space is quoted in
  // the comma text.
  EXPECT_EQ(ini.Section, "000001");
  EXPECT_EQ(SectionLines(ini, "000001"),
            (std::vector<std::string>{"Board=1", "KVL_Filters=7.78",
                                      "_KVL_Filters=0:Monday=+,\"3:Pairs club=-\""}));
  EXPECT_EQ(ini.DealList.Values("KVL_Filters"), "7.78");

  ini.FilterList.Clear();
  ini.StoreFilters();
  // An empty filter list removes both keys, and the other section stays untouched.
  EXPECT_EQ(SectionLines(ini, "000001"), (std::vector<std::string>{"Board=1"}));
  EXPECT_EQ(SectionLines(ini, "000002"), (std::vector<std::string>{"Board=2"}));
}

TEST_F(FilterTest, SaveFiltersKeepsTheFlaggedItemsOfEveryList) {
  TFilterItem plus, minus, both, none;
  plus.Include = true;
  minus.Exclude = true;
  both.Include = both.Exclude = true;
  TStringList days, events, players;
  days.AddObject("Monday", &plus);
  days.AddObject("Tuesday", &none);
  days.Add("Wednesday");  // no flags at all
  events.AddObject("Pairs", &minus);
  players.AddObject("Anna", &both);
  players.AddObject("Bo", &days);  // not a filter item

  TBridgeINI ini(EmptyFile());
  ini.FilterList.Add("stale");
  ini.Filters[0] = &days;
  ini.SaveFilters();
  // FilterList is emptied even when nothing is saved, so the "stale" entry does not survive.
  EXPECT_TRUE(ini.FilterList.Empty()) << "without filter list 1 nothing is saved";

  ini.Filters[1] = &events;
  ini.Filters[14] = &players;
  ini.SaveFilters();
  // Each entry reads list index, colon, name, then "=+" for Include or "=-" for Exclude. Include
  // wins when both flags are set. Tuesday, Wednesday and Bo carry no usable flags and are dropped.
  EXPECT_EQ(ini.FilterList.ToVector(),
            (std::vector<std::string>{"0:Monday=+", "1:Pairs=-", "14:Anna=+"}));
}

using DealWriterTest = GameFixture;

TEST_F(DealWriterTest, SetupDealStrStartsWithTheDealer) {
  struct Case {
    std::string deal;
    handtype dealer;
  };
  const Case cases[] = {
      {kDealE, handtype::East},
      {kDealW, handtype::West},
      {"S:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432",
       handtype::South},
  };
  for (const Case& c : cases) {
    TBridgeINI ini(EmptyFile());
    ini.ParseHandBits(c.deal);
    ini.Dealer = c.dealer;
    // trDeal is rebuilt from the hand bits alone. Each case must come back exactly as given,
    // starting with the dealer's letter.
    ini.SetupDealStr();
    EXPECT_EQ(ini.trDeal, c.deal) << "case " << c.deal;
  }
}

// TearDown resets the process-wide format settings, which these tests read and may change.
class WriteINIDealTest : public GameFixture {
 protected:
  void TearDown() override {
    ResetFormatSettings();
    GameFixture::TearDown();
  }

  static void FillDeal(TBridgeINI& ini) {
    ini.ParseHandBits(kDealE);
    ini.Dealer = handtype::East;
    ini.Declarer = handtype::South;
    ini.trVul = TVul::E_W;
    ini.trEvent = "Club night";
    // The players are given in the order North, East, South, West, as the written section shows:
    // North=Nora through West=Wim.
    ini.trPlayer = {"Nora", "Erik", "Sara", "Wim"};
    ini.trContract = "4S";
    ini.trGenerator = "?";
    ini.trRound = "2";
  }
};

TEST_F(WriteINIDealTest, NewSectionAfterTwelveHoldsTheDealTags) {
  TBridgeINI ini(EmptyFile());
  // Twelve sections, 000000 to 000011, so the count of 12 names a free section. Because trBoard is
  // unset, the board number becomes 13.
  for (int i = 0; i < 12; ++i) AddBoard(ini, ZeroPad(i, 6), {{"Board", std::to_string(i + 1)}});
  FillDeal(ini);
  ini.PlayState.ScoringMode = 1;
  ini.WriteINIDeal();

  EXPECT_EQ(ini.Section, "000012");
  EXPECT_EQ(ini.HandNo, 12);
  // The date is written in PBN's form, and the process-wide settings, which
  // other files converted at the same time read, stay as they were.
  EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy/mm/dd");
  EXPECT_EQ(FormatSettings().DateSeparator, '/');
  // The date is in the yyyy.mm.dd form, with dots at positions 4 and 7.
  ASSERT_EQ(ini.trDate.size(), 10u);
  EXPECT_EQ(ini.trDate[4], '.');
  EXPECT_EQ(ini.trDate[7], '.');
  EXPECT_TRUE(ini.CheckDate(ini.trDate)) << ini.trDate;
  // The lines follow this fixed order. Scoring=MP comes from ScoringMode 1, and the "?" generator
  // is not written at all.
  EXPECT_EQ(SectionLines(ini, "000012"),
            (std::vector<std::string>{"Event=Club night", "Date=" + ini.trDate, "Board=13",
                                      "West=Wim", "North=Nora", "East=Erik", "South=Sara",
                                      "Dealer=E", "Vulnerable=EW", "Deal=" + kDealE,
                                      "Scoring=MP", "Declarer=S", "Contract=4S", "Round=2"}));
  EXPECT_EQ(ini.DealList.Values("Deal"), kDealE);
  EXPECT_EQ(SectionNames(ini).back(), "000012");
}

TEST_F(WriteINIDealTest, MatchBoardAndAGapInTheNumbering) {
  TBridgeINI ini(EmptyFile());
  // Three sections numbered 0, 1 and 3: the count names an existing game.
  for (const char* name : {"000000", "000001", "000003"}) AddBoard(ini, name, {{"Board", "x"}});
  FillDeal(ini);
  ini.trBoard = "7";
  ini.PlayState.MatchInProgress = true;
  ini.PlayState.ScoringMode = 0;
  ini.WriteINIDeal();

  EXPECT_EQ(ini.Section, "000004");
  EXPECT_EQ(SectionLines(ini, "000003"), (std::vector<std::string>{"Board=x"}));
  EXPECT_EQ(ini.ReadString("000004", "Board", ""), "7");
  EXPECT_EQ(ini.ReadString("000004", "Competition", ""), "Match");
  // MatchInProgress adds Competition=Match, ScoringMode 0 gives Scoring=IMP, and the set trBoard
  // of 7 replaces the count-based number.
  EXPECT_EQ(ini.ReadString("000004", "Scoring", ""), "IMP");
  EXPECT_TRUE(ini.ErrorList.Empty());
}

TEST_F(WriteINIDealTest, WrittenDealReadsBackWithTheSameHands) {
  TBridgeINI ini(EmptyFile());
  FillDeal(ini);
  const auto hands = ini.trHandBit;
  ini.WriteINIDeal();
  const std::string section = ini.Section;
  EXPECT_EQ(section, "000000");

  // Clearing the hands, dealer, vulnerability and DealList means the checks below can only pass if
  // ReadGame restores them from the stored section.
  ini.trHandBit.fill(0);
  ini.Dealer = handtype::North;
  ini.trVul = TVul::None;
  ini.DealList.Clear();
  ini.ReadGame(section, true);
  EXPECT_EQ(ini.trHandBit, hands);
  EXPECT_EQ(ini.Dealer, handtype::East);
  EXPECT_EQ(ini.trVul, TVul::E_W);
  EXPECT_EQ(ini.trDeal, kDealE);
}

}  // namespace
}  // namespace bridge::testing
