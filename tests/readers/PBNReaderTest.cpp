// The PBN scanner: tags, comments, games and read errors.
#include "PBNReaderFixture.h"

namespace bridge {
namespace {

struct KeyCase {
  const char* input;
  const char* key;
  const char* line;  // the stored line, or "<absent>"
};

TEST_F(PbnReaderTest, TagsAndComments) {
  const KeyCase cases[] = {
      {"[Event \"Club night\"]\n[Board \"1\"]", "Event", "Event=Club night"},
      // Escapes are kept as written.
      {"[Event \"a \\\"b\\\"\"]\n[Board \"1\"]", "Event", "Event=a \\\"b\\\""},
      {"[Site \"\"]\n[Board \"1\"]", "Site", "Site"},
      {"[EVENT \"x\"]\n[Board \"1\"]", "Event", "Event=x"},
      {"[HOMETEAM \"Aces\"]\n[Board \"1\"]", "HomeTeam", "Hometeam=Aces"},
      {"[HomeTeam \"Aces\"]\n[Board \"1\"]", "HomeTeam", "HomeTeam=Aces"},
      {"[OPTIMUMSCORE \"NS 420\"]\n[Board \"1\"]", "OptimumScore", "OptimumScore=NS 420"},
      {"[SCOREIMP \"NS 3\"]\n[SCOREMP \"55\"]", "ScoreIMP", "ScoreIMP=NS 3"},
      {"[SCOREIMP \"NS 3\"]\n[SCOREMP \"55\"]", "ScoreMP", "ScoreMP=55"},
      {"[Room \"o\"]\n[Table \"c\"]", "Room", "Room=Open"},
      {"[Room \"o\"]\n[Table \"c\"]", "Table", "Table=Closed"},
      {"[ROOM \"o\"]\n[Board \"1\"]", "Room", "Room=o"},
      {"[Room \"open\"]\n[Board \"1\"]", "Room", "Room=open"},
      {"\t  [Event \"x\"]\n[Board \"1\"]", "Event", "Event=x"},
      {"\xC2\xA0[Event \"x\"]\n[Board \"1\"]", "Event", "Event=x"},
      {"[Event \"x\"] [Site \"y\"]\n[Board \"1\"]", "Site", "Site=y"},
      // Comments go under the tag read last before them.
      {"% made by hand\n[Event \"x\"]", "_HEADER", "_HEADER=\"% made by hand\""},
      {"[Event \"x\"] {a comment}\n[Board \"1\"]", "_Event", "_Event=\"{a comment}\""},
      {"[Event \"x\"]\n; c1\n{c2}\n[Site \"y\"]", "_Event", "_Event=\"; c1\",{c2}"},
      {"[Event \"x\"]\n{first\n\nsecond} [Site \"y\"]", "_Event", "_Event={first,\" \",second}"},
      {"[Event \"x\"]\n{first\nsecond} [Site \"y\"]", "Site", "Site=y"},
      {"[Event \"x\"]\n[Site \"y\"] % end", "_Site", "_Site=\"% end\""},
      // A tag whose "]" is on a later line is read as one tag.
      {"[Event \"long\nname\"]\n[Board \"1\"]", "Event", "Event=long name"},
      {"[Event \"long\nname\"] [Site \"y\"]\n[Board \"1\"]", "Site", "Site=y"},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    EXPECT_EQ(Line("000000", c.key), c.line) << "case " << c.input;
    EXPECT_TRUE(messages.empty()) << "case " << c.input << "\n" << messages.front();
  }
}

TEST_F(PbnReaderTest, InheritedAndStickyValues) {
  Read(
      "[Board \"1\"]\n[Site \"#\"]\n[Scoring \"##IMP\"]\n[Event \"##\"]\n[Dealer \"N\"]\n\n"
      "[Site \"Oslo\"]\n[Board \"2\"]\n\n"
      "[Site \"#\"]\n[Scoring \"\"]\n[Board \"3\"]\n\n"
      "[Scoring \"MP\"]\n[Board \"4\"]\n");
  EXPECT_EQ(Dump(),
            "[000000]\nBoard=1\nSite\nScoring=IMP\nEvent=##\nDealer=N\n"
            "[000001]\nScoring=IMP\nSite=Oslo\nBoard=2\n"
            "[000002]\nScoring=IMP\nSite=Oslo\nBoard=3\n"
            "[000003]\nScoring=MP\nBoard=4\n");
}

// "#" takes the value the tag had last, whatever the letter case of either
// name and the order the games give their tags in; an empty value forgets it.
TEST_F(PbnReaderTest, RepeatedValuesFollowTheLastValueGiven) {
  Read(
      "[SITE \"Oslo\"]\n[Room \"Open\"]\n[Event \"Cup\"]\n[Board \"1\"]\n\n"
      "[Event \"#\"]\n[room \"#\"]\n[Site \"#\"]\n[Board \"2\"]\n\n"
      "[Site \"\"]\n[Event \"Final\"]\n[Board \"3\"]\n\n"
      "[Site \"#\"]\n[Event \"#\"]\n[Room \"#\"]\n[Board \"4\"]\n");
  EXPECT_EQ(Dump(),
            "[000000]\nSite=Oslo\nRoom=Open\nEvent=Cup\nBoard=1\n"
            "[000001]\nEvent=Cup\nroom=Open\nSite=Oslo\nBoard=2\n"
            "[000002]\nSite\nEvent=Final\nBoard=3\n"
            "[000003]\nSite\nEvent=Final\nRoom=Open\nBoard=4\n");
}

// The last value of a name is found however the names before it ran: the
// same name twice in a row (a game's notes), the first name of a game
// again, names left out or given out of their order, in any letter case.
TEST_F(PbnReaderTest, RepeatedValuesWhateverTheOrderOfNames) {
  struct {
    const char* input;
    const char* dump;  // of the last game
  } const cases[] = {
      {"[Site \"a\"]\n[SITE \"b\"]\n[Event \"e\"]\n\n[site \"#\"]\n[Event \"#\"]",
       "[000001]\nsite=b\nEvent=e\n"},
      {"[Event \"e\"]\n[Site \"s\"]\n[Date \"d\"]\n\n[Date \"#\"]\n[Date \"x\"]\n[Event \"#\"]\n\n"
       "[Event \"#\"]\n[Date \"#\"]\n[Site \"#\"]",
       "[000002]\nEvent=e\nDate=x\nSite=s\n"},
      {"[Event \"e\"]\n[Site \"s\"]\n\n[Site \"t\"]\n\n[EVENT \"#\"]\n[Site \"#\"]",
       "[000002]\nEvent=e\nSite=t\n"},
      // A note repeated is read again as written, its alert mark and all.
      {"[Note \"2:(alert) x \"]\n\n[Note \"#\"]\n[Room \"o\"]\n\n[Note \"#\"]\n[Room \"#\"]",
       "[000002]\nNote02=x\nRoom=Open\n"},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    const std::string dump = Dump();
    EXPECT_EQ(dump.substr(dump.rfind("[0")), c.dump) << "case " << c.input;
  }
}

// A name is what it is in any letter case: a deal tag refuses "#", a
// section tag opens its section, a second Deal opens the next game. Names
// of the same length as those (Date, Site) are plain tags.
TEST_F(PbnReaderTest, TagNamesActInAnyLetterCase) {
  struct {
    const char* input;
    const char* dump;
    std::size_t problems;
  } const cases[] = {
      {"[Board \"1\"]\n[dEAL \"#\"]", "[000000]\nBoard=1\n", 1},
      {"[Board \"1\"]\n[AUCTION \"N\"]\n1S Pass Pass Pass\n",
       "[000000]\nBoard=1\nAuction=N,1S,Pass,Pass,Pass\n", 0},
      {"[deal \"x\"]\n[DEAL \"y\"]", "[000000]\ndeal=x\n[000001]\nDeal=y\n", 0},
      {"[Date \"d\"]\n[Site \"s\"]\n\n[DATE \"#\"]\n[sITE \"#\"]",
       "[000000]\nDate=d\nSite=s\n[000001]\nDate=d\nsITE=s\n", 0},
      // ... but a value is read or rewritten only under the name as spelled.
      {"[Board \"1\"]\n[ROOM \"o\"]\n[Table \"c\"]\n[NOTE \"1:x\"]\n[Note \"2:y\"]",
       "[000000]\nBoard=1\nRoom=o\nTable=Closed\nNote=1:x\nNote02=y\n", 0},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    EXPECT_EQ(Dump(), c.dump) << "case " << c.input;
    EXPECT_EQ(problems.size(), c.problems) << "case " << c.input;
  }
}

TEST_F(PbnReaderTest, CoreTagsAreNotInherited) {
  Read(std::string(kHeader) + "[Dealer \"N\"]\n[Board \"1\"]\n\n[Dealer \"\"]\n[Board \"2\"]\n");
  EXPECT_EQ(Line("000001", "Dealer"), "Dealer");
}

// A blank line ends a game wherever it stands; a stretch without a tag
// (comments, further blank lines) begins no game and takes no number.
TEST_F(PbnReaderTest, GameSeparation) {
  struct {
    const char* input;
    const char* dump;
  } const cases[] = {
      {"% header\n\n[Event \"a\"]\n[Board \"1\"]", "[000000]\n_HEADER=\"% header\"\nEvent=a\nBoard=1\n"},
      {"[Event \"a\"]\n[Board \"1\"]\n[Site \"x\"]\n\n[Dealer \"N\"]\n\n[Board \"2\"]",
       "[000000]\nEvent=a\nBoard=1\nSite=x\n[000001]\nDealer=N\n[000002]\nBoard=2\n"},
      {"[Event \"a\"]\n[Board \"1\"]\n[Site \"x\"]\n[Dealer \"N\"]\n[Deal \"?\"]\n\n\n[Board \"2\"]",
       "[000000]\nEvent=a\nBoard=1\nSite=x\nDealer=N\nDeal=?\n[000001]\nBoard=2\n"},
      {"[Scoring \"##MP\"]\n[Board \"1\"]\n[Site \"x\"]\n[Dealer \"N\"]\n[Deal \"?\"]\n\n\n[Board \"2\"]\n\n",
       "[000000]\nScoring=MP\nBoard=1\nSite=x\nDealer=N\nDeal=?\n[000001]\nScoring=MP\nBoard=2\n"},
      {"[Event \"a\"]\n  \n\t\n[Board \"1\"]", "[000000]\nEvent=a\nBoard=1\n"},
      {"[Board \"1\"]\n\n{between}\n\n; more\n\n[Board \"2\"]\n\n% trailing\n",
       "[000000]\nBoard=1\n[000001]\n_HEADER={between},\"; more\"\nBoard=2\n"},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    EXPECT_EQ(Dump(), c.dump) << "case " << c.input;
    EXPECT_TRUE(messages.empty()) << "case " << c.input;
  }
}

TEST_F(PbnReaderTest, NumbersContinueAfterSectionsAlreadyHeld) {
  store.Section = "000000";
  store.WriteINI("Board", "1");
  store.Section = "000001";
  store.WriteINI("Board", "2");
  Read("[Board \"3\"]\n[Event \"e\"]\n");
  EXPECT_EQ(Line("000002", "Board"), "Board=3");
  EXPECT_EQ(store.Section, "000002");
}

TEST_F(PbnReaderTest, OneLineGoesToTheCurrentSection) {
  store.Section = "000007";
  Read("[Event \"a\"]");
  EXPECT_EQ(Dump(), "[000007]\nEvent=a\n");
}

// A name given again in one game replaces the first line the store finds
// for it, however the reader learned that a name is new to its section.
TEST_F(PbnReaderTest, ANameGivenAgainReplacesItsLine) {
  std::string manyNames;
  for (int i = 0; i < 200; ++i) manyNames += "[T" + std::to_string(i) + " \"v\"]\n";
  struct {
    const char* taken;  // the line of a section "000001" held before reading
    std::string input;
    std::string dump;
  } const cases[] = {
      {"", "[Site \"a\"]\n[site \"b\"]\n[Event \"e\"]", "[000000]\nsite=b\nEvent=e\n"},
      {"", "[a=b \"x\"]\n[a \"y\"]\n[a=b \"z\"]", "[000000]\na=y\na=b=z\n"},
      {"", "[Foo \"\"]\n[Foo \"v\"]\n[Foo \"w\"]", "[000000]\nFoo\nFoo=w\n"},
      // A file tacked on after a dropped board meets a section number in use.
      {"Event=old", "[Event \"new\"]\n[Site \"s\"]", "[000001]\nEvent=new\nSite=s\n"},
  };
  for (const auto& c : cases) {
    Reset();
    if (*c.taken) store.FSectionList.GetSectionItems(store.FSectionList.AddSection("000001"))->Add(c.taken);
    Read(c.input);
    EXPECT_EQ(Dump(), c.dump) << "case " << c.input;
  }
  // Past the first size of the reader's table of names.
  Reset();
  Read(manyNames + "[T0 \"again\"]\n[T199 \"last\"]");
  TStringList lines;
  store.ReadSectionValues("000000", lines);
  ASSERT_EQ(lines.Count(), 200);
  EXPECT_EQ(lines[0], "T0=again");
  EXPECT_EQ(lines[199], "T199=last");
}

// Each bad line is one problem: the board being read, the line's number, the
// program's text and the line itself (after its leading blanks).
TEST_F(PbnReaderTest, ReadErrors) {
  struct {
    const char* line;
    const char* text;  // nullptr: no problem
    const char* offending;
  } const cases[] = {
      {"[Event Club]", "No space after tag ", "[Event Club]"},
      {"[Event\"Club\" ]", "No space after tag ", "[Event\"Club\" ]"},
      {"[Event]", "Unknown line format ", "[Event]"},
      {"[ Event \"x\"]", "Illegal key", "[ Event \"x\"]"},
      {"[Deal \"#\"]", " Can not use # feature", "[Deal \"#\"]"},
      {"  hello there", "Unknown line format ", "hello there"},
      {"*", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    Reset();
    Read(std::string("[Board \"7\"]\n") + c.line + "\n[Room \"c\"]");
    ASSERT_EQ(problems.size(), c.text ? 1u : 0u) << "case " << c.line;
    if (c.text) {
      const Problem& p = problems[0];
      EXPECT_EQ(p.board, "7") << "case " << c.line;
      EXPECT_EQ(p.line, 2) << "case " << c.line;
      EXPECT_EQ(p.text, c.text) << "case " << c.line;
      EXPECT_EQ(p.offending, c.offending) << "case " << c.line;
      EXPECT_EQ(messages[0].find('\r'), std::string::npos) << "case " << c.line;
    }
    // The rest of a bad line is skipped; the next line is read.
    EXPECT_EQ(Line("000000", "Site"), "<absent>") << "case " << c.line;
    EXPECT_EQ(Line("000000", "Room"), "Room=Closed") << "case " << c.line;
  }
}

// A tag's name ends at its first blank, its value begins after its first
// quote and the tag ends at its first "]", wherever each stands: within the
// first sixteen bytes after the "[" or past them, in a short line or a long
// one, before the "]" or after it.
TEST_F(PbnReaderTest, TagMarksWhereverTheyStand) {
  struct {
    const char* line;
    const char* stored;  // the line after Board's
    std::size_t problems;
  } const cases[] = {
      {"[Abcdefghijklmno \"v\"]", "Abcdefghijklmno=v", 0},
      {"[Abcdefghijklmnop \"v\"]", "Abcdefghijklmnop=v", 0},
      {"[Abcdefghijklmnopqrstuvwxyzabcdefgh \"v\"]", "Abcdefghijklmnopqrstuvwxyzabcdefgh=v", 0},
      {"[Event \"a long value with ] inside\"]", "Event=a long value with", 1},
      {"[Ev]x \"y\"", "Ev]x", 1},
      {"[Abcdefghijklmnopq]r \"s\"", "Abcdefghijklmnopq]r", 1},
      {"[Abcdefghijklmnopqrs\"t\" x]", nullptr, 1},
      {"[Abcdefghijklmnopqrst \"v\nw\"]", "Abcdefghijklmnopqrst=v w", 0},
      {"[E \"\"]", "E", 0},
  };
  for (const auto& c : cases) {
    Reset();
    Read(std::string("[Board \"7\"]\n") + c.line);
    const std::string rest = c.stored ? std::string(c.stored) + "\n" : "";
    EXPECT_EQ(Dump(), "[000000]\nBoard=7\n" + rest) << "case " << c.line;
    EXPECT_EQ(problems.size(), c.problems) << "case " << c.line;
  }
}

// Nothing is held back: the front end decides how many of one kind it shows.
TEST_F(PbnReaderTest, EveryErrorIsReportedWithItsLine) {
  Read("one\ntwo\nthree\nfour\nfive\nsix\n");
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], "Unknown line format: one");
  EXPECT_EQ(problems[5].line, 6);
  EXPECT_EQ(problems[5].board, "");
}

// A tag line ends an open auction or play, which keeps what was read; a
// second Event, Board or Deal tag in one game begins the next game (files
// that put no blank line between games); a tag line that cuts into a tag
// whose "]" never came marks the game as damaged, and its deal-describing
// tags that follow are not trusted.
TEST_F(PbnReaderTest, TagLinesThatEndSectionsAndGames) {
  struct {
    std::string input;
    const char* dump;
  } const cases[] = {
      {std::string(kHeader) +
           "[Auction \"N\"]\n1H Pass\n[Contract \"1H\"]\n[Result \"7\"]\n\n[Contract \"2S\"]\n[Board \"2\"]",
       "[000000]\n_HEADER=%1,%2,%3,%4,%5\nAuction=N,1H,Pass\nContract=1H\nResult=7\n"
       "[000001]\nContract=2S\nBoard=2\n"},
      {"[Event \"a\"]\n[Board \"1\"]\n[Play \"W\"]\nHK\n[Event \"b\"]\n[Board \"2\"]\n{c}\n[Deal \"x\"]\n"
       "[Deal \"y\"]",
       "[000000]\nEvent=a\nBoard=1\nPlay=W,HK,*\n[000001]\nEvent=b\nBoard=2\n_Board={c}\nDeal=x\n"
       "[000002]\nDeal=y\n"},
      // A second Board tag that opens no deal only renumbers the game.
      {"[Board \"1\"]\n[Deal \"x\"]\n[Board \"7\"]\n\n[Board \"2\"]\n[Event \"e\"] [Board \"3\"]\n[Deal \"y\"]",
       "[000000]\nBoard=7\nDeal=x\n[000001]\nBoard=2\nEvent=e\n[000002]\nBoard=3\nDeal=y\n"},
      {"[Board \"1\"]\n[Event \"long\n[Deal \"x\"]\n[Contract \"2S\"]\n[Room \"c\"]",
       "[000000]\nBoard=1\nDeclarer=?\nEvent=long [Deal \"x\nRoom=Closed\n"},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    EXPECT_EQ(Dump(), c.dump) << "case " << c.input;
  }
}

TEST_F(PbnReaderTest, CommentOnTheSectionTagLineDoesNotDamage) {
  Read(
      "[Auction \"N\"] {after the tag}\n1H Pass Pass Pass\n"
      "[Play \"E\"] ; lead\nS2 S3 S4 S5\n*\n[Contract \"1H\"]");
  EXPECT_EQ(Dump(),
            "[000000]\nAuction=N,1H,Pass,Pass,Pass\n_Auction=\"{after the tag}\"\n"
            "Play=E,S2,S3,S4,S5,*\n_Play=\"; lead\"\nContract=1H\n");
}

TEST_F(PbnReaderTest, NAGsOfEachGame) {
  Read(std::string(kHeader) + "[Auction \"N\"]\n1H! Pass Pass Pass\n\n[Auction \"S\"]\n1S?? Pass 2S!! Pass\nPass Pass");
  EXPECT_EQ(Line("000000", "NAGs"), "NAGs=01");
  EXPECT_EQ(Line("000001", "NAGs"), "NAGs=03,04");
}

}  // namespace
}  // namespace bridge
