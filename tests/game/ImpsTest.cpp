// IMPs and matchpoints of deals played at several tables.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Corpus.h"
#include "GameFixture.h"
#include "ParseFields.h"
#include "platform/FormatSettings.h"
#include "platform/Numbers.h"

namespace bridge::testing {
namespace {

TEST(ImpScaleTest, DifferencesGiveTheirImps) {
  const struct {
    int difference;
    int imps;
  } cases[] = {{0, 0},     {10, 0},     {19, 0},   {20, 1},       {-20, -1},       {49, 1},
               {50, 2},    {420, 9},    {470, 10}, {-470, -10},   {3999, 23},      {4000, 24},
               {7600, 24}, {INT_MAX, 24}, {INT_MIN, -24}};
  for (const auto& c : cases) EXPECT_EQ(ImpsForDifference(c.difference), c.imps) << "case " << c.difference;
}

// One table: its contract, declarer and tricks; the figures it should get.
struct Table {
  std::string contract;
  std::string declarer;
  std::string result;
  std::string imps;
  std::string matchpoints;
};

class ImpPassTest : public GameFixture {
 protected:
  void TearDown() override {
    ResetFormatSettings();
    GameFixture::TearDown();
  }

  // Every table plays kDealN; one more deal stands at a single table.
  static void AddTables(TBridgeINI& ini, const std::vector<Table>& tables) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const Table& t = tables[i];
      Tags tags{{"Board", "1"}, {"Deal", kDealN}, {"Vulnerable", "None"}, {"Dealer", "N"}};
      if (!t.contract.empty()) tags.emplace_back("Contract", t.contract);
      if (!t.declarer.empty()) tags.emplace_back("Declarer", t.declarer);
      if (!t.result.empty()) tags.emplace_back("Result", t.result);
      AddBoard(ini, "00000" + std::to_string(i + 1), tags);
    }
    AddBoard(ini, "000000", {{"Board", "2"}, {"Deal", kDealE}, {"Contract", "3NT"},
                             {"Declarer", "N"}, {"Result", "9"}, {"Vulnerable", "None"}});
  }
};

TEST_F(ImpPassTest, EveryTableIsComparedWithTheOthers) {
  struct Case {
    const char* label;
    std::vector<Table> tables;
    char separator;
  };
  const Case cases[] = {
      {"420 against -50",
       {{"4S", "S", "10", "NS 10.00", "NS 1.00"}, {"4S", "S", "9", "NS -10.00", "NS 0.00"}},
       '.'},
      {"420, 420 and 170",
       {{"4S", "S", "10", "NS 3.00", "NS 1.50"},
        {"4S", "S", "10", "NS 3.00", "NS 1.50"},
        {"2S", "S", "10", "NS -6.00", "NS 0.00"}},
       '.'},
      {"East-West declarer",
       {{"4S", "E", "10", "NS -13.00", "NS 0.00"}, {"4S", "S", "10", "NS 13.00", "NS 1.00"}},
       '.'},
      {"half IMPs over two comparisons",
       {{"4S", "S", "10", "NS 6.50", "NS 2.00"},
        {"2S", "S", "10", "NS -2.50", "NS 1.00"},
        {"2S", "S", "9", "NS -4.00", "NS 0.00"}},
       '.'},
      {"a table without score takes no part",
       {{"4S", "S", "10", "NS 10.00", "NS 1.00"},
        {"4S", "S", "", "NS 0.00", "NS 0.00"},
        {"4S", "S", "9", "NS -10.00", "NS 0.00"}},
       '.'},
      {"one IMP over eight comparisons, decimal comma",
       {{"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"4S", "S", "10", "NS 0,13", "NS 4,50"},
        {"3NT", "S", "9", "NS -1,00", "NS 0,00"}},
       ','},
  };
  for (const Case& c : cases) {
    FormatSettings().DecimalSeparator = c.separator;
    TBridgeINI ini(EmptyFile());
    AddTables(ini, c.tables);
    ini.BuildDealIndex();
    ini.ExcludeNone();
    ini.CalculateAllIMPS();
    for (std::size_t i = 0; i < c.tables.size(); ++i) {
      const std::string section = "00000" + std::to_string(i + 1);
      EXPECT_EQ(ini.ReadString(section, "ScoreIMP", ""), c.tables[i].imps) << "case " << c.label << " " << section;
      EXPECT_EQ(ini.ReadString(section, "ScoreMP", ""), c.tables[i].matchpoints) << "case " << c.label << " " << section;
    }
    EXPECT_EQ(ini.ReadString("000000", "ScoreIMP", ""), "NS 0") << "case " << c.label;
    EXPECT_EQ(ini.ReadString("000000", "ScoreMP", ""), "NS 0") << "case " << c.label;
    // The pass ends on the last table it wrote, parsed again, with no deal set up.
    EXPECT_EQ(ini.Section, "00000" + std::to_string(c.tables.size())) << "case " << c.label;
    EXPECT_TRUE(ini.trCurrentDeal.empty()) << "case " << c.label;
  }
}

// The figures of one table compared with every other scored table one by
// one, as the scale and the matchpoint rule define them.
std::pair<std::string, std::string> FiguresOneByOne(const std::vector<int>& scores, std::size_t j) {
  double imps = 0, matchpoints = 0;
  int valid = 0;
  for (int score : scores) valid += score != kNoScore;
  if (scores[j] != kNoScore) {
    for (std::size_t k = 0; k < scores.size(); ++k) {
      if (k == j || scores[k] == kNoScore) continue;
      const long long d = static_cast<long long>(scores[j]) - scores[k];
      imps += ImpsForDifference(static_cast<int>(std::clamp<long long>(d, -INT_MAX, INT_MAX)));
      matchpoints += scores[k] < scores[j] ? 1 : scores[k] == scores[j] ? 0.5 : 0;
    }
  }
  imps /= valid < 2 ? 1 : valid - 1;
  return {"NS " + FormatFixed(imps, 2), "NS " + FormatFixed(matchpoints, 2)};
}

TEST_F(ImpPassTest, ManyTablesGetTheFiguresOfTheirComparisonsOneByOne) {
  // Stored scores (no result to score from): ties, differences on and
  // either side of the scale's steps, the ends of the 32-bit range, a table
  // without a score.
  const std::vector<int> scores{420,  420, 170,  -50,     -50,      INT_MAX, -INT_MAX, 0,  100, 3000,
                                -3980, 110, 20, kNoScore, 40, 4020, 39, -2147483647, 1, 1430, 420};
  TBridgeINI ini(EmptyFile());
  for (std::size_t i = 0; i < scores.size(); ++i) {
    Tags tags{{"Board", "1"}, {"Deal", kDealN}, {"Vulnerable", "None"}, {"Dealer", "N"}, {"Contract", "4S"}, {"Declarer", "S"}};
    if (scores[i] != kNoScore) tags.emplace_back("Score", "NS " + std::to_string(scores[i]));
    AddBoard(ini, "0000" + std::to_string(10 + i), tags);
  }
  ini.BuildDealIndex();
  ini.ExcludeNone();
  ini.CalculateAllIMPS();
  for (std::size_t j = 0; j < scores.size(); ++j) {
    const std::string section = "0000" + std::to_string(10 + j);
    const auto [imps, matchpoints] = FiguresOneByOne(scores, j);
    EXPECT_EQ(ini.ReadString(section, "ScoreIMP", ""), imps) << "score " << scores[j];
    EXPECT_EQ(ini.ReadString(section, "ScoreMP", ""), matchpoints) << "score " << scores[j];
  }
}

// The pass writes Room, Score, ScoreIMP and ScoreMP where the parse found
// them: each line must end as the store's own write of it would leave it,
// the first line of a name (letter case aside) rewritten in place and
// spelt anew, a line already right left alone, a missing one appended.
TEST_F(ImpPassTest, WriteBacksLeaveTheLinesAsTheStoresWrites) {
  const std::string deal = "Deal=" + kDealN;
  const struct {
    const char* section;
    std::vector<std::string> lines;
    std::vector<std::string> after;
  } cases[] = {
      {"000001",
       {"Board=1", deal, "Dealer=N", "room=Closed", "Contract=4S", "Declarer=S", "Result=10",
        "scoreimp=old", "SCOREIMP=older", "ScoreMP"},
       {"Board=1", deal, "Dealer=N", "Room=Closed", "Contract=4S", "Declarer=S", "Result=10",
        "ScoreIMP=NS 10.00", "SCOREIMP=older", "ScoreMP", "Score=NS 420", "ScoreMP=NS 1.00"}},
      {"000002",
       {"Board=1", deal, "Dealer=N", "Contract=4S", "Declarer=S", "Result=9", "Score=NS -50",
        "ScoreMP=NS 0.00"},
       {"Board=1", deal, "Dealer=N", "Contract=4S", "Declarer=S", "Result=9", "Score=NS -50",
        "ScoreMP=NS 0.00", "Room=Open", "ScoreIMP=NS -10.00"}},
  };
  TBridgeINI ini(EmptyFile());
  for (const auto& c : cases) {
    TStringList lines;
    for (const std::string& line : c.lines) lines.Add(line);
    ini.WriteSectionValues(c.section, lines);
  }
  ini.BuildDealIndex();
  ini.ExcludeNone();
  ini.CalculateAllIMPS();
  for (const auto& c : cases) {
    EXPECT_EQ(ini.SectionLines(c.section)->ToVector(), c.after) << "case " << c.section;
  }
  // Outside a parse the section may have changed: a score is written where
  // the store finds it, not where the last parse found it.
  ini.ReadGame("000002", true);
  ini.DeleteKey("000002", "Board");
  ini.DeleteKey("000002", "Score");
  ini.ScoreBoard();
  EXPECT_EQ(ini.SectionLines("000002")->ToVector(),
            (std::vector<std::string>{deal, "Dealer=N", "Contract=4S", "Declarer=S", "Result=9",
                                      "ScoreMP=NS 0.00", "Room=Open", "ScoreIMP=NS -10.00", "Score=NS -50"}));
}

TEST_F(ImpPassTest, LoadingScoresFilesWithSharedDealsOnly) {
  const std::string board = "[Board \"1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n[Deal \"" +
                            kDealN + "\"]\r\n[Declarer \"S\"]\r\n[Contract \"4S\"]\r\n";
  const auto shared = WriteFile("teams.pbn", board + "[Result \"10\"]\r\n\r\n" + board + "[Result \"9\"]\r\n");
  TBridgeINI teams(shared);
  EXPECT_EQ(teams.ReadString("000000", "ScoreIMP", ""), "NS 10.00");
  EXPECT_EQ(teams.ReadString("000001", "ScoreIMP", ""), "NS -10.00");
  EXPECT_EQ(teams.ReadString("000001", "Score", ""), "NS -50");

  const auto single = WriteFile("single.pbn", board + "[Result \"10\"]\r\n");
  TBridgeINI alone(single);
  EXPECT_EQ(alone.ReadString("000000", "ScoreIMP", "none"), "none");
  EXPECT_TRUE(alone.Section.empty());
}

// A score-only parse must give exactly what the whole parse gives.
// Every game of a file scored both ways, in the IMP pass's order (deal by
// deal), on two loads of the file; the state each parse leaves behind (a
// dealer kept from the game before when a deal cannot be read) carries into
// the next one alike.
void ExpectScoreOnlyParseAsWhole(const std::filesystem::path& file) {
  TBridgeINI whole(file), scoreOnly(file);
  for (int d = 0; d < whole.trDealOrder.Count(); ++d) {
    whole.ReadGame(whole.trDealOrder[d], false);
    const std::vector<std::string> tables = whole.trCurrentTables.ToVector();
    for (const std::string& section : tables) {
      whole.ReadGame(section, false);
      whole.ParseHand(GameParse::Whole);
      scoreOnly.ReadGame(section, false);
      scoreOnly.ParseHand(GameParse::ScoreOnly);
      // No lines of this game, nor of the one before, are left for a reader.
      ASSERT_TRUE(scoreOnly.DealList.Empty()) << file << " section " << section;
      ASSERT_EQ(ScoreFields(scoreOnly, section), ScoreFields(whole, section))
          << file << " section " << section;
    }
  }
}

TEST_F(ImpPassTest, ScoreOnlyParseScoresAndWritesBackAsTheWholeParse) {
  // The cases where scoring leans on other tags: a declarer missing or "?"
  // (taken from the auction), a passed-out board, "3N", a deal that cannot be
  // read, later tables without a room, a stored score without a result.
  const std::string deal = "[Board \"1\"]\r\n[Dealer \"E\"]\r\n[Vulnerable \"NS\"]\r\n[Deal \"" + kDealN + "\"]\r\n";
  const std::string auction = "[Auction \"E\"]\r\n1S Pass 2S Pass\r\n4S Pass Pass Pass\r\n";
  const std::string text =
      deal + "[Room \"Open\"]\r\n[Declarer \"?\"]\r\n[Contract \"4S\"]\r\n[Result \"10\"]\r\n" + auction + "\r\n" +
      deal + "[Contract \"4SX\"]\r\n[Result \"9\"]\r\n" + auction + "\r\n" +
      deal + "[South \"Ann\"]\r\n[Declarer \"N\"]\r\n[Contract \"3N\"]\r\n[Result \"9\"]\r\n\r\n" +
      deal + "[Contract \"PASS\"]\r\n[Declarer \"S\"]\r\n[Result \"7\"]\r\n\r\n" +
      deal + "[Contract \"2H\"]\r\n[Declarer \"W\"]\r\n[Score \"EW 110\"]\r\n\r\n" +
      "[Board \"2\"]\r\n[Deal \"N:AKQ.x\"]\r\n[Contract \"1C\"]\r\n[Result \"7\"]\r\n\r\n" +
      "[Board \"2\"]\r\n[Deal \"N:AKQ.x\"]\r\n[Contract \"1C\"]\r\n[Declarer \"\"]\r\n[Result \"8\"]\r\n";
  ExpectScoreOnlyParseAsWhole(WriteFile("tables.pbn", text));
  for (const std::filesystem::path& file : CorpusFiles(".pbn")) ExpectScoreOnlyParseAsWhole(file);
}

}  // namespace
}  // namespace bridge::testing
