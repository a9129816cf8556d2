// Parsing one board: hands, dealer, the DealList rewrites that reach the
// written file, the play grid, figures and notes.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Corpus.h"
#include "ParseFields.h"
#include "ParsedBoard.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"

namespace bridge::testing {
namespace {

constexpr int Bits(std::initializer_list<int> ranks) {
  int mask = 0;
  for (int r : ranks) mask |= 1 << r;
  return mask;
}

int Mask(const TBridgeINI& ini, handtype seat, int suit) {
  return ini.trHandBit[static_cast<std::size_t>(Ord(seat) * 4 + suit)];
}

using HandParsingTest = ParsedBoardFixture;

TEST_F(HandParsingTest, DealFillsEveryHoldingAndTakesTheDealerTag) {
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Dealer", "S"}});
  EXPECT_EQ(ini.Dealer, handtype::South);
  EXPECT_EQ(Mask(ini, handtype::North, 3), Bits({11, 12, 13, 14}));
  EXPECT_EQ(Mask(ini, handtype::West, 3), Bits({2}));
  EXPECT_EQ(Mask(ini, handtype::East, 0), Bits({5, 6, 11}));
  int cards = 0;
  for (int mask : ini.trHandBit) cards += __builtin_popcount(static_cast<unsigned>(mask));
  EXPECT_EQ(cards, 52);
  EXPECT_TRUE(ini.ErrorList.Empty());
}

TEST_F(HandParsingTest, DealerThatIsNoSeatLetterIsTheDealsFirstSeat) {
  TBridgeINI& ini = Parse({{"Deal", kDealE}, {"Dealer", "North"}});
  EXPECT_EQ(ini.Dealer, handtype::East);
  EXPECT_EQ(ini.trDealer, "E");
  EXPECT_EQ(Mask(ini, handtype::East, 3), Bits({11, 12, 13, 14}));
}

// A bad deal is reported with the board and leaves the hands and the dealer
// of the game read before it.
TEST_F(HandParsingTest, BadDealIsReportedAndLeavesTheHandsAlone) {
  const auto with = [](std::size_t pos, char c) {
    std::string deal = kDealN;
    deal[pos] = c;
    return deal;
  };
  const std::string start = " :Deal does not start with N,E,S, or  W";
  const std::string illegal = " :Illegal card in deal";
  const struct {
    std::string deal;
    std::string message;
  } cases[] = {
      {with(0, 'n'), start},
      {kDealN.substr(0, 68), " :52 cards not dealt"},
      {with(17, '-'), illegal},  // a void written as "-"
      {with(17, 'x'), illegal},  // a small card
      {with(17, '1'), illegal},  // half of "10"
      {with(17, '*'), illegal},
      {with(2, 'a'), illegal},   // lower case
      {with(17, '3'), illegal},  // clubs 433: a rank twice in one suit
      {with(6, ' '), illegal},   // a blank for a dot: five hands
      {with(18, '.'), illegal},  // a dot for a blank: three hands
      {with(1, 'A'), illegal},   // a card before the first hand
  };
  for (const auto& c : cases) {
    TBridgeINI& ini = Load({{{"Deal", kDealN}, {"Dealer", "W"}},
                            {{"Deal", c.deal}, {"Dealer", "E"}, {"Board", "7"}}});
    ini.ReadGame("000000", true);
    const auto hands = ini.trHandBit;
    ini.ReadGame("000001", true);
    ASSERT_EQ(ini.ErrorList.Count(), 1) << "case " << c.deal;
    EXPECT_EQ(ini.ErrorList[0], "none.pbn Board 7" + c.message + " : " + c.deal)
        << "case " << c.deal;
    EXPECT_EQ(ini.trHandBit, hands) << "case " << c.deal;
    EXPECT_EQ(ini.Dealer, handtype::West) << "case " << c.deal;
  }
}

// The deal index finds a deal's tables letter case aside, but a parse may
// take the cards the index walked only for the deal spelt as they were.
TEST_F(HandParsingTest, DealInSmallLettersIsReportedBesideTheSameDealInCapitals) {
  const std::string lowerCase = "N:akqj.t98" + kDealN.substr(10);
  TBridgeINI& ini = Load({{{"Deal", kDealN}, {"Board", "1"}}, {{"Deal", lowerCase}, {"Board", "2"}}});
  ini.ReadGame("000000", true);
  const auto hands = ini.trHandBit;
  ini.ReadGame("000001", true);
  ASSERT_EQ(ini.ErrorList.Count(), 1);
  EXPECT_EQ(ini.ErrorList[0], "none.pbn Board 2 :Illegal card in deal : " + lowerCase);
  EXPECT_EQ(ini.trHandBit, hands);
}

TEST_F(HandParsingTest, ContractFormsAndPassedOutBoards) {
  const struct {
    std::string contract, stored, declarer, result, score, storeScore;
  } cases[] = {
      {"3N", "3NT", "S", "9", "NS 1", "NS 400"},
      {"3NT", "3NT", "S", "9", "NS 1", "NS 400"},
      {"3NX", "3NTX", "S", "9", "NS 1", "NS 550"},
      {"3NXX", "3NTXX", "S", "9", "NS 1", "NS 800"},
      {"3NTxX", "3NTxX", "S", "9", "NS 1", "NS 800"},  // doublings in either case
      {"P", "P", "S", "9", "NS 1", "NS 0"},  // one letter is left as it is
      {"PASS", "Pass", "<none>", "<none>", "0", "NS 0"},
  };
  for (const auto& c : cases) {
    TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Declarer", "S"}, {"Contract", c.contract},
                             {"Result", "9"}, {"Score", "NS 1"}});
    const auto value = [&](const char* key) {
      return ini.DealList.IndexOfName(key) < 0 ? std::string("<none>") : ini.DealList.Values(key);
    };
    EXPECT_EQ(value("Contract"), c.stored) << "case " << c.contract;
    EXPECT_EQ(value("Declarer"), c.declarer) << "case " << c.contract;
    EXPECT_EQ(value("Result"), c.result) << "case " << c.contract;
    EXPECT_EQ(value("Score"), c.score) << "case " << c.contract;
    // The recomputed score goes to the store, not to the parsed copy.
    EXPECT_EQ(Stored("Score"), c.storeScore) << "case " << c.contract;
  }
}

TEST_F(HandParsingTest, AuctionIsNormalisedAndNamesAMissingDeclarer) {
  const struct {
    std::string auction, declarer, stored, storedDeclarer;
    handtype seat;
  } cases[] = {
      {"N,1S,P,4S,P,P,P", "?", "N,1S,Pass,4S,Pass,Pass,Pass", "N", handtype::North},
      {"E,Pass,1NT,Pass,3NT,Pass,Pass,Pass", "", "E,Pass,1NT,Pass,3NT,Pass,Pass,Pass", "S",
       handtype::South},
      {"N,1S,D,*", "W", "N,1S,X,", "W", handtype::West},  // "*" leaves an empty call
      // Quoted calls are read unquoted, and quoted again only when they must be.
      {"N,\"D x\",\"P\",,1H", "W", "N,\"X x\",Pass,,1H", "W", handtype::West},
      // Calls as the readers store them stay as they are; one call to
      // rewrite anywhere, or a blank, makes the whole auction read anew.
      {"N,1S,Pass,4S=1=,X,XX,Pass,Pass,Pass", "N", "N,1S,Pass,4S=1=,X,XX,Pass,Pass,Pass", "N",
       handtype::North},
      {"N,1S,Pass,P", "N", "N,1S,Pass,Pass", "N", handtype::North},
      {"P,1S,Dbl,PP", "N", "Pass,1S,Xbl,PP", "N", handtype::North},
      {"N,1S*,Pass", "N", "N,1S,Pass", "N", handtype::North},
      {"N, 1S,Pass", "N", "N,1S,Pass", "N", handtype::North},
      {",N,,1S,", "N", ",N,,1S,", "N", handtype::North},
  };
  for (const auto& c : cases) {
    TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Auction", c.auction}, {"Declarer", c.declarer}});
    EXPECT_EQ(ini.DealList.Values("Auction"), c.stored) << "case " << c.auction;
    EXPECT_EQ(ini.AuctionList.CommaText(), c.stored) << "case " << c.auction;
    EXPECT_EQ(ini.DealList.Values("Declarer"), c.storedDeclarer) << "case " << c.auction;
    EXPECT_EQ(ini.Declarer, c.seat) << "case " << c.auction;
  }
  // The line is written anew with the name's own spelling, as any rewrite.
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"AUCTION", "N,1S,Pass"}, {"Declarer", "N"}});
  EXPECT_EQ(ini.DealList[ini.DealList.IndexOfName("Auction")], "Auction=N,1S,Pass");
}

TEST_F(HandParsingTest, VulnerabilityIsWrittenByItsStandardName) {
  const struct {
    std::string given, stored;
  } cases[] = {{"Love", "None"}, {"n-s", "NS"}, {"E-W", "EW"}, {"Both", "All"}, {"", "None"}};
  for (const auto& c : cases) {
    TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Vulnerable", c.given}});
    EXPECT_EQ(ini.DealList.Values("Vulnerable"), c.stored) << "case " << c.given;
  }
}

TEST_F(HandParsingTest, PlayGridHoldsEachSeatsCardPerTrick) {
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Declarer", "S"}, {"Play", "W,D2,D3,DA,D4"}});
  const auto at = [&](int trick, handtype seat) {
    return ini.ActualPlays[static_cast<std::size_t>(trick)][static_cast<std::size_t>(Ord(seat))];
  };
  EXPECT_EQ(at(0, handtype::West), "D2");
  EXPECT_EQ(at(0, handtype::North), "D3");
  EXPECT_EQ(at(0, handtype::East), "DA");
  EXPECT_EQ(at(0, handtype::South), "D4");
  EXPECT_EQ(at(1, handtype::West), "-");

  TBridgeINI& none = Parse({{"Deal", kDealN}, {"Declarer", "E"}});
  for (const auto& trick : none.ActualPlays) {
    for (const std::string& card : trick) EXPECT_EQ(card, "-");
  }
}

TEST_F(HandParsingTest, ScoringFiguresAndNotes) {
  TBridgeINI& mp = Parse({{"Deal", kDealN}, {"Scoring", "MP"}, {"ScoreMP", "NS 7.5"}});
  EXPECT_DOUBLE_EQ(mp.NSMPs, 7.5);
  TBridgeINI& pct = Parse({{"Deal", kDealN}, {"Scoring", "MP"}, {"ScorePercentage", "EW 40"}});
  EXPECT_DOUBLE_EQ(pct.NSMPs, 60);
  TBridgeINI& imp = Parse({{"Deal", kDealN}, {"Scoring", "P"}, {"ScoreIMP", "EW 3.5"}});
  EXPECT_EQ(imp.trScoring, "IMP");
  EXPECT_DOUBLE_EQ(imp.NSIMPs, -3.5);

  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Note01", "forcing"}, {"Note03", "transfer !h"},
                           {"_Auction", "\"@s good\""}, {"_Play", "plain"}});
  EXPECT_EQ(ini.trAlerts.CommaText(), "\"(1) forcing\",\"(3) transfer \\H\"");
  EXPECT_EQ(ini.DealList.Values("_Auction"), "\"\\S good\"");
  EXPECT_EQ(ini.DealList.Values("_Play"), "plain");
}

TEST_F(HandParsingTest, PlayerSitsAndContractFromBids) {
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"North", "Ann"}, {"South", "bob"}});
  EXPECT_EQ(ini.PlayerSits("BOB"), 2);
  EXPECT_EQ(ini.PlayerSits(""), 1);  // the first seat without a name
  EXPECT_EQ(ini.PlayerSits("zed"), 4);

  ini.Dealer = handtype::North;
  ini.AuctionList.SetCommaText("1H,Pass,2H,X,4H,X,Pass,Pass,Pass");
  EXPECT_EQ(ini.ContractFromBids(), "4H");
  EXPECT_EQ(ini.trDeclarer, "N");
  EXPECT_EQ(ini.trDoubled, 1);
}

// Each trick from declarer's left-hand opponent on; the winner (who leads
// the next trick) is marked with ">".
TEST_F(HandParsingTest, FillInPlayRecordLaysOutTheSharedPlay) {
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Declarer", "S"}});
  const int spade = 3;
  const std::uint8_t west = 3, north = 0, east = 1, south = 2;
  ini.PlayState.PlayedCards[0] = {(1 << 2) | spade, north};
  ini.PlayState.PlayedCards[1] = {(1 << 3) | spade, east};
  ini.PlayState.PlayedCards[2] = {(1 << 4) | spade, south};
  ini.PlayState.PlayedCards[3] = {(1 << 14) | spade, west};
  ini.PlayState.PlayedCards[4] = {0, west};
  ini.PlayState.PlayedCount = 4;
  ini.FillIN_PlayRecord();
  ASSERT_EQ(ini.trPlays.Count(), 52);
  EXPECT_EQ(ini.trPlays[0], "SA>");
  EXPECT_EQ(ini.trPlays[1], "S2");
  EXPECT_EQ(ini.trPlays[2], "S3");
  EXPECT_EQ(ini.trPlays[3], "S4");
  EXPECT_EQ(ini.trPlays[4], "..");
}

// What the writer reads after a parse: the game's lines as the parse
// rewrote them (DealList after a whole parse) and the complaints so far,
// beside what scoring sets and writes back.
std::string WrittenFields(TBridgeINI& ini, const std::string& section) {
  std::string out = ScoreFields(ini, section) + "|lines";
  for (const std::string* line : ini.LinesForWriting().Lines()) out += "|" + *line;
  out += "|complaints";
  for (const auto& line : ini.ErrorList) out += "|" + line.text;
  return out;
}

// Every section of two loads of the same games, parsed whole in one and for
// writing in the other, in the same order: what a parse leaves behind (the
// dealer of the game before, when a deal cannot be read) carries into the
// next one alike.
void ExpectWritingParseAsWhole(TBridgeINI& whole, TBridgeINI& writing, const std::string& what) {
  for (int s = 0; s < whole.SectionNames().Count(); ++s) {
    const std::string section = whole.SectionNames()[s];
    whole.ReadGame(section, false);
    whole.ParseHand(GameParse::Whole);
    writing.ReadGame(section, false);
    writing.ParseHand(GameParse::ForWriting);
    ASSERT_EQ(WrittenFields(writing, section), WrittenFields(whole, section)) << what << " section " << section;
  }
}

// Only the whole parse reads the players, but every parse names a later
// table without a room after its South player, and writes that room back.
TEST_F(HandParsingTest, EveryParseNamesALaterTableAfterItsSouthPlayer) {
  for (const GameParse parse : {GameParse::Whole, GameParse::ScoreOnly, GameParse::ForWriting}) {
    TBridgeINI& ini = Load({{{"Board", "1"}, {"Deal", kDealN}}, {{"Board", "1"}, {"Deal", kDealN}, {"South", "Ann"}}});
    ini.ReadGame("000001", false);
    ini.trLastTable = 1;
    ini.ParseHand(parse);
    const int kind = static_cast<int>(parse);
    EXPECT_EQ(ini.trRoom, "Ann") << "parse " << kind;
    EXPECT_EQ(Stored("Room", "000001"), "Ann") << "parse " << kind;
    if (parse != GameParse::ScoreOnly) {
      const GameLines& lines = ini.LinesForWriting();
      const int room = lines.IndexOfName("Room");
      ASSERT_GE(room, 0) << "parse " << kind;
      EXPECT_EQ(lines[room], "Room=Ann") << "parse " << kind;
    }
  }
}

TEST_F(HandParsingTest, ParseForWritingLeavesTheLinesOfTheWholeParse) {
  // Each part of the parse that rewrites a line or complains: the room of
  // later tables, vulnerability names, calls spelled "P", "D" and "*", a
  // declarer taken from the auction, "3N", a passed-out board, a score
  // without a result, a score the write-back corrects in the store (the
  // writer shows the file's own), suit symbols in comments, a deal that
  // cannot be read.
  const Tags deal{{"Board", "1"}, {"Dealer", "E"}, {"Vulnerable", "Both"}, {"Deal", kDealN}};
  const auto board = [&deal](const Tags& more) {
    Tags tags = deal;
    tags.insert(tags.end(), more.begin(), more.end());
    return tags;
  };
  const std::vector<Tags> boards{
      board({{"Room", "Open"}, {"Declarer", "?"}, {"Contract", "4S"}, {"Result", "10"},
             {"Auction", "E,1S,P,2S,D,4S,P,P,P"}, {"_Auction", "\"@s good\""}, {"Note01", "!h"}}),
      board({{"Contract", "4SX"}, {"Result", "9"}, {"Auction", "E,1S,P,*"}, {"_Play", "~d"}}),
      board({{"South", "Ann"}, {"Declarer", "N"}, {"Contract", "3N"}, {"Result", "9"}}),
      board({{"Contract", "PASS"}, {"Declarer", "S"}, {"Result", "7"}, {"Score", "NS 50"}}),
      board({{"Contract", "2H"}, {"Declarer", "W"}, {"Score", "EW 110"}, {"Play", "N,HA,H2,H3,H4"}}),
      board({{"Score", "NS 1"}, {"Contract", "3S"}, {"Declarer", "N"}, {"Result", "9"}}),
      {{"Board", "2"}, {"Deal", "N:AKQ.x"}, {"Dealer", "W"}, {"Contract", "1C"}, {"Declarer", ""},
       {"Auction", "W,1C,P,P,P"}, {"OptimumResultTable", "x"}},
  };
  Load(boards);
  const std::unique_ptr<TBridgeINI> whole = std::move(ini_);
  TBridgeINI& writing = Load(boards);
  ExpectWritingParseAsWhole(*whole, writing, "boards");
  ASSERT_EQ(writing.ErrorList.Count(), 1);

  for (const std::string extension : {".pbn", ".lin"}) {
    for (const std::filesystem::path& file : CorpusFiles(extension)) {
      TBridgeINI fromFile(file), forWriting(file);
      ExpectWritingParseAsWhole(fromFile, forWriting, file.string());
    }
  }
}

// A line the parse rewrites is the first of its name as DealList then
// stands, not where the walk found it once a line before it was taken out:
// the declarer of a passed-out board goes, and the contract's first line is
// then the one the walk found, not the one after it that already reads
// "Pass". A name in other letters is rewritten with the tag's own.
TEST_F(HandParsingTest, ParseForWritingRewritesTheFirstLineOfATagAsTheLinesStand) {
  TBridgeINI& ini = Load({{{"Board", "1"}, {"Deal", kDealN}, {"vulnerable", "none"}, {"Declarer", "S"},
                           {"Contract", "PASS"}}});
  ini.TBiggerINIFile::Section = "000000";
  ini.WritableSectionLines().Add("Contract=Pass");
  ini.ReadGame("000000", false);
  ini.ParseHand(GameParse::ForWriting);
  const std::span<const std::string* const> lines = ini.LinesForWriting().Lines();
  std::vector<std::string> texts;
  for (const std::string* line : lines) texts.push_back(*line);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Board=1", "Deal=" + kDealN, "Vulnerable=None", "Contract=Pass",
                                      "Contract=Pass", "Score=0"}));
}

}  // namespace
}  // namespace bridge::testing
