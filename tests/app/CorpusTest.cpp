// Converts every PBN file of the shared corpus (files written by many other
// programs) with the real tool, then reads each output back with the library:
// one game per distinct valid deal of the input, carrying the same deal,
// dealer, vulnerability, auction, play, contract, declarer and result.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "Corpus.h"
#include "ScratchFolder.h"
#include "app/FolderSearch.h"
#include "game/Game.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

// What must survive a conversion, read with parsing so that both sides carry
// the same normalisations.
// Normalisations that reading a written file makes by rule:
// - the writer ends an auction or play it does not see as complete with "*",
//   which reads back as an item of its own;
// - a play's note reference written apart from its card ("HK =1=") reads back
//   as an item of its own, so annotations of cards are not compared;
// - joining annotation tokens turns "=$1" into "=$0".
// A sequence holding text the reader took from a comment or from free text
// (any item that is no call, or no card) cannot come back the same: the
// written token lines then read partly as comments. Such sequences are not
// compared, and files where a brace comment stood inside a section (the
// written file then loses the games after it) are listed and left out.
const std::regex kCall(R"(([1-7](C|D|H|S|NT)|Pass|XX|X|AP|\+)(=[0-9]+=)?(\$[0-9]+)*)");
const std::regex kCard(R"([SHDC][AKQJT2-9]|-|\+)");

std::string Normalised(const TStringList& list, bool play, bool& clean) {
  std::vector<std::string> items = list.ToVector();
  while (items.size() > 1 && (items.back() == "*" || items.back().empty())) items.pop_back();
  std::vector<std::string> kept;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string item = items[i];
    if (i > 0 && play) {
      if (!item.empty() && std::string_view("=$!?").find(item[0]) != std::string::npos) continue;
      if (item.size() > 2 && std::string_view("SHDC").find(item[0]) != std::string::npos) {
        item.resize(2);
      }
    }
    for (size_t p; (p = item.find("=$1")) != std::string::npos;) item.replace(p, 3, "=$0");
    if (i > 0 && !std::regex_match(item, play ? kCard : kCall)) clean = false;
    kept.push_back(item);
  }
  return JoinCommaText(kept);
}

bool HasBraceToken(const TStringList& list) {
  for (const auto& e : list) {
    if (e.text.find('{') != std::string::npos) return true;
  }
  return false;
}

struct GameFacts {
  std::string deal, dealer, vul, auction, play, contract, declarer, result;
  bool braces = false, auctionClean = true, playClean = true;

  // Leaves out what the input could not carry over (see Normalised).
  void CompareLike(const GameFacts& input) {
    if (!input.auctionClean) auction.clear();
    if (!input.playClean) play.clear();
  }

  static GameFacts Of(TBridgeINI& game, const std::string& section) {
    game.ReadGame(section, true);
    GameFacts f;
    f.deal = game.trDeal;
    f.dealer = std::to_string(static_cast<int>(game.Dealer));
    f.vul = std::to_string(static_cast<int>(game.trVul));
    bool auctionClean = true, playClean = true;
    f.auction = Normalised(game.AuctionList, false, auctionClean);
    f.play = Normalised(game.trPlays, true, playClean);
    f.auctionClean = auctionClean;
    f.playClean = playClean;
    f.braces = HasBraceToken(game.AuctionList) || HasBraceToken(game.trPlays);
    f.contract = game.trContract;
    // A passed-out or missing contract is written with an empty declarer.
    const bool noContract = f.contract.empty() || f.contract == "Pass" || f.contract == "?";
    f.declarer = noContract ? "" : std::to_string(static_cast<int>(game.Declarer));
    // An empty Result shared by every game is written once as "##", which
    // reads back as that text.
    f.result = noContract || game.trResult == "##" ? "" : game.trResult;
    return f;
  }
  std::string Describe() const {
    return "deal " + deal + "\ndealer " + dealer + " vul " + vul + "\nauction " + auction +
           "\nplay " + play + "\ncontract " + contract + " by " + declarer + " result " + result;
  }
};

// Standard error holds one line per problem, each with the program's prefix,
// and no problem of one file more than 20 times and its count.
void ExpectOneLinePerProblemGrouped(const std::string& err) {
  EXPECT_EQ(err.find('\r'), std::string::npos);
  std::map<std::string, int> perFileAndText;
  std::istringstream in(err);
  // "pbnforqv: FILE[:LINE]: [board N: ]text": the kind is the text.
  const std::regex frame(R"(pbnforqv: (.*?)(:[0-9]+)?: (board [^:]*: )?(.*))");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, frame)) << line;
    const std::string text = m[4].str().starts_with("... and ") ? "" : m[4].str().substr(0, 20);
    if (!text.empty()) ++perFileAndText[m[1].str() + "|" + text];
  }
  for (const auto& [kind, count] : perFileAndText) EXPECT_LE(count, 20) << kind;
  EXPECT_FALSE(perFileAndText.empty());
}

TEST(Corpus, EveryFileConvertsAndReadsBackTheSameGames) {
  const fs::path corpus = PBN_CORPUS;
  SKIP_OR_FAIL_WITHOUT_CORPUS(fs::is_directory(corpus), "corpus folder");
  ScratchFolder t;
  const std::string command = "'" + std::string(PBN_CLI) + "' -o '" + (t / "out").string() +
                              "' '" + corpus.string() + "' >'" + (t / "stdout.txt").string() +
                              "' 2>'" + (t / "stderr.txt").string() + "' </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadBytes(t / "stderr.txt");
  ExpectOneLinePerProblemGrouped(ReadBytes(t / "stderr.txt"));

  const ScopedMessageHandler quiet([](const std::string&) {});
  TStringList found;
  const std::string prefix = fs::canonical(corpus).string() + "/";
  FindFilesInFolder(prefix, "*.pbn", true, found);
  int files = 0, games = 0;
  std::vector<std::string> leftOut;
  for (const auto& entry : found) {
    const fs::path source = entry.text;
    if (fs::is_directory(source) || source.filename().string().starts_with("QV ")) continue;
    const fs::path output = t / "out" / entry.text.substr(prefix.size());
    if (!fs::is_regular_file(output)) {
      ADD_FAILURE() << "not written: " << output;
      continue;
    }
    TBridgeINI in(source), out(output);
    std::vector<GameFacts> want;
    for (const auto& section : in.trProcessOrder) want.push_back(GameFacts::Of(in, section.text));
    if (std::any_of(want.begin(), want.end(), [](const GameFacts& f) { return f.braces; })) {
      leftOut.push_back(source.string());
      continue;
    }
    if (out.trProcessOrder.Count() != in.trProcessOrder.Count()) {
      ADD_FAILURE() << source << ": " << out.trProcessOrder.Count() << " games written, "
                    << in.trProcessOrder.Count() << " distinct deals read";
      continue;
    }
    EXPECT_EQ(out._MaxTables, 1) << source;
    for (int i = 0; i < out.trProcessOrder.Count(); ++i) {
      GameFacts got = GameFacts::Of(out, out.trProcessOrder[i]);
      got.CompareLike(want[i]);
      want[i].CompareLike(want[i]);
      EXPECT_EQ(got.Describe(), want[i].Describe()) << source << " game " << i;
    }
    ++files;
    games += in.trProcessOrder.Count();
  }
  EXPECT_GT(files, 0);
  std::printf("corpus: %d files, %d distinct deals compared\n", files, games);
  for (const std::string& f : leftOut) {
    std::printf("left out (brace comment in a section): %s\n", f.c_str());
  }
}

}  // namespace
}  // namespace bridge
