// Small files that show what real files do: a teams match with "#" values and
// notes, games without a blank line between them, calls and cards on the
// section tag's own line, blank lines and comments in unusual places.
#include "PBNReaderFixture.h"

#include "platform/TextFile.h"

namespace bridge {
namespace {

constexpr const char* kDeal =
    "N:AKQ2.K32.A32.K32 J43.QJ4.QJ4.QJ54 T98.T98.T98.T987 765.A765.K765.A6";
// The same hands with North's and East's swapped: another deal.
constexpr const char* kOtherDeal =
    "N:J43.QJ4.QJ4.QJ54 AKQ2.K32.A32.K32 T98.T98.T98.T987 765.A765.K765.A6";

TEST_F(PbnReaderTest, FixtureFiles) {
  const std::string deal = kDeal;
  const std::string other = kOtherDeal;
  const struct {
    const char* file;
    std::string dump;
    std::vector<std::string> problems;  // line, text and offending data of each
  } cases[] = {
      {"teams_two_rooms.pbn",
       "[000000]\n_HEADER=\"% PBN 2.1\",\"% EXPORT\"\nEvent=Club Teams\nSite=Oslo\n"
       "Date=2024.03.01\nBoard=1\nRoom=Open\nNorth=Ann\nDealer=N\nVulnerable=None\nDeal=" + deal +
           "\nContract=3NT\nDeclarer=N\nResult=10\n"
           "_Result=\"{Opening lead was a small heart.}\"\n"
           "Auction=N,2NT=1=,Pass,3NT,Pass,Pass,Pass\nNote01=20-22 balanced\n"
           "Play=E,HQ,H5,H2,H8,*\n"
           "[000001]\nEvent=Club Teams\nSite=Oslo\nDate=2024.03.01\nBoard=1\nRoom=Closed\n"
           "North=Bob\nDealer=N\nVulnerable=None\nDeal=" + deal +
           "\nContract=4S\nDeclarer=N\nResult=9\n"
           "Auction=N,1S$1,Pass,2NT$5,Pass,4S,Pass,Pass,Pass\nNAGs=01,05\n",
       {}},
      // No blank line between games: the second Board tag begins the next
      // game, and the tag line ends the open play, which keeps its card.
      {"no_blank_between_games.pbn",
       "[000000]\nBoard=1\nDealer=N\nDeal=" + deal +
           "\nAuction=N,1NT,Pass,3NT,AP\nPlay=E,HQ,*\n[000001]\nBoard=2\nDealer=E\nDeal=E:" +
           deal.substr(2) + "\nResult=9\n",
       {}},
      {"content_after_section_tag.pbn",
       "[000000]\nBoard=3\nAuction=S,1C,Pass,1H,Pass,Pass,Pass\nPlay=W,HK,HA,H2,H3,*\nResult=7\n", {}},
      // A short game at the top of a file ends at its blank line like any
      // other: the next game does not overwrite it.
      {"early_blank_line.pbn",
       "[000000]\nBoard=1\nDealer=N\nVulnerable=None\nDeal=" + deal +
           "\n[000001]\nBoard=2\nDealer=E\nVulnerable=NS\nDeal=" + other + "\n",
       {}},
      // Comments alone, before the first game or between games, are no game:
      // they go to the game after them.
      {"header_comments_blank_line.pbn",
       "[000000]\n_HEADER=\"% PBN 2.1\",\"% EXPORT\"\nEvent=Club\nBoard=1\nDeal=" + deal +
           "\n[000001]\n_HEADER=\"% the second session\"\nBoard=2\nDeal=" + other + "\n",
       {}},
      // A "{" comment over several lines inside an auction or a play is a
      // comment: the section goes on after its "}".
      {"brace_comment_in_sections.pbn",
       "[000000]\n_HEADER=\"{A lesson that\",\"opens with a comment.}\"\nBoard=5\nDeal=" + deal +
           "\nAuction=N,1C,Pass,1H,Pass,4H,Pass,Pass,Pass\n"
           "_Auction={,\"What do you bid now?}\",\"{Partner raises\",\"to game.}\"\n"
           "Play=E,DQ,D2,D6,DA,*\n_Play={,\"Plan the play.}\"\n",
       {}},
      // What a blank line or the end of the file cuts short is kept as read.
      {"unfinished_sections.pbn",
       "[000000]\nBoard=1\nDeal=" + deal + "\nAuction=N,1NT,Pass,3NT\n[000001]\nBoard=2\nDeal=" + other +
           "\nPlay=W,CQ,*\n[000002]\nBoard=3\nPlay=E,HK,HA,H2,H3,D2,*\n",
       {}},
      // A "{" never closed: the rest of the file is its comment, and a
      // message says so.
      {"unclosed_brace_comment.pbn",
       "[000000]\nBoard=1\nDeal=" + deal +
           "\n_Deal=\"{ a stray brace\",\"[Board \"\"2\"\"]\",\"[Deal \"\"" + other +
           "\"\"]\",\" \",\"[Board \"\"3\"\"]\"\n",
       {"3|Comment not closed: the \"{\" takes the last 5 lines of the file|{ a stray brace"}},
      // A result table ends at the next tag line, whatever its number of
      // rows, and its rows are placed by their labels.
      {"short_result_table.pbn",
       "[000000]\nBoard=4\nOptimumResultTable=Declarer;Denomination\\2R;Result\\2R,,,,4,7,,,,,,,,,,,,,,,"
       "\nContract=3NT\nResult=9\n",
       {}},
      {"result_table_rows.pbn",
       "[000000]\nBoard=17\nDeclarer=W\nContract=5SX\n"
       "OptimumResultTable=Declarer;Denomination\\2R;Result\\2R,5,11,6,4,7,,,,,,,,,,,7,2,6,8,5\n"
       "OptimumScore=NS +400\nAuction=N,Pass,Pass,1H,Pass,1NT,2H,3D,4S,5D,Pass,Pass,5S,X,Pass,Pass,Pass\n"
       "Play=N,H2,H4,HK,HA,*\n"
       "[000001]\nBoard=1\n"
       "OptimumResultTable=Declarer;Denomination\\2R;Result\\2R,9,7,10,8,9,4,6,3,5,4,9,7,9,8,9,4,6,3,5,4\n"
       "Contract=4H\n",
       {}},
      // Comments after calls or cards on their line are comments, not calls
      // or cards.
      {"comments_in_section_lines.pbn",
       "[000000]\nBoard=1\nDeal=" + deal +
           "\nAuction=N,1D,1S,3H=1=,4S,4NT,X,Pass,Pass,5C,X,5H,X,AP\n"
           "_Auction=\"; end-of-line AUCTION\",{asks}\n"
           "Play=W,SK,H3,S4,S3,C5,C2,C6,CK,S2,H6,S5,S7,*\n"
           "_Play=\"; end-of-line PLAY\",\"{a comment}\",{another},\"{a comment over\",\"two lines}\"\n",
       {}},
      // A note reference or annotation as an item of its own belongs to the
      // card before it, and takes no card's place.
      {"play_note_references.pbn",
       "[000000]\nBoard=1\nPlay=W,SK=1=,H3,S4,S3,C5,C2,C6,CK=2=,S2,H6,S5,S7!,-,-,-$4,H2=3=,*\n", {}},
  };
  // Each file is read from a list of its lines, and from the file one line
  // a piece, each line let go once read: the look ahead for a Deal tag and
  // the line of a "{" never closed must reach across pieces.
  for (const auto& c : cases) {
    const std::string path = std::string(PBN_TEST_DATA) + "/readers/" + c.file;
    for (const bool pieces : {false, true}) {
      Reset();
      store.FileName = c.file;
      {
        const ScopedProblemHandler capture = Capture();
        if (pieces) {
          TextFilePieces file(path, 1);
          TextLines lines([&file](std::string& piece) { return file.Next(piece); });
          ParsePBNTextLines(lines, store);
        } else {
          TStringList lines;
          for (auto& line : ReadTextFileLines(path)) lines.Add(line);
          ParsePBNLines(lines, store);
        }
      }
      std::vector<std::string> seen;
      for (const Problem& p : problems) seen.push_back(std::to_string(p.line) + "|" + p.text + "|" + p.offending);
      EXPECT_EQ(Dump(), c.dump) << "case " << c.file << (pieces ? ", in pieces" : "");
      EXPECT_EQ(seen, c.problems) << "case " << c.file << (pieces ? ", in pieces" : "");
    }
  }
}

}  // namespace
}  // namespace bridge
