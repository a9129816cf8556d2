// The command-line front end as a user meets it: arguments, streams, exit
// status. Every case runs the real binary; the inputs are hashed before and
// after each run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CliGame.h"
#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::kCliGame;
using testing::ReadBytes;
using testing::ScratchFolder;

struct RunResult {
  int exit = -1;
  std::string out, err;
};

// Runs the tool in folder with the given (already quoted) arguments;
// standard output goes to `stdoutTarget` when one is given.
RunResult RunCli(const fs::path& folder, const std::string& args,
                 const std::string& stdoutTarget = "stdout.txt") {
  const std::string command = "cd '" + folder.string() + "' && '" + PBN_CLI + "' " + args +
                              " >" + stdoutTarget + " 2>stderr.txt </dev/null";
  const int status = std::system(command.c_str());
  RunResult r;
  if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
  r.out = ReadBytes(folder / "stdout.txt");
  r.err = ReadBytes(folder / "stderr.txt");
  fs::remove(folder / "stdout.txt");
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::map<std::string, std::string> Hashes(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) files[e.path().string()] = std::to_string(std::hash<std::string>{}(ReadBytes(e.path())));
  }
  return files;
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Write("data/a.pbn", kCliGame);
    t.Write("data/nodeal.pbn", "[Event \"x\"]\n[Board \"9\"]\n");
    t.Write("more/b.pbn", kCliGame);
    t.Write("blocker", "a file where a folder must go");
    before_ = Hashes(t / "data");
  }
  void TearDown() override { EXPECT_EQ(Hashes(t / "data"), before_) << "an input changed"; }
  ScratchFolder t;

 private:
  std::map<std::string, std::string> before_;
};

constexpr const char* kTwoFiles =
    "1 file converted, 1 with no game, 1 with problems (2 problems)\n";

// A table for kCliGame's deal, odd rows and all: a file that brings one is
// written as it is with --dd, nothing solved.
std::string WithTable() {
  std::string game =
      std::string(kCliGame) + "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  for (const char* hand : {"N", "E", "S", "W"}) {
    for (const char* strain : {"C", "D", "H", "S", "NT"})
      game += std::string(hand) + " " + strain + " 7\n";
  }
  return game;
}

TEST_F(Cli, OptionFormsPathsStreamsAndExitStatus) {
  t.Write("tabled/t.pbn", WithTable());
  struct Case {
    const char* args;
    int exit;
    const char* out;  // the whole standard output, or nullptr: not checked
    const char* err;  // a piece standard error holds ("": must be empty)
  } cases[] = {
      {"--help", 0, nullptr, ""},
      {"", 2, "", "pbnforqv: no PATH given"},
      {"-x data", 2, "", "pbnforqv: unknown option -x"},
      {"--bogus data", 2, "", "pbnforqv: unknown option --bogus"},
      {"data -o", 2, "", "pbnforqv: -o needs a value"},
      {"-j 0 data", 2, "", "--jobs needs a number"},
      {"--max-size=lots data", 2, "", "--max-size needs a number"},
      {"-o out missing", 1, "", "pbnforqv: Cannot find \"missing\". No such file or directory"},
      {"-o blocker/out data", 1, "", "pbnforqv: Cannot create folder"},
      {"-qo out1 data", 0, kTwoFiles, ""},
      {"-oout2 data", 0, "out2/a.pbn\nout2/nodeal.pbn\n", "pbnforqv: data/nodeal.pbn: board 9: Missing Deal\n"},
      {"--output=out3 data", 0, "out3/a.pbn\nout3/nodeal.pbn\n", "no game found"},
      {"--out out4 -j 2 data", 0, "out4/a.pbn\nout4/nodeal.pbn\n", "no game found"},
      {"-o out5 data/a.pbn", 0, "out5/a.pbn\n1 file converted\n", ""},
      {"-o out6 data/a.pbn more", 0, "out6/a.pbn\nout6/b.pbn\n2 files converted\n", ""},
      {"-n -o out7 data/a.pbn", 0, "out7/a.pbn\n1 file converted, dry run: nothing written\n", ""},
      {"-o out8 -- data", 0, nullptr, "Missing Deal"},
      {"--max-size 1 -o out9 data/a.pbn", 0, nullptr, ""},
      {"--dd -o out10 data/a.pbn", 0, "out10/a.pbn\n1 file converted\n", ""},
      {"--dd -o out11 tabled", 0, "out11/t.pbn\n1 file converted\n", ""},
      {"-o out12 tabled", 0, "out12/t.pbn\n1 file converted\n", ""},
  };
  for (const Case& c : cases) {
    const RunResult r = RunCli(t.Root(), c.args);
    EXPECT_EQ(r.exit, c.exit) << "case " << c.args << "\n" << r.err;
    if (c.out != nullptr) {
      // A run that converts ends with its summary.
      const std::string want = std::string(c.out) + (std::string(c.out).ends_with("pbn\n") ? kTwoFiles : "");
      EXPECT_EQ(r.out, want) << "case " << c.args;
    }
    if (*c.err == '\0') {
      EXPECT_EQ(r.err, "") << "case " << c.args;
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << "case " << c.args << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "case " << c.args;
    for (const std::string& line : Lines(r.err)) {
      EXPECT_TRUE(line.starts_with("pbnforqv: ") || line.starts_with("Try 'pbnforqv --help'"))
          << "case " << c.args << ": " << line;
    }
    // The progress line is for terminals only.
    EXPECT_EQ(r.err.find("[1/"), std::string::npos) << "case " << c.args;
  }
  EXPECT_FALSE(fs::exists(t / "out7"));
  EXPECT_NE(ReadBytes(t / "out10/a.pbn").find("[OptimumResultTable "), std::string::npos);
  EXPECT_NE(ReadBytes(t / "out11/t.pbn").find("W    NT  7 \r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(t / "out11/t.pbn"), ReadBytes(t / "out12/t.pbn"));
}

TEST_F(Cli, HelpTellsTheExitStatusesAndVersionGoesToStandardOutput) {
  const std::string help = RunCli(t.Root(), "--help").out;
  EXPECT_TRUE(help.starts_with("Usage: pbnforqv [OPTION]... PATH...")) << help;
  EXPECT_NE(help.find("Exit status: 0 when every file was converted"), std::string::npos);
  EXPECT_TRUE(RunCli(t.Root(), "--version").out.starts_with("pbnforqv "));
}

// Skipped and failed files are named, on one line each, and set exit status 1;
// thousands of one problem in a file are shown as 20 and a count.
TEST_F(Cli, SkipsFailuresAndGroupedProblems) {
  std::string boards = "%1\n%2\n%3\n%4\n%5\n";
  for (int b = 1; b <= 3816; ++b) boards += "[Board \"" + std::to_string(b) + "\"]\n\n";
  t.Write("data/many.pbn", boards);
  fs::create_symlink("nowhere", t / "data/dangling.pbn");
  const RunResult r = RunCli(t.Root(), "-o out data");
  fs::remove(t / "data/many.pbn");
  fs::remove(t / "data/dangling.pbn");
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(Lines(r.out).back(),
            "1 file converted, 2 with no game, 1 skipped, 2 with problems (3,819 problems)");
  int missing = 0;
  for (const std::string& line : Lines(r.err)) missing += line.find("many.pbn: board") != std::string::npos;
  EXPECT_EQ(missing, 20);
  EXPECT_NE(r.err.find("pbnforqv: data/many.pbn: ... and 3,796 more boards without a deal\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("pbnforqv: data/dangling.pbn: skipped: Not a regular file (a link that "
                       "leads nowhere)\n"),
            std::string::npos) << r.err;
  // -q keeps what made the exit status 1 and the summary.
  const RunResult quiet = RunCli(t.Root(), "-q -o out data");
  EXPECT_EQ(quiet.err, "");
}

TEST_F(Cli, StandardOutputThatCannotBeWrittenIsAnError) {
  for (const char* args : {"-o out data", "--help"}) {
    const RunResult r = RunCli(t.Root(), args, "/dev/full");
    EXPECT_EQ(r.exit, 1) << "case " << args;
    EXPECT_NE(r.err.find("pbnforqv: cannot write to standard output: No space left on device"),
              std::string::npos)
        << "case " << args << "\n" << r.err;
  }
}

// The one progress line is drawn over with a carriage return, so it must
// never wrap: a long path gives up its front to the terminal's width, and
// with --dd the deals solved so far stand after the file.
TEST_F(Cli, ProgressLineWhileStandardErrorIsATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  t.Write("deep/A long folder name of a club/a.pbn", kCliGame);
  struct Case {
    const char* args;
    int columns;
    std::vector<const char*> lines;  // each drawn as "\r" LINE "\033[K"
  } cases[] = {
      {"-o out data", 80, {"[1/2] data/a.pbn", "[2/2] data/nodeal.pbn"}},
      {"-o out1 deep", 30, {"[1/1] ...name of a club/a.pbn"}},
      {"--dd -o out2 deep", 30, {"[1/1] ...name of a club/a.pbn", "[1/1] ...lub/a.pbn: deals 1/1"}},
  };
  for (const Case& c : cases) {
    // script(1) gives the tool a terminal; both streams then land in one file.
    const std::string command = "cd '" + t.Root().string() + "' && script -qec \"stty cols " +
                                std::to_string(c.columns) + "; '" + PBN_CLI + "' " + c.args +
                                "\" /dev/null >tty.txt </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "case " << c.args;
    const std::string tty = ReadBytes(t / "tty.txt");
    std::size_t last = 0;
    for (const std::string line : c.lines) {
      last = tty.find("\r" + line + "\033[K", last);
      ASSERT_NE(last, std::string::npos) << "case " << c.args << ": " << line << "\n" << tty;
    }
    // Erased before anything else is written.
    EXPECT_NE(tty.find("\r\033[K", last), std::string::npos) << "case " << c.args << "\n" << tty;
  }
}

}  // namespace
}  // namespace bridge
