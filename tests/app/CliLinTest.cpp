// pbnforqv --lin: the LIN files of the tree are converted too, under names
// that never collide with a PBN file's output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempTree.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempTree;

constexpr const char* kGame =
    "[Event \"Cli\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n"
    "[Declarer \"W\"]\n[Contract \"2S\"]\n[Result \"8\"]\n";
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
  TempTree t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/A.LIN", kLin);
  t.Write("data/sub/b.lin", kLin);
  EXPECT_EQ(Stdout(t.Root(), "-q -o plain data"), "1 files converted\n");
  EXPECT_FALSE(fs::exists(t / "plain/a-lin.pbn"));
  EXPECT_EQ(Stdout(t.Root(), "--lin -o out data"),
            "out/a.pbn\nout/A-lin.pbn\nout/sub/b.pbn\n3 files converted\n");
  EXPECT_NE(ReadBytes(t / "out/sub/b.pbn").find("[Board \"3\"]"), std::string::npos);
}

}  // namespace
}  // namespace bridge
