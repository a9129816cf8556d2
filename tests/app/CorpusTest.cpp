// Converts every game file of the shared corpus (PBN and LIN files written by
// many programs) with the real tool, then reads each output back with the
// library:
// - every game that the input holds with a valid deal is in the output, one
//   per distinct deal and in the same order, with the same deal, dealer,
//   vulnerability, auction calls, play cards in the same seats, contract,
//   declarer and result;
// - every output reads back without a single message (no read error, no
//   complaint about a deal).
// The only files left out are those the batch leaves alone by rule (names
// beginning with "QV ", the target program's own files).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Corpus.h"
#include "ScratchFolder.h"
#include "app/FolderSearch.h"
#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

// A call or card without what the writer sets apart and the reader joins
// again in its own order: its note reference and its annotations (and the
// blank that a LIN call may hold before them).
std::string Bare(std::string_view item) {
  item = item.substr(0, item.find_first_of("=$!?"));
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  return std::string(item);
}

// The calls of an auction, bare, without the empty items that commas in free
// text leave (written as nothing) and without the end mark that the writer
// adds to an auction it does not see as complete ("*", which reads back as
// an empty item).
std::string Calls(const TStringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string call = Bare(list[i]);
    if (i == 0 || !call.empty()) items.push_back(call);
  }
  if (items.size() > 1 && items.back() == "*") items.pop_back();
  return JoinCommaText(items);
}

// What must survive a conversion, read with parsing so that both sides carry
// the same normalisations. ActualPlays puts each card in its seat's column.
struct GameFacts {
  std::string deal, dealer, vul, auction, play, contract, declarer, result;

  static GameFacts Of(TBridgeINI& game, const std::string& section) {
    game.ReadGame(section, true);
    GameFacts f;
    f.deal = game.trDeal;
    f.dealer = std::to_string(static_cast<int>(game.Dealer));
    f.vul = std::to_string(static_cast<int>(game.trVul));
    f.auction = Calls(game.AuctionList);
    for (const auto& trick : game.ActualPlays) {
      for (const std::string& card : trick) f.play += Bare(card) + " ";
    }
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

// Where the batch writes a found file: its path below the chosen folder, as
// ".pbn"; a LIN file beside a PBN file of the same name takes "-lin" first.
fs::path OutputOf(const std::string& found, const std::string& prefix, bool lin,
                  const TStringList& pbnFiles) {
  std::string rel = found.substr(prefix.size());
  if (!lin) return rel;
  rel.erase(rel.size() - 4);
  for (const auto& pbn : pbnFiles) {
    if (SameText(std::string_view(pbn.text).substr(0, pbn.text.size() - 4), prefix + rel)) {
      rel += "-lin";
      break;
    }
  }
  return rel + ".pbn";
}

struct FileCount {
  std::string file;
  int in = 0;
  int out = 0;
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

TEST(Corpus, EveryGameComesBackFromItsConvertedFile) {
  const fs::path corpus = PBN_CORPUS;
  SKIP_OR_FAIL_WITHOUT_CORPUS(fs::is_directory(corpus), "corpus folder");
  ScratchFolder t;
  const std::string command = "'" + std::string(PBN_CLI) + "' --lin -o '" + (t / "out").string() +
                              "' '" + corpus.string() + "' >'" + (t / "stdout.txt").string() +
                              "' 2>'" + (t / "stderr.txt").string() + "' </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadBytes(t / "stderr.txt");
  ExpectOneLinePerProblemGrouped(ReadBytes(t / "stderr.txt"));

  std::vector<std::string> messages;
  const ScopedMessageHandler capture([&](const std::string& m) { messages.push_back(m); });
  const std::string prefix = fs::canonical(corpus).string() + "/";
  TStringList pbnFiles, linFiles;
  FindFilesInFolder(prefix, "*.pbn", true, pbnFiles);
  FindFilesInFolder(prefix, "*.lin", true, linFiles);
  std::vector<FileCount> counts;
  int games = 0;
  for (const TStringList* list : {&pbnFiles, &linFiles}) {
    for (const auto& entry : *list) {
      const fs::path source = entry.text;
      if (fs::is_directory(source) || source.filename().string().starts_with("QV ")) continue;
      const fs::path output = t / "out" / OutputOf(entry.text, prefix, list == &linFiles, pbnFiles);
      if (!fs::is_regular_file(output)) {
        ADD_FAILURE() << "not written: " << output;
        continue;
      }
      TBridgeINI in(source);
      messages.clear();
      TBridgeINI out(output);
      EXPECT_TRUE(messages.empty()) << output << " reads back with: " << messages.front();
      const int want = in.trProcessOrder.Count();
      const int got = out.trProcessOrder.Count();
      counts.push_back({source.string().substr(prefix.size()), want, got});
      games += want;
      if (got != want) {
        ADD_FAILURE() << source << ": " << want << " distinct deals read, " << got << " games written";
        continue;
      }
      EXPECT_EQ(out._MaxTables, 1) << source;
      for (int i = 0; i < got; ++i) {
        const GameFacts w = GameFacts::Of(in, in.trProcessOrder[i]);
        const GameFacts g = GameFacts::Of(out, out.trProcessOrder[i]);
        EXPECT_EQ(g.Describe(), w.Describe()) << source << " game " << i;
      }
    }
  }
  EXPECT_GT(counts.size(), 0u);
  std::printf("corpus: %zu files, %d games\n", counts.size(), games);
  for (const FileCount& c : counts) {
    if (c.in != c.out) std::printf("games in %d, out %d: %s\n", c.in, c.out, c.file.c_str());
  }
}

}  // namespace
}  // namespace bridge
