// The writer's token, note and table steps, on a game whose DealList the
// test sets itself.
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "output/PBNWriter.h"

namespace bridge {
namespace {

using testing::Joined;

TEST(AppendToken, SeparatesNoteReferenceAndNags) {
  struct Case {
    const char* stored;
    const char* written;
  } cases[] = {
      {"1C", "1C"},         {"Pass$1", "Pass $1"}, {"1NT=1=$2$5", "1NT =1= $2 $5"},
      {"X=2=", "X =2="},    {"XX$3", "XX $3"},     {"SA", "SA"},
      {"X", "X"},           {"AP", "AP"},          {"*", "*"},
      {"", ""},             {"2H$1=3=", "2H =3= $1"},
      // A lone "=" is no note reference: it stays in its piece.
      {"1C=1", "1C =1"},    {"1C$1=", "1C $1="},
      {"Pass=12=", "Pass =12="},
      // Cards with what the reader joined to them; "--" is one unknown card.
      {"SK=1=", "SK =1="},  {"-=2=", "- =2="},     {"--", "--"},
      {"S7!$4", "S7 ! $4"},
      // Led by a multi-byte character ("\xC3\xA9" is one, "\xFF" an odd
      // byte counted as one), or with one after an ASCII lead.
      {"\xC3\xA9", "\xC3\xA9"}, {"\xC3\xA9" "A", "\xC3\xA9" "A"},
      {"\xC3\xA9" "AB", "\xC3\xA9" "A B"}, {"\xFF$1", "\xFF$ 1"},
      {"S\xC3\xA9", "S\xC3\xA9"}, {"S\xC3\xA9" "x", "S\xC3\xA9 x"},
  };
  for (const auto& c : cases) {
    std::string line = "1S ";
    AppendToken(line, c.stored);
    EXPECT_EQ(line, std::string("1S ") + c.written) << "case " << c.stored;
  }
}

class WriterSteps : public testing::OutputFixture {
 protected:
  void SetUp() override {
    OutputFixture::SetUp();
    game_ = Empty();
    writer_ = std::make_unique<TPBNWriter>(*game_);
  }
  std::unique_ptr<TBridgeINI> game_;
  std::unique_ptr<TPBNWriter> writer_;
};

TEST_F(WriterSteps, TokenSectionsFourToALine) {
  std::vector<std::string> cards52{"W"};
  for (char suit : std::string("SHDC"))
    for (char rank : std::string("AKQJT98765432")) cards52.push_back({suit, rank});
  const std::vector<std::string> cards40(cards52.begin(), cards52.begin() + 41);
  struct Case {
    const char* name;
    std::string tag;
    std::string value;
    std::vector<std::string> lines;
  } cases[] = {
      {"ten calls", "Auction", "N,1C=1=,1D$1,X,Pass,1NT,Pass,3NT,Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C =1= 1D $1 X Pass ", "1NT Pass 3NT Pass ", "Pass Pass "}},
      {"unfinished auction", "Auction", "N,1C,1H", {"[Auction \"N\"]", "1C 1H * "}},
      {"passed out", "Auction", "E,Pass,Pass,Pass,Pass", {"[Auction \"E\"]", "Pass Pass Pass Pass "}},
      {"all pass", "Auction", "S,1S,AP", {"[Auction \"S\"]", "1S AP "}},
      // A pass with a note reference still passes: the auction it ends is
      // complete, and no "*" marks it unfinished.
      {"last passes annotated", "Auction", "N,4H=6=,Pass,Pass=7=,Pass",
       {"[Auction \"N\"]", "4H =6= Pass Pass =7= Pass "}},
      // Items that held doubled quotes, read out of their quotes.
      {"quoted items", "Auction", "N,\"1C\"\"long text in quotes\"\"\",\"X\"\"b\"\"\",Pass",
       {"[Auction \"N\"]", "1C \"long text in quotes\" X \"b\" Pass * "}},
      // Lines of calls that read as they stand are copied whole; these are
      // not, and must come out as if written call by call.
      {"quoted plain call", "Auction", "N,\"1C\",Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C Pass Pass Pass "}},
      {"blanks around commas", "Auction", "N, 1C , Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C Pass Pass Pass "}},
      {"quote far into the value", "Auction", "N,1C,Pass,1H,Pass,2H,Pass,\"3H\",Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C Pass 1H Pass ", "2H Pass 3H Pass ", "Pass Pass "}},
      {"blank far into the value", "Auction", "N,1C,Pass,1H,Pass,2H,Pass,3H ,Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C Pass 1H Pass ", "2H Pass 3H Pass ", "Pass Pass "}},
      {"empty item", "Auction", "N,1C,,Pass,Pass,Pass,Pass",
       {"[Auction \"N\"]", "1C  Pass Pass ", "Pass Pass "}},
      {"card longer than its call", "Play", "W,SA,S10,SK,SQ,HA,H2,H3,H4",
       {"[Play \"W\"]", "SA S1 0 SK SQ ", "HA H2 H3 H4 ", "* "}},
      {"seat only", "Auction", "N", {}},
      {"empty", "Play", "", {}},
      {"play ending in a star", "Play", "W,HA,H2,*", {"[Play \"W\"]", "HA H2 * "}},
      {"play of 40 cards", "Play", JoinCommaText(cards40),
       {"[Play \"W\"]", "SA SK SQ SJ ", "ST S9 S8 S7 ", "S6 S5 S4 S3 ", "S2 HA HK HQ ",
        "HJ HT H9 H8 ", "H7 H6 H5 H4 ", "H3 H2 DA DK ", "DQ DJ DT D9 ", "D8 D7 D6 D5 ",
        "D4 D3 D2 CA ", "* "}},
  };
  for (const auto& c : cases) {
    writer_->ClearLines();
    writer_->WriteTokenSection(c.tag, c.value);
    EXPECT_EQ(Joined(writer_->PendingLines()), Joined(c.lines)) << "case " << c.name;
  }
  writer_->ClearLines();
  writer_->WriteTokenSection("Play", JoinCommaText(cards52));
  EXPECT_EQ(writer_->PendingLines().size(), 14u) << "a full play gets no star";
  EXPECT_EQ(writer_->PendingLines().back(), "C5 C4 C3 C2 ");
}

// Every two-byte token a value split at its commas can hold, four to a
// line: a line of bare calls is copied as it stands, and a line that is
// not must come out as AppendToken writes each token.
TEST_F(WriterSteps, TwoByteTokensAsAppendTokenWritesThem) {
  std::vector<std::string> items{"W"};
  for (int lead = '!'; lead <= '~'; ++lead)
    for (const char second : {'!', '$', '-', '0', '1', '=', '?', 'A', 'H', 'T', 'X', 'x', '\xC3'})
      if (lead != ',' && lead != '"') items.push_back({static_cast<char>(lead), second});
  std::vector<std::string> lines{"[Play \"W\"]"};
  for (std::size_t k = 1; k < items.size(); k += 4) {
    std::string line;
    for (std::size_t i = k; i < std::min(k + 4, items.size()); ++i) {
      AppendToken(line, items[i]);
      line += ' ';
    }
    lines.push_back(line);
  }
  // A play of other than 52 cards is unfinished; its star joins a last line
  // of fewer than four.
  if ((items.size() - 1) % 4 != 0) {
    lines.back() += "* ";
  } else {
    lines.emplace_back("* ");
  }
  std::string value;
  for (const std::string& item : items) value += (value.empty() ? "" : ",") + item;
  writer_->WriteTokenSection("Play", value);
  EXPECT_EQ(Joined(writer_->PendingLines()), Joined(lines));
}

TEST_F(WriterSteps, NotesFollowTheAuctionOnly) {
  game_->DealList = {"note03=transfer", "Note01=Strong, artificial", "Note00=zero", "Note33=late",
                     "Note02=", "Note3=short", "Note01=second"};
  writer_->WriteTokenSection("Auction", "N,1C,Pass,Pass,Pass");
  EXPECT_EQ(Joined(writer_->PendingLines()), Joined({"[Auction \"N\"]", "1C Pass Pass Pass ",
                                               "[Note \"1:Strong, artificial\"]",
                                               "[Note \"3:transfer\"]"}));
  writer_->ClearLines();
  writer_->WriteTokenSection("Play", "N,SA,*");
  writer_->WriteTokenSection("Auction", "N");
  EXPECT_EQ(Joined(writer_->PendingLines()), Joined({"[Play \"N\"]", "SA * "}));
}

TEST_F(WriterSteps, ResultTableColumns) {
  std::string values;
  for (int i = 0; i < 20; ++i) values += "," + std::to_string(i % 2 == 0 ? 10 : 7);
  struct Case {
    const char* header;
    const char* first;
    const char* fifth;
  } cases[] = {
      {"Declarer;Denomination\\2R;Result\\2R", "N     C 10 ", "N    NT 10 "},
      {"Declarer;Denomination\\2R;Result\\1R", "N     C 10 ", "N    NT 10 "},
      {"Declarer Suit Tricks", "N    C    10   ", "N    NT   10   "},
      {"Declarer;Denomination;Result", "N    C    10   ", "N    NT   10   "},
      {"Declarer\\1L;Denomination\\3;Result\\x", "N C   10 ", "N NT  10 "},
      // Widths beyond any cell's need are held to 16 (a 1 KB file once
      // asked for 220 million blanks a cell).
      {"Declarer\\220151006L;Denomination\\2R;Result\\99R", "N                 C               10 ",
       "N                NT               10 "},
      {"Declarer\\-5L;Denomination\\2R;Result\\2R", "N  C 10 ", "N NT 10 "},
      {"Declarer", "N    C 10 ", "N    NT 10 "},
  };
  for (const auto& c : cases) {
    writer_->ClearLines();
    writer_->WriteResultTable("OptimumResultTable", JoinCommaText({c.header}) + values);
    ASSERT_EQ(writer_->PendingLines().size(), 21u) << "case " << c.header;
    EXPECT_EQ(writer_->PendingLines()[1], c.first) << "case " << c.header;
    EXPECT_EQ(writer_->PendingLines()[5], c.fifth) << "case " << c.header;
  }
  EXPECT_EQ(writer_->PendingLines()[0], "[OptimumResultTable \"Declarer\"]");
  EXPECT_EQ(writer_->PendingLines()[20], "W    NT 7 ");

  writer_->ClearLines();
  writer_->WriteResultTable("OptimumResultTable", "Declarer;Denomination\\2R;Result\\2R");
  writer_->WriteResultTable("OptimumResultTable", "H,1,2,3,4,5,6,7,8,9,10,11,12,13,1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(writer_->PendingLines().size(), 21u) << "no value: nothing; beyond the twentieth: not written";

  // Places left empty are rows the file did not give: not written.
  writer_->ClearLines();
  writer_->WriteResultTable("OptimumResultTable",
                            "Declarer;Denomination\\2R;Result\\2R,5,11,6,4,7,,,,,,,,,,,7,2,6,8,5");
  EXPECT_EQ(Joined(writer_->PendingLines()),
            Joined({"[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]", "N     C  5 ",
                    "N     D 11 ", "N     H  6 ", "N     S  4 ", "N    NT  7 ", "W     C  7 ",
                    "W     D  2 ", "W     H  6 ", "W     S  8 ", "W    NT  5 "}));
}

// Rows repeat from table to table; each must still show its own place and
// its cell as written, whatever the tables before showed.
TEST_F(WriterSteps, ResultTableRowsAfterEarlierTables) {
  const std::string header = "\"Declarer;Denomination\\2R;Result\\2R\"";
  std::string sevens;
  for (int i = 0; i < 20; ++i) sevens += ",7";
  writer_->WriteResultTable("OptimumResultTable", header + sevens);
  writer_->WriteResultTable("OptimumResultTable", "Declarer" + sevens);
  writer_->ClearLines();
  writer_->WriteResultTable("OptimumResultTable", header + ",13,07,0,14,x,7,-1,+1,1,10");
  EXPECT_EQ(Joined(writer_->PendingLines()),
            Joined({"[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]", "N     C 13 ",
                    "N     D 07 ", "N     H  0 ", "N     S 14 ", "N    NT  x ", "E     C  7 ",
                    "E     D -1 ", "E     H +1 ", "E     S  1 ", "E    NT 10 "}));
}

// A table whose header the writer has laid out before is written from its
// kept rows when its cells are plain trick counts; it must read exactly as
// the first table of that header, read item by item, whatever its cells.
TEST_F(WriterSteps, ResultTableAgainUnderTheSameHeader) {
  const std::string header = "Declarer;Denomination\\2R;Result\\2R";
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "," + std::to_string(i % 14);
  const std::string cases[] = {
      twenty,
      ",5,,13,,,0,7",                // rows the file did not give
      ",5,6,",                       // a final comma
      ",",                           // no cell at all
      "",                            // no comma: no table
      twenty + ",x y,\"q",           // what lies beyond the twentieth
      ",5,07,6",                     // a count with a leading zero
      ",5, 6,7",                     // a blank before a cell
      ",5,-1,14,1000,6",             // no counts of tricks
      ",5,\"6\",7",                  // a quoted cell
  };
  for (const std::string& cells : cases) {
    TPBNWriter first(*game_);
    first.WriteResultTable("OptimumResultTable", header + cells);
    const std::vector<std::string> expected = first.PendingLines();
    first.ClearLines();
    first.WriteResultTable("OptimumResultTable", header + cells);
    EXPECT_EQ(Joined(first.PendingLines()), Joined(expected)) << "cells " << cells;
  }
}

}  // namespace
}  // namespace bridge
