// The PBN reader's multi-line sections: auction, play, result tables, notes.
#include "PBNReaderFixture.h"
#include "readers/PBNReaderState.h"

namespace bridge {
namespace {

struct SectionCase {
  std::string input;
  const char* key;
  std::string line;  // the stored line, or "<absent>"
};

// Lines split wherever they stand against the blocks they are read in (items
// across them, a line ending with one, lines shorter than one), with every
// kind of blank, capitals and bytes around the small letters, and with the
// marks that make a line other than plain.
std::vector<std::string> PlainLineCases() {
  std::vector<std::string> texts = {"", " ", "SK", "SK HA D3 C2 ", "\tSK\x01HA\xC3\xA9 ", std::string(255, 'x'),
                                    std::string(256, 'x'), "sk sa st s9 ", " sk sa st s9", "`az{ AZ@[ 09",
                                    "\xE1\xFA ab \xC3\xA9 z", "abcdefghijklmnop", "abcdefg h", "        "};
  const std::string pieces[] = {"SK ", "Pass  ", "\xC2\xA0", "1NT\t", "a"};
  for (std::size_t length = 1; length <= 24; ++length) {
    std::string text;
    for (std::size_t k = 0; text.size() < 40; ++k) text += pieces[(k * length) % std::size(pieces)];
    for (std::size_t cut = 0; cut <= text.size(); cut += length) texts.push_back(text.substr(0, cut));
    texts.push_back(std::string(length, ' ') + std::string(17 - (length % 3), 'y') + " z");
    for (const char mark : std::string(",\"!$=?")) texts.push_back(text.substr(0, length + 8) + mark);
    for (const char mark : std::string(",\"!$=?")) texts.push_back(mark + text.substr(0, length % 12));
  }
  for (int n = 15; n <= 17; ++n) {
    std::string many;
    for (int i = 0; i < n; ++i) many += "C" + std::to_string(i % 10) + " ";
    texts.push_back(many);
    texts.push_back(many.substr(0, many.size() - 1));
  }
  return texts;
}

// The runs of non-blank bytes of text; false when it holds a comma, a quote
// or an annotation mark.
bool ReferenceItems(std::string_view text, std::vector<std::string>& items) {
  items.clear();
  if (text.find_first_of(",\"!$=?") != std::string_view::npos) return false;
  std::string item;
  for (const char c : std::string(text) + " ") {
    if (static_cast<unsigned char>(c) > ' ') {
      item += c;
    } else if (!item.empty()) {
      items.push_back(std::exchange(item, {}));
    }
  }
  return true;
}

// A plain line is split into the runs of its non-blank bytes; a line with a
// comma, a quote or an annotation mark anywhere, more than sixteen items or
// more than 255 bytes is not plain.
TEST(PlainItemsTest, SplitAsTheRunsOfNonBlankBytes) {
  for (const std::string& text : PlainLineCases()) {
    std::vector<std::string> expected;
    const bool plain = ReferenceItems(text, expected) && text.size() <= 255 && expected.size() <= 16;
    std::vector<std::string> items;
    EXPECT_EQ(ForEachPlainItem(text, [&items](std::string_view item) { items.emplace_back(item); }), plain)
        << "case \"" << text << "\"";
    EXPECT_EQ(items, plain ? expected : std::vector<std::string>{}) << "case \"" << text << "\"";
  }
}

// The cards of a plain line, of any length, go after those already held in
// capitals, a comma between each two; any other line adds nothing.
TEST(PlainItemsTest, CardRunHoldsTheCommaTextOfTheCards) {
  for (const std::string& text : PlainLineCases()) {
    for (const bool held : {false, true}) {
      PlainCardRun run;
      std::vector<std::string> cards;
      if (held) {
        run.AddLine(" x ");
        cards.push_back("X");
      }
      std::vector<std::string> items;
      const bool plain = ReferenceItems(text, items);
      if (plain)
        for (std::string card : items) {
          for (char& c : card) c = UpChar(c);
          cards.push_back(card);
        }
      EXPECT_EQ(run.AddLine(text), plain) << "case \"" << text << "\"";
      std::string joined;
      for (const std::string& card : cards) joined += (joined.empty() ? "" : ",") + card;
      EXPECT_EQ(run.Text(), joined) << "case \"" << text << "\"";
      EXPECT_EQ(run.Count(), cards.size()) << "case \"" << text << "\"";
      if (!cards.empty()) {
        EXPECT_EQ(run.Last(), cards.back()) << "case \"" << text << "\"";
      }
    }
  }
}

// Thirteen lines of four cards: a full play.
std::string FullPlay() {
  const std::string ranks = "23456789TJQKA";
  std::string text;
  for (int trick = 0; trick < 13; ++trick) {
    for (const char* suit : {"S", "H", "D", "C"}) text += std::string(suit) + ranks[trick] + " ";
    text += "\n";
  }
  return text;
}

std::string FullPlayValue(const char* seat) {
  const std::string ranks = "23456789TJQKA";
  std::string value = seat;
  for (int trick = 0; trick < 13; ++trick)
    for (const char* suit : {"S", "H", "D", "C"}) value += std::string(",") + suit + ranks[trick];
  return value;
}

TEST_F(PbnReaderTest, SectionsAndNotes) {
  std::string table = "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  std::string tableValue = "OptimumResultTable=Declarer;Denomination\\2R;Result\\2R";
  for (int row = 0; row < 20; ++row) {
    const std::string tricks = row == 7 ? "0" : std::to_string(row % 14);
    table += row == 7 ? std::string("S NT") : std::string("N S ").append(tricks);
    table += '\n';
    tableValue += ',';
    tableValue += tricks;
  }
  // A hand record's order: North, South, East, West, each no trump first;
  // the store holds North, East, South, West, each clubs to no trump.
  std::string recordOrder = "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  std::string placedValue = "OptimumResultTable=Declarer;Denomination\\2R;Result\\2R";
  const std::string seats = "NESW";
  const std::vector<std::string> denominations = {"C", "D", "H", "S", "NT"};
  for (const char seat : std::string("NSEW")) {
    for (int d = 4; d >= 0; --d) {
      const int slot = static_cast<int>(seats.find(seat)) * 5 + d;
      recordOrder += std::string(1, seat) + " " + denominations[static_cast<std::size_t>(d)] + " " +
                     std::to_string(slot) + "\n";
    }
  }
  for (int slot = 0; slot < 20; ++slot) placedValue += "," + std::to_string(slot);
  // The same rows written in other shapes (small letters, commas, several
  // blanks, a tab, a blank at the end, quotes) are placed alike.
  std::string mixedShapes = "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  const std::vector<std::string> separators = {" ", ",", "  ", "\t", " , "};
  int row = 0;
  for (const char seat : std::string("nsew")) {
    for (int d = 4; d >= 0; --d, ++row) {
      const std::string& sep = separators[static_cast<std::size_t>(row) % separators.size()];
      const int slot = static_cast<int>(std::string("nesw").find(seat)) * 5 + d;
      std::string tricks = std::to_string(slot);
      if (row % 7 == 3) tricks = "\"" + tricks + "\"";
      mixedShapes += std::string(1, seat) + sep + (d == 4 && row % 2 ? "n" : denominations[static_cast<std::size_t>(d)]) +
                     sep + tricks + (row % 3 == 0 ? " \n" : "\n");
    }
  }
  const std::vector<SectionCase> cases = {
      {"[Auction \"N\"]\n1H PASS 2H P\n4H P P P", "Auction",
       "Auction=N,1H,Pass,2H,Pass,4H,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n1n! p 3nt pass\np P", "Auction", "Auction=N,1NT$1,Pass,3NT,Pass,Pass,Pass"},
      {"[Auction \"S\"]\n1C 2C =1= Pass\n=2= Pass Pass", "Auction", "Auction=S,1C,2C=1=,Pass=2=,Pass,Pass"},
      {"[Auction \"E\"]\nPass Pass Pass Pass", "Auction", "Auction=E,Pass,Pass,Pass,Pass"},
      {"[Auction \"E\"]\nPass Pass Pass", "Auction", "Auction=E,Pass,Pass,Pass"},
      {"[Auction \"E\"]\nPass Pass Pass\n\n[Board \"2\"]", "Auction", "Auction=E,Pass,Pass,Pass"},
      {"[Auction \"E\"]\n\n[Board \"2\"]", "Auction", "<absent>"},
      {"[Auction \"N\"]\n1S AP", "Auction", "Auction=N,1S,AP"},
      {"[Auction \"W\"]\n- 1D Pass\nPass Pass", "Auction", "Auction=N,1D,Pass,Pass,Pass"},
      // Annotations, note references and NAGs.
      {"[Auction \"N\"]\n1H!!? 2H?! 3H* 4H=1=* Pass\nPass Pass", "Auction",
       "Auction=N,1H$2$3,2H$6,3H$0,4H=1=,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n1H $3 Pass 2H$1$5 Pass\nPass Pass", "Auction",
       "Auction=N,1H$3,Pass,2H$1$5,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n1H $3 Pass 2H$1$5 Pass\nPass Pass", "NAGs", "NAGs=01,03,05"},
      {"[Auction \"N\"]\n1H =1= $1 Pass Pass Pass", "Auction", "Auction=N,1H=1=$0,Pass,Pass,Pass"},
      // A call written with a suit symbol keeps the whole character, never
      // the first bytes of its UTF-8 form.
      {"[Auction \"N\"]\n1\xE2\x99\xA5 Pass 2\xE2\x99\xA5! Pass\nPass Pass", "Auction",
       "Auction=N,1\xE2\x99\xA5,Pass,2\xE2\x99\xA5$1,Pass,Pass,Pass"},
      // Doubles and redoubles however they are spelled.
      {"[Auction \"N\"]\n1H Dbl Rdbl Double\nRedouble D! R=1= Pass\nPass Pass", "Auction",
       "Auction=N,1H,X,XX,X,XX,X$1,XX=1=,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n1C X XX Pass Pass Pass", "Auction", "Auction=N,1C,X,XX,Pass,Pass,Pass"},
      // Plain calls in any letter case, and near misses that are read word
      // by word: a level out of range, a suit followed by more, a pass or a
      // double with letters after it.
      {"[Auction \"N\"]\n1c 2Nt 3n x xX pAsS\n7s Pass Pass Pass", "Auction",
       "Auction=N,1C,2NT,3NT,X,XX,Pass,7S,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n8C 0N 1HX 1NX PX pa Xd XXX\nPass Pass Pass", "Auction",
       "Auction=N,8C,0NT,1H,1NT,Pass,Pass,X,XX,Pass,Pass,Pass"},
      {"[Auction \"N\"]\n1n =1= p=2= x=3= pass =12=\n8C=1= Pass Pass Pass", "Auction",
       "Auction=N,1NT=1=,Pass=2=,X=3=,Pass=12=,8C=1=,Pass,Pass,Pass"},
      // Empty items and empty values match nothing and index nothing.
      {"[Auction \"\"]\n1C,,Pass,Pass,Pass,\n[Result \"1\"]", "Auction", "Auction=,1C,,Pass,Pass,Pass,"},
      {"[Auction \"N\"]\n\"\" Pass Pass Pass Pass", "Auction", "Auction=N,,Pass,Pass,Pass,Pass"},
      // Calls with a doubled quote are unquoted into the reader's own room,
      // which the next such call reuses.
      {"[Auction \"N\"]\n\"1\"\"H\" \"2\"\"\"\"H\" Pass Pass Pass", "Auction", "Auction=N,\"1\"\"\",\"2\"\"\",Pass,Pass,Pass"},
      {"[Auction \"N,1C,Pass,Pass,Pass\"]\n[Board \"1\"]", "Auction", "Auction=N,1C,Pass,Pass,Pass"},
      {"[Play \"W\"]\n" + FullPlay(), "Play", FullPlayValue("Play=W")},
      {"[Play \"W\"]\nhk ha h2 h3\n*", "Play", "Play=W,HK,HA,H2,H3,*"},
      // Plain lines and annotated ones in one play: an annotation opening a
      // line belongs to the last card of the plain line before, the count of
      // a full play takes the cards of both kinds, and a value that needs
      // quotes, or is a lone empty item, is written as the items would be.
      {"[Play \"W\"]\nHK HA\n=1= h2\nH3 *", "Play", "Play=W,HK,HA=1=,H2,H3,*"},
      {[] {
         std::string play = "[Play \"W\"]\n" + FullPlay();
         return play.replace(play.find("C3 "), 3, "C3 ! ");
       }(),
       "Play",
       [] {
         std::string value = FullPlayValue("Play=W");
         return value.replace(value.find(",C3,"), 4, ",C3!,");
       }()},
      {"[Play \"\"]\nHK HA\n*", "Play", "Play=,HK,HA,*"},
      // Comments in a line as short as a line of four cards.
      {"[Play \"W\"]\nHK HA ; lead\nHK {x} HA H2\n*", "Play", "Play=W,HK,HA,HK,HA,H2,*"},
      {"[Play \"\"]\nHK", "Play", "Play=,HK,*"},
      {"[Play \"W X\"]\nHK\n*", "Play", "Play=\"W X\",HK,*"},
      // Any run of blanks or control bytes parts two cards.
      {"[Play \"W\"]\nhk  ha\th2 \x01h3 \n-- *", "Play", "Play=W,HK,HA,H2,H3,--,*"},
      // A "{}" comment between cards stands as a blank, so a comma before it
      // gives no empty card; a ";" comment ends the cards, and a comma right
      // before it ends them with an empty one.
      {"[Play \"W\"]\nhk,{c}\"ha\" h2,{d}\nh3,; e\n*", "Play", "Play=W,HK,HA,H2,H3,,*"},
      {"[Play \"W\"]\nHK HA\n[Result \"9\"]", "Play", "Play=W,HK,HA,*"},
      {"[Play \"W\"]\nHK HA\n[Result \"9\"]", "Declarer", "<absent>"},
      // A tag line ends an auction too, which keeps what was read, and the
      // game's Play that follows is taken.
      {"[Auction \"S\"]\n2D Pass Pass ____\n[Play \"W\"]HK\n*", "Auction", "Auction=S,2D,Pass,Pass,__"},
      {"[Auction \"S\"]\n6NT all Pass\n[Play \"W\"]HK\n*", "Play", "Play=W,HK,*"},
      {"[Play \"W\"]\nHK HA\n[Result \"9\"]", "Result", "Result=9"},
      {"[Play \"W,HK,HA\"]\n[Result \"9\"]", "Play", "Play=W,HK,HA"},
      {"[Play \"\"]\n,\n*", "Play", "Play=,,,*"},
      {"[Play \"W\"]\nHK HA\n", "Play", "Play=W,HK,HA,*"},
      {"[Play \"W\"]\n\n[Board \"2\"]", "Play", "<absent>"},
      {table + "[Result \"9\"]", "OptimumResultTable", tableValue},
      {recordOrder, "OptimumResultTable", placedValue},
      {mixedShapes, "OptimumResultTable", placedValue},
      // Usual rows, and one of another shape among them, are placed alike;
      // rows that cannot all be placed keep the order they were read in; the
      // value is written as items are, quoted when it must be.
      {"[OptimumResultTable \"t\"]\nN C 1\nN D 2\nN  H 3\nN S 4\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=t,1,2,3,4" + std::string(16, ',')},
      {"[OptimumResultTable \"t\"]\nE D 2\nN C 1\nE D 3\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=t,2,1,3"},
      {"[OptimumResultTable \"\"]\nN C 1\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=,1" + std::string(19, ',')},
      {"[OptimumResultTable \"a b\"]\nW NT 13\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=\"a b\"" + std::string(20, ',') + "13"},
      // Rows that look almost usual: three digits, a fourth item, no tricks.
      {"[OptimumResultTable \"t\"]\nN NT 100\nS C 7 8\nE H\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=t,,,,,100,,,0,,,7,,,,,,,,,"},
      // An OptimumPlayTable takes four rows per card played before it.
      {"[Play \"W\"]\nHK HA H2 H3\n*\n[OptimumPlayTable \"t\"]\n" + std::string(15, 'r') + "\n"
       "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\n[Result \"9\"]",
       "OptimumPlayTable", "OptimumPlayTable=t,rrrrrrrrrrrrrrr,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o"},
      {"[OptimumPlayTable \"t\"]\nrow one\n[Result \"9\"]", "OptimumPlayTable",
       "OptimumPlayTable=t,\"row one\""},
      {"[OptimumPlayTable \"t\"]\nrow one\n[Result \"9\"]", "Declarer", "<absent>"},
      {"[OptimumResultTable \"t\"]\nW NT 7\nrow\n[Result \"9\"]", "OptimumResultTable",
       "OptimumResultTable=t,7,0"},
      {"[Note \"1:Strong club\"]\n[Board \"1\"]", "Note01", "Note01=Strong club"},
      {"[Note \"12:\"]\n[Board \"1\"]", "Note12", "Note12=--"},
      {"[Note \"x:text\"]\n[Board \"1\"]", "Note00", "Note00=text"},
      {"[Note \"2:(alert) Weak \"]\n[Board \"1\"]", "Note02", "Note02=Weak"},
      {"[Note \"no colon\"]\n[Board \"1\"]", "Note", "Note=no colon"},
      {"[Note \":lead\"]\n[Board \"1\"]", "Note", "Note=:lead"},
  };
  for (const auto& c : cases) {
    Reset();
    Read(c.input);
    EXPECT_EQ(Line("000000", c.key), c.line) << "case " << c.input;
  }
}

}  // namespace
}  // namespace bridge
