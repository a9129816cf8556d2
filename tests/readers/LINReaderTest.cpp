// The LIN reader: stream, board records, board end and vugraph match data.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ReaderStoreFixture.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "readers/LINReader.h"

namespace bridge {
namespace {

// South, West and North of a real single-hand record (dealer digit 3: North).
constexpr const char* kDeal = "md|3S49KH6D356KC245TQ,S268QAH29JQD4JC3J,STJH34578DQAC789K,|";
constexpr const char* kDealText =
    "N:JT.87543.AQ.K987 753.AKT.T9872.A6 K94.6.K653.QT542 AQ862.QJ92.J4.J3";

class LinReaderTest : public ReaderStoreTest {
 protected:
  // Each call clears the store, its section names, the collected messages and problems first, so
  // cases run in a loop never see an earlier board. The capture handle stays alive until the
  // function returns, so every problem reported by ParseLINLines is collected. The date is passed
  // through, and the reader writes it as the Date line.
  void Read(std::string_view text, const std::string& date = "2026.01.14") {
    store.Clear();
    store.Section.clear();
    messages.clear();
    problems.clear();
    TStringList lines;
    lines.SetText(text);
    const ScopedProblemHandler capture = Capture();
    ParseLINLines(lines, store, date);
  }


  // Joins the messages with a trailing bar after each one, so a single message "x" reads as "x|"
  // and no messages read as an empty string. The expected strings below rely on this form.
  std::string Messages() const {
    std::string all;
    for (const auto& m : messages) all += m + "|";
    return all;
  }
};

// Names with two-digit groups are read either as month-day-year or as year-month-day. A group
// whose month or day is impossible gives no date, but a later valid group is still used:
// "ab-13-05-20x-01-02-03" rejects month 13 and then takes 01-02-03 as 2003.01.02.
TEST(DateFromFileName, ReadsBothOrdersAndRejectsImpossibleDates) {
  const struct {
    const char* name;
    const char* date;
  } cases[] = {
      {"match 12-31-11.lin", "2011.12.31"},
      {"07-04-51", "1951.07.04"},
      {"x12-31-00.lin", "2000.12.31"},
      {"kemistry-boards-2026-01-14.lin", "2026.01.14"},
      {"2011-12-11.lin", "2011.12.11"},
      {"board-13-05-20.lin", ""},
      {"05-32-20.lin", ""},
      {"00-05-20.lin", ""},
      {"2026-13-01.lin", ""},
      {"ab-13-05-20x-01-02-03.lin", "2003.01.02"},
      {"3399598383.lin", ""},
      {"a-b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFromFileName(c.name), c.date) << "case " << c.name;
}

// Without a qx record, the single-hand record still forms section 000000. The pn names run South,
// West, North, East, so a is South and c is North. With West declaring 2S, North leads. In trick
// one West's SA wins, so West leads H2 in trick two and North follows with H3. The unplayed East
// and South slots print as "- ". The claim gives 8 tricks, which is 110 for EW and so NS -110.
TEST_F(LinReaderTest, SingleHandRecordWithoutBoardStart) {
  Read(std::string("pn|a,b,c,d|st||") + kDeal +
       "rh||ah|Board 8|sv|o|mb|p|mb|p|mb|p|mb|1S|mb|p|mb|2C!|an|drury \"x\" a\\b|mb|p|mb|2S|"
       "mb|p|mb|p|mb|p|pg||pc|SJ|pc|S3|pc|SK|pc|SA|pg||pc|H2|pc|h3|mc|8|pg||");
  EXPECT_EQ(Dump(), std::string("[000000]\nDealer=N\nDeal=") + kDealText +
                        "\nBoard=8\nVulnerable=None\nEvent=Bridge Base Online\nDate=2026.01.14\n"
                        "Room=Open\nScoring=IMP\nNorth=c\nEast=d\nSouth=a\nWest=b\n"
                        "Auction=N,Pass,Pass,Pass,1S,Pass,\"2C =1=\",Pass,2S,Pass,Pass,Pass\n"
                        "Note01=drury \\\"x\\\" a\\\\b\nContract=2S\nDeclarer=W\n"
                        "Play=N,SJ,S3,SK,SA,H3,\"- \",\"- \",H2,*\nResult=8\nScore=NS -110\n");
  EXPECT_EQ(Messages(), "");
}

// Five boards are played across both rooms. The closed-room board 1 has no calls, so its contract
// comes from the rs entry 4SE-1: nine tricks, one down, NS 50. Open board 2 takes 3NNXX= with NS
// vulnerable: 400 redoubled trick score, a 500 game bonus and 100 for making redoubled give NS
// 1000. The mp items give NS 5 for board 1 and NS -3 for board 2.
TEST_F(LinReaderTest, VugraphMatchInBothRooms) {
  Read(std::string("vg|Final,Segment 1,I,1,2,Lions,0,Tigers,3|\nrs|4SE-1,3NNXX=,P,P,P|\n") +
       "pw|s1,w1,n1,e1,,w2,n2,e2|mp|5,,,3|\n"
       "qx|o1|" +
       kDeal +
       "sv|o|mb|1SP2HPPP|pc|c7|pc|CA|pc|C2|pc|C3|mc|9|pg||\n"
       "qx|c1|" +
       kDeal +
       "sv|o|pg||\n"
       "qx|o2|" +
       kDeal +
       "sv|n|pg||\n"
       "qx|c2|st||pg||\n"
       "qx|O2|" +
       kDeal + "sv|b|mb|p|mb|p|mb|p|mb|p|pg||\n");
  const struct {
    const char* section;
    const char* line;
  } cases[] = {
      {"000000", "Event=Final"},
      {"000000", "Round=Segment 1"},
      {"000000", "Scoring=IMP"},
      {"000000", "HomeTeam=Lions"},
      {"000000", "VisitTeam=Tigers"},
      {"000000", "CarryOver=0,3"},
      {"000000", "Room=Open"},
      {"000000", "South=s1"},
      {"000000", "Auction=N,1S,Pass,2H,Pass,Pass,Pass"},
      {"000000", "Contract=2H"},
      {"000000", "Declarer=S"},
      {"000000", "Play=W,C7,CA,C2,C3,*"},
      {"000000", "Result=9"},
      {"000000", "Score=NS 140"},
      {"000000", "ScoreIMP=NS 5"},
      {"000001", "Room=Closed"},
      {"000001", "South=s1"},
      {"000001", "West=w2"},
      {"000001", "CarryOver"},
      {"000001", "HomeTeam=Lions"},
      {"000001", "Auction"},
      {"000001", "Contract=4S"},
      {"000001", "Declarer=E"},
      {"000001", "Result=9"},
      {"000001", "Score=NS 50"},
      {"000002", "Board=2"},
      {"000002", "Contract=3NTXX"},
      {"000002", "Declarer=N"},
      {"000002", "Result=9"},
      {"000002", "Score=NS 1000"},
      {"000002", "ScoreIMP=NS -3"},
      // The board without a deal left no section; the next one took its number.
      {"000003", "Room=Closed"},
      {"000003", "Contract=P"},
      {"000003", "Declarer=W"},
      {"000003", "Result=0"},
      {"000003", "Score=NS 0"},
      {"000003", "Vulnerable=All"},
  };
  // An entry without '=' expects the key to be missing, which Line reports as "<absent>".
  for (const auto& c : cases) {
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find('='));
    const std::string expected = line.find('=') == std::string::npos ? "<absent>" : line;
    EXPECT_EQ(Line(c.section, key), expected) << "case " << c.section << " " << c.line;
  }
  // Five qx boards leave four sections, because the one without a deal is skipped.
  EXPECT_EQ(store.FSectionList.Count(), 4);
  EXPECT_EQ(Messages(), "");
}

// An alert with no explanation becomes NAG 15, while an explained alert gets a numbered note. The
// note is quoted only when the call text contains a space. Three pass spellings in a row yield two
// calls. A bid string such as 1SP2HPPP is split into single calls. When East bids 1H and West
// raises to 2H, East names hearts first and so declares. A passed-out auction reports West as
// declarer.
TEST_F(LinReaderTest, CallsAlertsAndNotes) {
  const struct {
    const char* records;
    const char* auction;
    const char* extra;  // another expected line, or ""
  } cases[] = {
      {"mb|1N!|mb|p|mb|d|mb|r|", "Auction=N,\"1NT $15\",Pass,X,XX", "NAGs=15"},
      {"mb|1N!|an|strong|", "Auction=N,\"1NT =1=\"", "Note01=strong"},
      {"mb|1c|an|x|mb|2nt|an|y|", "Auction=N,1C=1=,2NT=2=", "Note02=y"},
      {"mb|pass|mb|-|mb|P|", "Auction=N,Pass,Pass", ""},
      {"mb|1SP2HPPP|", "Auction=N,1S,Pass,2H,Pass,Pass,Pass", ""},
      {"mb|2NPDPRPPP|", "Auction=N,2NT,Pass,X,Pass,XX,Pass,Pass,Pass", "Contract=2NTXX"},
      {"mb|1H|mb|d|mb|r|mb|p|mb|p|mb|p|", "Auction=N,1H,X,XX,Pass,Pass,Pass", "Contract=1HXX"},
      {"mb|p|mb|p|mb|p|mb|p|", "Auction=N,Pass,Pass,Pass,Pass", "Declarer=W"},
      {"mb|1C|mb|1H|mb|p|mb|2H|mb|p|mb|p|mb|p|", "Auction=N,1C,1H,Pass,2H,Pass,Pass,Pass",
       "Declarer=E"},
  };
  for (const auto& c : cases) {
    Read(std::string("qx|o1|") + kDeal + c.records);
    EXPECT_EQ(Line("000000", "Auction"), c.auction) << "case " << c.records;
    if (*c.extra != '\0') {
      const std::string extra = c.extra;
      EXPECT_EQ(Line("000000", extra.substr(0, extra.find('='))), extra) << "case " << c.records;
    }
  }
}

// Each case checks the deal text, or that the board is absent, and then either no messages or a
// message that starts with the given text. In the comma-free compact form, West, North and East
// hold the spades, hearts and diamonds, and South gets the thirteen clubs left over. A dealer
// digit of 7 is reported and falls back to South. Partial hands skip the whole board.
TEST_F(LinReaderTest, DealForms) {
  const struct {
    const char* record;
    const char* deal;  // "<absent>" when the board is left out
    const char* message;
  } cases[] = {
      {kDeal, kDealText, ""},
      // Compact form: the three hands after the dealer (South), dealer completed.
      {"md|1S23456789TJQKAHDCSHAKQJT98765432DCSHDAKQJT98765432C|",
       "S:...AKQJT98765432 AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432.", ""},
      {"md|3s49kh6d356kc245tq,S268QAH29JQD4JC3J,STJH34578DQAC789K|", kDealText, ""},
      {"md|3S49K*H6D356KC245TQ,S268QAH29JQD4JC3J,STJH34578DQAC789K,|", kDealText,
       "Characters that are no cards in deal: "},
      {"md|7S49KH6D356KC245TQ,S268QAH29JQD4JC3J,STJH34578DQAC789K,|",
       "S:K94.6.K653.QT542 AQ862.QJ92.J4.J3 JT.87543.AQ.K987 753.AKT.T9872.A6",
       "Bad dealer in deal: "},
      // Teaching records give partial hands.
      {"md|3SAK,SQJ,ST9,|", "<absent>", "Deal without 13 cards in every hand, board skipped: "},
      {"md|1SAKQ|", "<absent>", "Deal without 13 cards in every hand, board skipped: "},
      {"md||", "<absent>", "Deal without 13 cards in every hand, board skipped:|"},
  };
  for (const auto& c : cases) {
    Read(std::string("qx|o1|") + c.record + "mb|p|mb|p|mb|p|mb|p|");
    const std::string deal = c.deal;
    EXPECT_EQ(Line("000000", "Deal"), deal == "<absent>" ? deal : "Deal=" + deal)
        << "case " << c.record;
    if (*c.message == '\0') {
      EXPECT_EQ(Messages(), "") << "case " << c.record;
    } else {
      // rfind with position 0 only matches at the start, so this checks that the messages begin
      // with the expected text.
      EXPECT_EQ(Messages().rfind(c.message, 0), 0u) << "case " << c.record << ": " << Messages();
    }
  }
}

// The tricks come from the level plus six, adjusted by the result: 4SE-1 gives 10-1=9 and 2hwx+1
// gives 8+1=9. An entry that cannot be read, a result below zero such as 1CN-9 (7-9), or a
// contract with no result falls back to a passed-out board by West with 0 tricks.
TEST_F(LinReaderTest, ContractFromResultsWhenNoAuction) {
  const struct {
    const char* results;
    const char* contract;
    const char* declarer;
    const char* result;
  } cases[] = {
      {"4SE-1", "4S", "E", "9"}, {"3NNXX=", "3NTXX", "N", "9"}, {"2hwx+1", "2HX", "W", "9"},
      {"P", "P", "W", "0"},      {"", "P", "W", "0"},           {"9ZQ", "P", "W", "0"},
      {"1CN-9", "P", "W", "0"},  {"4SE", "P", "W", "0"},
  };
  for (const auto& c : cases) {
    // Cards played do not count when the result record decides.
    Read(std::string("rs|") + c.results + "|qx|o1|" + kDeal + "mb|p|pc|SA|pc|S2|");
    EXPECT_EQ(Line("000000", "Contract"), std::string("Contract=") + c.contract) << c.results;
    EXPECT_EQ(Line("000000", "Declarer"), std::string("Declarer=") + c.declarer) << c.results;
    EXPECT_EQ(Line("000000", "Result"), std::string("Result=") + c.result) << c.results;
  }
  // Board 2 looked up in a list of one entry.
  Read(std::string("rs|4SE=|qx|o2|") + kDeal);
  EXPECT_EQ(Line("000000", "Contract"), "Contract=P");
}

// Each case gives records, one expected line (or a key that must be absent) and the exact joined
// messages. A vg line with too few fields gives "." as the home team, and "M" selects MP scoring.
// The ninth player name is reported, and closed room c1 takes the fifth name as South. Notes
// before any call, claims that are not numbers, and bad cards are each dropped with a message.
TEST_F(LinReaderTest, HeadingsScoresAndOddRecords) {
  const struct {
    const char* text;
    const char* line;
    const char* messages;
  } cases[] = {
      {"vg|Cup,R1,M|qx|o1|", "HomeTeam=.", ""},
      {"vg|Cup,R1,M|qx|o1|", "Scoring=MP", ""},
      {"vg|a,b,c,1,2,d,x,e,4,extra|qx|o1|", "CarryOver=0,4", "Unknown VG data: extra|"},
      {"mn|Spring Cup|qx|o1|", "Event=Spring Cup", ""},
      {"mp|55.2%,44.8%|qx|o1|", "ScorePercentage=NS 55.2", ""},
      {"mp|55.2%,44.8%|qx|o1|", "Scoring=MP", ""},
      // Both items of the board empty: no score yet.
      {"mp|,,5,3|qx|o1|", "ScoreIMP", ""},
      {"pn|1,2,3,4,5,6,7,8,9|qx|c1|", "South=5",
       "More than eight player names, the rest dropped: "
       "1,2,3,4,5,6,7,8,9|"},
      {"pn|h s,w,n,e|qx|o1|", "South=s", ""},
      {"qx|o1|sv|q|", "Vulnerable=None", "Bad Vulnerability: q|"},
      {"qx|o1|ah|Board 12|", "Board=12", ""},
      {"qx|o1|ah|Board \xC3\xA9\xC3\xA9\xC3\xA9x|", "Board=\xC3\xA9\xC3\xA9", ""},
      {"qx|o1|an|early|mb|1C|", "Note01", "Explanation before any call dropped: early|"},
      {"qx|o1|mb|1C|mb|p|mb|p|mb|p|mc|lots|", "Result=0",
       "Claim that is no number of tricks "
       "dropped: lots|"},
      {"qx|o1|mb|1C|mb|p|mb|p|mb|p|pc|SX|pc|S1|pc|SA|pc|S2|", "Result=0",
       "Illegal card: SX|Illegal card: S1|"},
      // A record split over two lines is one record.
      {"qx|o1|sv|\nb|", "Vulnerable=All", ""},
      // Commentary keeps its lines.
      {"qx|o1|nt|first\nsecond|", "_Auction=first,second", ""},
  };
  for (const auto& c : cases) {
    // The offset of 6 points just past "qx|o1|" or "qx|c1|", so the deal is inserted directly
    // after the board start. This relies on every case having a two-character room token.
    Read(std::string(c.text).insert(std::string(c.text).find("qx|") + 6, kDeal));
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find('='));
    EXPECT_EQ(Line("000000", key), line.find('=') == std::string::npos ? "<absent>" : line)
        << "case " << c.text;
    EXPECT_EQ(Messages(), c.messages) << "case " << c.text;
  }
}

// The second read passes an empty date, so no Date line is written. The teams and names from the
// first read must not carry over, so the player keys appear with no values.
TEST_F(LinReaderTest, EveryCallStartsFromClearedMatchData) {
  Read(std::string("vg|Final,S1,I,1,2,Lions,0,Tigers,0|pn|s,w,n,e|qx|o1|") + kDeal);
  EXPECT_EQ(Line("000000", "HomeTeam"), "HomeTeam=Lions");
  Read(std::string("qx|o1|") + kDeal, "");
  EXPECT_EQ(Dump(), std::string("[000000]\nEvent=Bridge Base Online\nBoard=1\nRoom=Open\n") +
                        "Scoring=IMP\nDealer=N\nDeal=" + kDealText +
                        "\nNorth\nEast\nSouth\nWest\nContract=P\nDeclarer=W\nResult=0\n"
                        "Score=NS 0\n");
}

// With North declaring 7NT, East leads. Sixty SA plays keep 52 and report the overflow once.
// Because equal cards never beat the lead, the leading side wins all 13 tricks and North's side
// takes 0.
TEST_F(LinReaderTest, MoreThanFiftyTwoCardsAreDropped) {
  std::string text = std::string("qx|o1|") + kDeal + "mb|7N|mb|p|mb|p|mb|p|";
  for (int i = 0; i < 60; ++i) text += "pc|SA|";
  Read(text);
  EXPECT_EQ(Messages(), "More than 52 cards played, the rest dropped: SA|");
  // Equal cards never beat the lead: the leader's side takes every trick.
  EXPECT_EQ(Line("000000", "Result"), "Result=0");
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

// Each line without a qx record becomes its own board, and the second pn record replaces the names
// for board 8.
TEST_F(LinReaderTest, HandRecordsOneBoardALineWithoutBoardStarts) {
  Read(std::string("pn|a,b,c,d|") + kDeal + "ah|Board 7|sv|e|mb|p|mb|p|mb|p|mb|p|\n" +
       "pn|e,f,g,h|" + kDeal + "ah|Board 8|sv|n|mb|1C|mb|p|mb|p|mb|p|\n");
  const struct {
    const char* section;
    const char* line;
  } cases[] = {
      {"000000", "Board=7"},
      {"000000", "South=a"},
      {"000000", "Vulnerable=EW"},
      {"000000", "Contract=P"},
      {"000001", "Board=8"},
      {"000001", "South=e"},
      {"000001", "Contract=1C"},
      {"000001",
       "Deal=N:JT.87543.AQ.K987 753.AKT.T9872.A6 "
       "K94.6.K653.QT542 AQ862.QJ92.J4.J3"},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    EXPECT_EQ(Line(c.section, line.substr(0, line.find('='))), line) << "case " << c.line;
  }
  EXPECT_EQ(store.FSectionList.Count(), 2);
}

}  // namespace
}  // namespace bridge
