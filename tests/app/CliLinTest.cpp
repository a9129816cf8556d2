// pbnforqv --lin: the LIN files of the tree are converted too, under names
// that never collide with a PBN file's output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CliGame.h"
#include "Corpus.h"
#include "ScratchFolder.h"
#include "game/Game.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::kCliGame;

constexpr const char* kLin =
    "pn|a,b,c,d|st||md|3S49KH6D356KC245TQ,S268QAH29JQD4JC3J,STJH34578DQAC789K,|rh||"
    "ah|Board 3|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||\n";

std::string Stdout(const fs::path& folder, const std::string& args) {
  const std::string command = "cd '" + folder.string() + "' && '" + PBN_CLI + "' " + args +
                              " >stdout.txt 2>stderr.txt </dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(folder / "stderr.txt");
  return ReadBytes(folder / "stdout.txt");
}

TEST(CliLin, ConvertsLinFilesOnlyWhenAskedAndAvoidsPbnNames) {
  ScratchFolder t;
  t.Write("data/a.pbn", kCliGame);
  t.Write("data/A.LIN", kLin);
  t.Write("data/sub/b.lin", kLin);
  EXPECT_EQ(Stdout(t.Root(), "-q -o plain data"), "1 file converted\n");
  EXPECT_FALSE(fs::exists(t / "plain/a-lin.pbn"));
  EXPECT_EQ(Stdout(t.Root(), "--lin -o out data"),
            "out/a.pbn\nout/A-lin.pbn\nout/sub/b.pbn\n3 files converted\n");
  EXPECT_NE(ReadBytes(t / "out/sub/b.pbn").find("[Board \"3\"]"), std::string::npos);
}

// Every real LIN file converts, and its output holds one game for each
// distinct deal the file's boards carry.
TEST(CliLin, EveryCorpusLinFileConverts) {
  ScratchFolder t;
  const std::vector<fs::path> files = testing::CorpusFiles(".lin");
  SKIP_OR_FAIL_WITHOUT_CORPUS(!files.empty(), "LIN files");
  fs::create_directories(t / "data");
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::create_symlink(files[i], t / ("data/" + std::to_string(i) + ".lin"));
  }
  // Teaching records whose hands are all partial give no game; none fails.
  const std::string summary = Stdout(t.Root(), "-q --lin -o out data");
  EXPECT_EQ(summary.find("skipped"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("failed"), std::string::npos) << summary;
  const ScopedMessageHandler quiet([](const std::string&) {});
  for (std::size_t i = 0; i < files.size(); ++i) {
    TBridgeINI ini(t / ("data/" + std::to_string(i) + ".lin"));
    std::set<std::string> deals;
    for (int s = 0; s < ini.FSectionList.Count(); ++s)
      deals.insert(ini.ReadString(ini.FSectionList[s], "Deal", ""));
    const std::string out = ReadBytes(t / ("out/" + std::to_string(i) + ".pbn"));
    std::size_t games = 0;
    for (std::size_t at = out.find("[Deal "); at != std::string::npos;
         at = out.find("[Deal ", at + 1))
      ++games;
    EXPECT_EQ(games, deals.size()) << "case " << files[i];
  }
}

}  // namespace
}  // namespace bridge
