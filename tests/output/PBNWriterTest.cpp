// The PBN writer on whole game files: the file's form, the tags shared by all
// games, the mandatory tags and their defaults, comments, and the choice of
// games.
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::Joined;
using testing::kDeal1;
using testing::kDeal2;
using testing::ReadBytes;

// One game of the fixture event; the board, deal and players vary.
std::string Game(const std::string& board, const std::string& deal, const std::string& extra = "") {
  return "[Event \"Club Pairs\"]\n[Board \"" + board + "\"]\n[West \"W" + board + "\"]\n[Deal \"" +
         deal + "\"]\n[Contract \"4H\"]\n[Declarer \"S\"]\n[Result \"10\"]\n" + extra + "\n";
}

std::string ThirdDeal() { return "E" + kDeal1.substr(1); }

class Writer : public testing::OutputFixture {};

TEST_F(Writer, TwoGameExampleByteForByte) {
  const fs::path root = fs::path(PBN_TEST_DATA).parent_path() / "e2e" / "writer_two_games";
  TBridgeINI game(root / "input" / "club.pbn");
  PruneForQuorvel(game);
  WritePBNFile(game, dir_ / "club.pbn", 2);
  EXPECT_EQ(ReadBytes(dir_ / "club.pbn"), ReadBytes(root / "expected" / "club.pbn"));
}

TEST_F(Writer, MissingMandatoryTagsTakeTheirDefaults) {
  auto game = Empty();
  EXPECT_EQ(Joined(Write(*game, 0)),
            Joined({"%KVL 7.78 ", "[Event \"?\"]", "[Site \"?\"]", "[Date \"?\"]", "[Board \"?\"]",
                    "[West \"?\"]", "[North \"?\"]", "[East \"?\"]", "[South \"?\"]",
                    "[Dealer \"?\"]", "[Vulnerable \"?\"]", "[Deal \"\"]", "[Scoring \"\"]",
                    "[Declarer \"\"]", "[Contract \"\"]", "[Result \"\"]", ""}));
  EXPECT_EQ(ReadBytes(dir_ / "out.pbn").substr(0, 12), "%KVL 7.78 \r\n");
  EXPECT_EQ(ReadBytes(dir_ / "out.pbn").substr(ReadBytes(dir_ / "out.pbn").size() - 6), "\"]\r\n\r\n");
}

TEST_F(Writer, NoContractMeansNoDeclarerAndNoScore) {
  struct Case {
    std::vector<std::string> lines;
    const char* declarer;
    bool score;
  } cases[] = {
      {{"Contract=Pass", "Declarer=S", "Score=NS 0"}, "[Declarer \"\"]", false},
      {{"Contract=?", "Declarer=S", "Score=NS 420"}, "[Declarer \"\"]", false},
      {{"Declarer=S", "Score=NS 420"}, "[Declarer \"\"]", false},
      {{"Contract=4S", "Declarer=S", "Score=NS 420"}, "[Declarer \"S\"]", true},
      {{"Contract=PASS", "Declarer=S", "Score=NS 0"}, "[Declarer \"S\"]", true},
  };
  for (const auto& c : cases) {
    auto game = Empty();
    for (const auto& l : c.lines) game->DealList.Add(l);
    const std::vector<std::string> lines = Write(*game, 0);
    EXPECT_EQ(lines[13], c.declarer) << "case " << c.lines[0];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Score \"" + game->DealList.Values("Score") + "\"]"),
              c.score ? 1 : 0)
        << "case " << c.lines[0];
  }
}

TEST_F(Writer, SharedTagsGoOnceIntoTheFirstGameWritten) {
  auto game = Load(Game("1", kDeal1) + Game("2", kDeal2) + Game("3", ThirdDeal()));
  const std::vector<std::string> all = Write(*game, 2);
  EXPECT_EQ(all[1], "[Event \"##Club Pairs\"]");
  EXPECT_EQ(all[2], "[Site \"##?\"]") << "missing from every game: shared with its default";
  EXPECT_EQ(all[4], "[Board \"1\"]");
  EXPECT_EQ(std::count(all.begin(), all.end(), "[Contract \"4H\"]"), 3) << "never shared";
  EXPECT_EQ(std::count(all.begin(), all.end(), "[Result \"##10\"]"), 1);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("[Event", 0) == 0; }),
            1);

  // With the first game left out, the next one written carries the shared values.
  game->trExcludedHand[0] = ExcludeMarks[0];
  const std::vector<std::string> included = Write(*game, 1);
  EXPECT_EQ(included[1], "[Event \"##Club Pairs\"]");
  EXPECT_EQ(included[4], "[Board \"2\"]");
  EXPECT_EQ(std::count(included.begin(), included.end(), ""), 2) << "two games";
}

TEST_F(Writer, NothingIsSharedInAOneGameFileOrForTheCurrentGame) {
  auto one = Load(Game("1", kDeal1));
  EXPECT_EQ(Write(*one, 2)[1], "[Event \"Club Pairs\"]");

  auto two = Load(Game("1", kDeal1) + Game("2", kDeal2));
  two->ReadGame("000001", true);
  const std::vector<std::string> current = Write(*two, 0);
  EXPECT_EQ(current[1], "[Event \"Club Pairs\"]");
  EXPECT_EQ(current[4], "[Board \"2\"]");
  EXPECT_EQ(std::count(current.begin(), current.end(), ""), 1) << "one game";
  EXPECT_EQ(two->Section, "000001") << "the current game stays current";
  EXPECT_EQ(two->DealList.Values("Board"), "2");
}

// With no current game to read again, the game's lines stay as the writer
// left the last game's: as a whole parse rewrites them, less the score of a
// game without a contract.
TEST_F(Writer, WithNoCurrentGameTheLastGameWrittenStaysInDealList) {
  const std::string text = Game("1", kDeal1) + "[Board \"2\"]\n[Deal \"" + kDeal2 +
                           "\"]\n[Contract \"PASS\"]\n[Auction \"N\"]\nP P P P\n[Score \"NS 50\"]\n\n";
  auto written = Load(text);
  written->Section.clear();
  Write(*written, 2);
  const std::string last = written->trProcessOrder.Strings(written->trProcessOrder.Count() - 1);

  auto whole = Load(text);
  whole->ReadGame(last, true);
  TStringList expected = whole->DealList;
  ASSERT_GE(expected.IndexOfName("Score"), 0);
  expected.Delete(expected.IndexOfName("Score"));
  EXPECT_EQ(written->DealList.ToVector(), expected.ToVector());
  EXPECT_EQ(written->DealList.Values("Auction"), "N,Pass,Pass,Pass,Pass");
}

TEST_F(Writer, ATagIsSharedWhenEverySectionsFirstLineOfItsNameHasItsValue) {
  // Each game's lines are read at their own places: here they move (a line
  // more in front), change letter case, and a later line of a name does not
  // count.
  auto game = Load(Game("1", kDeal1) + Game("2", kDeal2) + Game("3", ThirdDeal()));
  const auto add = [&game](int section, std::initializer_list<const char*> lines) {
    for (const char* line : lines) game->FSectionList.GetSectionItems(section)->Add(line);
  };
  add(0, {"Room=Open", "Table=1", "Stage=Final", "Round=1"});
  game->FSectionList.GetSectionItems(1)->Insert(0, "Competition=x");
  add(1, {"ROOM=Open", "Stage=Final", "Table=1", "Round=1"});
  add(2, {"Stage=Semi", "Table=1", "room=Open", "Stage=Final", "Round=1", "Round=2"});
  const std::vector<std::string> lines = Write(*game, 2);
  const auto count = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("[Room \"##Open\"]"), 1) << Joined(lines);
  EXPECT_EQ(count("[Table \"##1\"]"), 1) << Joined(lines);
  EXPECT_EQ(count("[Round \"##1\"]"), 1) << Joined(lines);
  EXPECT_EQ(count("[Stage \"##Final\"]"), 0) << "the third game's first Stage line differs\n" << Joined(lines);
  EXPECT_EQ(count("[Event \"##Club Pairs\"]"), 1) << Joined(lines);
}

TEST_F(Writer, MandatoryNamesAreExactTheirLookupsAreNot) {
  // Five lines before the blank one, which only then ends the first game.
  auto game = Load("[event \"Club\"]\n[Site \"S\"]\n[Date \"D\"]\n[Board \"1\"]\n[Deal \"" + kDeal1 +
                   "\"]\n\n" +
                   "[Event \"Other\"]\n[Board \"2\"]\n[Deal \"" + kDeal2 + "\"]\n");
  const std::vector<std::string> lines = Write(*game, 2);
  EXPECT_EQ(lines[1], "[Event \"Club\"]");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[event \"Club\"]"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Event \"Other\"]"), 1);
}

TEST_F(Writer, EveryLineOfANameWritesTheValueItsLookupGives) {
  // The reader never stores a name twice, but a caller may add lines: each
  // line of a name, in any letter case, takes the first one's value, also
  // when that first line ("NAGs") is one the writer leaves out.
  // A mandatory tag spelled otherwise is such a line too. The other tags
  // come in the order of their lines sorted letter case aside.
  auto game = Load(Game("1", kDeal1));
  for (const char* line : {"Roomy=x", "Room=Open", "ROOM=Closed", "nags=2", "NAGs=1", "EVENT=Zed", "Event=Club"}) {
    game->DealList.Add(line);
  }
  const std::vector<std::string> lines = Write(*game, 0);
  const struct {
    const char* line;
    int count;
  } expected[] = {{"[ROOM \"Closed\"]", 1}, {"[Room \"Closed\"]", 1}, {"[Room \"Open\"]", 0},
                  {"[Roomy \"x\"]", 1},     {"[nags \"1\"]", 1},     {"[nags \"2\"]", 0},
                  {"[Event \"Club\"]", 1},   {"[EVENT \"Club\"]", 1},  {"[EVENT \"Zed\"]", 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), e.line), e.count) << e.line << "\n" << Joined(lines);
  }
  const auto at = [&lines](const char* line) { return std::find(lines.begin(), lines.end(), line); };
  EXPECT_TRUE(at("[EVENT \"Club\"]") < at("[nags \"1\"]") && at("[nags \"1\"]") < at("[ROOM \"Closed\"]") &&
              at("[ROOM \"Closed\"]") < at("[Room \"Closed\"]") && at("[Room \"Closed\"]") < at("[Roomy \"x\"]"))
      << Joined(lines);
}

TEST_F(Writer, CommentsAsTheReaderStoredThem) {
  auto game = Load("% made by hand\n{ before the game }\n[Event \"E\"]\n[Site \"S\"] { same line }\n"
                   "; a note on the site\n[Board \"1\"]\n{ two\nlines }\n[Deal \"" + kDeal1 + "\"]\n");
  const std::vector<std::string> lines = Write(*game, 2);
  EXPECT_EQ(Joined({lines.begin(), lines.begin() + 12}),
            Joined({"%KVL 7.78 ", "% made by hand", "{ before the game }", "[Event \"E\"]",
                    "[Site \"S\"]", "{ same line }", "{", "; a note on the site", "}",
                    "[Date \"?\"]", "[Board \"1\"]", "{ two"}));
  EXPECT_EQ(lines[12], "lines }");
}

TEST_F(Writer, CommentBlocks) {
  struct Case {
    std::vector<std::string> items;
    std::vector<std::string> lines;
  } cases[] = {
      {{"% one", "{ two }"}, {"[Event \"E\"]", "% one", "{ two }"}},
      {{"; semi"}, {"[Event \"E\"]", "{", "; semi", "}"}},
      {{"; a", "; b"}, {"[Event \"E\"]", "{", "; a", "; b", "}"}},
      {{"{ multi", "line }"}, {"[Event \"E\"]", "{ multi", "line }"}},
      {{"/ same line", "% next"}, {"[Event \"E\"] / same line", "% next"}},
      {{"%x", "; y", "{z}"}, {"[Event \"E\"]", "%x", "{", "; y", "{z}"}},
      {{"; a", "}"}, {"[Event \"E\"]", "{", "; a", "}"}},
      {{""}, {"[Event \"E\"]", "{", ""}},
  };
  for (const auto& c : cases) {
    auto game = Empty();
    game->DealList = {"_EVENT=" + JoinCommaText(c.items)};
    TPBNWriter writer(*game);
    writer.AddLine("[Event \"E\"]");
    writer.WriteComments(game->DealList.Values("_EVENT"));
    EXPECT_EQ(Joined(writer.PendingLines()), Joined(c.lines)) << "case " << JoinCommaText(c.items);
  }
}

TEST_F(Writer, ACommentOnTheLineThatEndsAGameStaysThereAcrossGames) {
  // The writer hands a game's lines on once it is written; the blank line
  // that ends it must still be open to the next game's first comment.
  auto game = Load(Game("1", kDeal1) + Game("2", kDeal2));
  game->WriteString("000001", "_Header", JoinCommaText({"/ after the first game"}));
  const std::vector<std::string> lines = Write(*game, 2);
  const auto joined = std::find(lines.begin(), lines.end(), " / after the first game");
  ASSERT_NE(joined, lines.end()) << Joined(lines);
  EXPECT_EQ(*(joined + 1), "[Board \"2\"]") << Joined(lines);
}

TEST_F(Writer, AFileWithoutGamesHoldsTheHeaderLineOnly) {
  auto game = Load("% nothing but a comment\n");
  WritePBNFile(*game, dir_ / "out.pbn", 2);
  EXPECT_EQ(ReadBytes(dir_ / "out.pbn"), "%KVL 7.78 \r\n");
}

TEST_F(Writer, PlayerNameOfTheHeaderLine) {
  auto game = Load("%KVL 7.78 Kim Lee\n" + Game("1", kDeal1));
  EXPECT_EQ(Write(*game, 2)[0], "%KVL 7.78 Kim Lee");
}

TEST_F(Writer, WritingTwiceGivesTheSameFile) {
  // A file of single tables: no game is current when the writer starts, and
  // restoring "no game" must not leave anything behind in the store.
  // The games carry their right score, so parsing them writes nothing new.
  const std::string score = "[Score \"NS 420\"]\n";
  auto game = Load(Game("1", kDeal1, score) + Game("2", kDeal2, score));
  const int sections = game->SectionNames().Count();
  const std::vector<std::string> first = Write(*game, 2);
  EXPECT_EQ(Joined(Write(*game, 2)), Joined(first));
  EXPECT_EQ(game->SectionNames().Count(), sections);
}

TEST_F(Writer, AnUnwritableTargetThrowsAndLeavesNothing) {
  auto game = Load(Game("1", kDeal1));
  EXPECT_THROW(WritePBNFile(*game, dir_ / "missing" / "out.pbn", 2), EFileError);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace bridge
