// The command-line front end as a user meets it: arguments, streams, exit
// status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CliGame.h"
#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::kCliGame;


struct RunResult {
  int exit = -1;
  std::string out, err;
};

// Runs the tool in folder with the given (already quoted) arguments.
RunResult RunCli(const fs::path& folder, const std::string& args) {
  const std::string command = "cd '" + folder.string() + "' && '" + PBN_CLI + "' " + args +
                              " >stdout.txt 2>stderr.txt </dev/null";
  const int status = std::system(command.c_str());
  RunResult r;
  if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
  r.out = ReadBytes(folder / "stdout.txt");
  r.err = ReadBytes(folder / "stderr.txt");
  return r;
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Write("data/a.pbn", kCliGame);
    t.Write("data/nodeal.pbn", "[Event \"x\"]\n[Board \"9\"]\n");
    t.Write("blocker", "a file where a folder must go");
  }
  ScratchFolder t;
};

TEST_F(Cli, ArgumentsStreamsAndExitStatus) {
  struct Case {
    const char* args;
    int exit;
    const char* out;  // the whole standard output, or nullptr: not checked
    const char* err;  // a piece standard error holds ("" : must be empty)
  } cases[] = {
      {"--help", 0, nullptr, ""},
      {"", 2, "", "no PATH given"},
      {"-x data", 2, "", "unknown option -x"},
      {"-o", 2, "", "-o needs a folder"},
      {"-o out data more", 2, "", "only one PATH"},
      {"-o out missing", 1, "", "Cannot find \"missing\". No such file or directory"},
      {"-o blocker/out data", 1, "", "Cannot create folder"},
      {"-o out data", 0, "out/a.pbn\nout/nodeal.pbn\n2 files converted\n", "Missing Deal"},
      {"--output=out2 data/a.pbn", 0, "out2/a.pbn\nout2/nodeal.pbn\n2 files converted\n",
       "Missing Deal"},
      {"-q -o out3 data", 0, "2 files converted\n", ""},
      {"-o out4 -- data", 0, nullptr, "Missing Deal"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunCli(t.Root(), c.args);
    EXPECT_EQ(r.exit, c.exit) << "case " << c.args << "\n" << r.err;
    if (c.out) {
      EXPECT_EQ(r.out, c.out) << "case " << c.args;
    }
    if (*c.err == '\0') {
      EXPECT_EQ(r.err, "") << "case " << c.args;
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << "case " << c.args << "\n" << r.err;
    }
    // The progress line is for terminals only.
    EXPECT_EQ(r.err.find("[1/"), std::string::npos) << "case " << c.args;
  }
}

TEST_F(Cli, HelpAndVersionGoToStandardOutput) {
  EXPECT_NE(RunCli(t.Root(), "--help").out.find("Usage: pbnforqv [-o DIR] [-q] PATH"),
            std::string::npos);
  EXPECT_TRUE(RunCli(t.Root(), "--version").out.starts_with("pbnforqv "));
}

TEST_F(Cli, ProgressLineWhileStandardErrorIsATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  // script(1) gives the tool a terminal; both streams then land in one file.
  const std::string command = "cd '" + t.Root().string() + "' && script -qec \"'" +
                              PBN_CLI + "' -o out data\" /dev/null >tty.txt </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string tty = ReadBytes(t / "tty.txt");
  EXPECT_NE(tty.find("\r[1/2] "), std::string::npos) << tty;
  EXPECT_NE(tty.find("\r[2/2] "), std::string::npos) << tty;
  EXPECT_NE(tty.find("2 files converted"), std::string::npos) << tty;
}

}  // namespace
}  // namespace bridge
