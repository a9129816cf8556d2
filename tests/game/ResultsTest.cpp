// Contract, result and score texts of a board, and the header checks.
#include <gtest/gtest.h>

#include <string>

#include "ParsedBoard.h"
#include "bridge/Calls.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"

namespace bridge::testing {
namespace {

// Lets the parsed-board fixture start from a store with no boards, so the parsing and display
// methods can run on fields set by hand.
class ResultsTest : public ParsedBoardFixture {
 protected:
  TBridgeINI& Bare() {
    ini_ = std::make_unique<TBridgeINI>(EmptyFile());
    return *ini_;
  }
};

TEST_F(ResultsTest, ParseContractReadsBidAndDoubling) {
  // Lower-case "x" counts as a double like "X", "XX" gives 2, an empty contract reads as a pass
  // and succeeds, and "?" fails, leaving biderror.
  const struct {
    std::string contract;
    bool good;
    TBid bid;
    int doubled;
  } cases[] = {
      {"4sx", true, TBid::fourS, 1},  {"3NTXX", true, TBid::threeNT, 2},
      {"", true, TBid::Pass, 0},      {"?", false, TBid::biderror, 0},
      {"7C", true, TBid::sevenC, 0},
  };
  TBridgeINI& ini = Bare();
  // One store serves every case, so ParseContract must set trBid and trDoubled afresh each time,
  // failure included.
  for (const auto& c : cases) {
    ini.trContract = c.contract;
    EXPECT_EQ(ini.ParseContract(), c.good) << "case " << c.contract;
    EXPECT_EQ(ini.trBid, c.bid) << "case " << c.contract;
    EXPECT_EQ(ini.trDoubled, c.doubled) << "case " << c.contract;
  }
}

TEST_F(ResultsTest, ScoreAndFigureTextsAreReadFromNorthSouth) {
  // An "NS" or "EW" prefix names the side, and EW is negated. A bare number belongs to the
  // declarer's side, so 620 with West declaring gives -620. "ns 620" and a lone "NS" both give 0.
  const struct {
    std::string score;
    handtype declarer;
    int ns;
  } scores[] = {{"NS 620", handtype::East, 620}, {"EW 620", handtype::North, -620},
                {"620", handtype::West, -620},   {"620", handtype::South, 620},
                {"NS", handtype::North, 0},      {"ns 620", handtype::North, 0}};
  TBridgeINI& ini = Bare();
  for (const auto& c : scores) {
    ini.trScore = c.score;
    ini.Declarer = c.declarer;
    EXPECT_EQ(ini.ParseScore(), c.ns) << "case " << c.score;
  }
  // GetReal reads a figure the same way, but under MP an East-West 3.5 becomes 100 - 3.5 = 96.5
  // for North-South. A comma serves as the decimal point, and empty or unreadable text gives 0.
  const struct {
    std::string value, scoring;
    handtype declarer;
    double ns;
  } figures[] = {{"EW 3.5", "IMP", handtype::North, -3.5}, {"EW 3.5", "MP", handtype::North, 96.5},
                 {"NS 2,25", "IMP", handtype::North, 2.25}, {"2.5", "IMP", handtype::West, -2.5},
                 {"", "MP", handtype::North, 0},            {"NS abc", "IMP", handtype::North, 0}};
  for (const auto& c : figures) {
    ini.trScoring = c.scoring;
    ini.Declarer = c.declarer;
    EXPECT_DOUBLE_EQ(ini.GetReal(c.value), c.ns) << "case " << c.value << " " << c.scoring;
  }
}

TEST_F(ResultsTest, ParseResultTakesSideRelativeTricks) {
  // Tricks are turned to the declarer's side, so "NS 9" with East declaring gives 13 - 9 = 4. More
  // than 13 fails but keeps the number, "^10" reads as 10, a trailing blank is allowed, and
  // unreadable text fails with 0.
  const struct {
    std::string result;
    handtype declarer;
    bool good;
    int tricks;
  } cases[] = {
      {"NS 9", handtype::East, true, 4}, {"EW 14", handtype::East, false, 14},
      {"^10", handtype::North, true, 10}, {"9", handtype::North, true, 9},
      {"", handtype::North, true, 0},    {"14", handtype::North, false, 14},
      {"EW x", handtype::North, false, 0}, {"NS 7 ", handtype::South, true, 7},
  };
  TBridgeINI& ini = Bare();
  for (const auto& c : cases) {
    ini.DealList.Clear();
    ini.DealList.SetValue("Result", c.result);
    ini.Declarer = c.declarer;
    EXPECT_EQ(ini.ParseResult(), c.good) << "case " << c.result;
    EXPECT_EQ(ini.DeclarerTricks, c.tricks) << "case " << c.result;
    // Parsing leaves the stored Result text as it was in every case, whether it succeeds or not.
    EXPECT_EQ(ini.DealList.Values("Result"), c.result) << "case " << c.result;
  }
  // ResultMade gives the shortfall when down, 7 - (3 + 6) = -2, but tricks above six when made, 10
  // - 6 = 4.
  ini.trBid = TBid::threeNT;
  ini.DeclarerTricks = 7;
  EXPECT_EQ(ini.ResultMade(), -2);
  ini.DeclarerTricks = 10;
  EXPECT_EQ(ini.ResultMade(), 4);
}

// The board's North-South score, and the "Score" it leaves in the store. A
// board that cannot be scored keeps the score its file gave, or has none.
TEST_F(ResultsTest, ScoreBoardScoresAndRewritesOrKeepsTheScore) {
  // North in four spades doubled, vulnerable, with eight tricks is two down for -500, which
  // replaces the file's "NS 9". With no result, the file's score stays and is read from the
  // declarer's side. With neither, or with "4Z", NSScore is -999 and nothing is stored. A "^"
  // result also keeps the file's score.
  const struct {
    std::string contract, declarer, result, vul, score;
    int ns;
    std::string stored;
  } cases[] = {
      {"4S", "S", "10", "None", "", 420, "NS 420"},
      {"4S", "E", "10", "None", "", -420, "NS -420"},
      {"4SX", "N", "8", "All", "NS 9", -500, "NS -500"},
      {"Pass", "", "", "None", "", 0, "NS 0"},
      {"?", "", "", "None", "", 0, "<none>"},
      {"?", "S", "", "None", "NS 100", 100, "NS 100"},
      {"4S", "S", "", "None", "EW 50", -50, "EW 50"},
      {"4S", "W", "^10", "None", "620", -620, "620"},
      {"4S", "S", "", "None", "", -999, "<none>"},
      {"4Z", "S", "10", "None", "", -999, "<none>"},
  };
  for (const auto& c : cases) {
    Tags tags{{"Deal", kDealN}, {"Contract", c.contract}, {"Declarer", c.declarer},
              {"Result", c.result}, {"Vulnerable", c.vul}};
    // The Score tag is left out, not written empty, when a case gives none.
    if (!c.score.empty()) tags.emplace_back("Score", c.score);
    TBridgeINI& ini = Parse(tags);
    EXPECT_EQ(ini.NSScore, c.ns) << "case " << c.contract << " " << c.result << " " << c.score;
    EXPECT_EQ(Stored("Score"), c.stored) << "case " << c.contract << " " << c.result;
  }
}

TEST_F(ResultsTest, DisplayTexts) {
  // ResultSTR joins level, "~", strain initial, double marks and declarer, then "+1", "-2" or "="
  // from the tricks against level plus six. A score of "0" and an unreadable contract both show
  // "-".
  const struct {
    std::string contract, result, score;
    handtype declarer;
    std::string text;
  } cases[] = {
      {"4SX", "11", "", handtype::South, "4~SX S +1"}, {"3NT", "7", "", handtype::West, "3~N W -2"},
      {"2H", "8", "", handtype::North, "2~H N ="},     {"Pass", "", "", handtype::North, "Pass"},
      {"4S", "10", "0", handtype::North, "-"},         {"?", "", "", handtype::North, "-"},
  };
  TBridgeINI& ini = Bare();
  for (const auto& c : cases) {
    ini.trContract = c.contract;
    ini.trResult = c.result;
    ini.trScore = c.score;
    ini.Declarer = c.declarer;
    EXPECT_EQ(ini.ResultSTR(), c.text) << "case " << c.contract;
  }
  // DisplayContract shows an empty contract as "--", keeps an unreadable one, and appends the
  // declarer text as given.
  EXPECT_EQ(ini.DisplayContract("", "N"), "--");
  EXPECT_EQ(ini.DisplayContract("PASS", "N"), "Pass");
  EXPECT_EQ(ini.DisplayContract("?", "N"), "?");
  EXPECT_EQ(ini.DisplayContract("3NTX", "E/W"), "3~NX E/W");
}

TEST_F(ResultsTest, CheckDate) {
  // Dot and slash orders and a leading weekday pass, and a day past the month's end is not caught.
  // A month or day out of range, the early year, unknown or one-digit parts, and empty text all
  // fail.
  const struct {
    std::string date;
    bool valid;
  } cases[] = {{"2012.03.01", true},     {"03/01/2012", true},  {"Sun 2012.02.31", true},
               {"1900.01.01", false},    {"2012.13.01", false}, {"2012.03.00", false},
               {"2012.??.01", false},    {"2012.3.1", false},   {"", false}};
  TBridgeINI& ini = Bare();
  for (const auto& c : cases) EXPECT_EQ(ini.CheckDate(c.date), c.valid) << "case " << c.date;
}

TEST_F(ResultsTest, CheckScoringModeOnlyDuringAMatch) {
  TBridgeINI& ini = Bare();
  ini.trScoring = "Match";
  ini.trBoard = "3";
  // Outside a match the scoring text is not checked: the mode set by hand stays and no error is
  // logged.
  ini.PlayState.ScoringMode = 1;
  ini.CheckScoringMode();
  EXPECT_EQ(ini.PlayState.ScoringMode, 1);
  EXPECT_TRUE(ini.ErrorList.Empty());

  // During a match "Match" is rejected: the mode drops to 0 and one error names the file, board
  // and text. "rubber" then selects mode 2.
  ini.PlayState.MatchInProgress = true;
  ini.CheckScoringMode();
  EXPECT_EQ(ini.PlayState.ScoringMode, 0);
  ASSERT_EQ(ini.ErrorList.Count(), 1);
  EXPECT_EQ(ini.ErrorList[0], "none.pbn Board 3 :Scoring Mode is invalid : Match");
  ini.trScoring = "rubber";
  ini.CheckScoringMode();
  EXPECT_EQ(ini.PlayState.ScoringMode, 2);
}

}  // namespace
}  // namespace bridge::testing
