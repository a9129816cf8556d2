// The batch through a host that records what it is told: order, names,
// what is skipped or refused, and the summary. Every test hashes its inputs
// before and after: a batch never changes a file it reads.
#include "app/Batch.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CurrentFolder.h"
#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

// One complete game with a deal, contract and result, so each input holding it counts as converted
// and its output begins with kHeaderLine.
constexpr const char* kGame =
    "[Event \"Tree\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n"
    "[Declarer \"W\"]\n[Contract \"2S\"]\n[Result \"8\"]\n";
constexpr const char* kLin =
    "qx|o1|md|1S23456789TJQKA,H23456789TJQKA,D23456789TJQKA|sv|0|mb|p|mb|p|mb|p|mb|p|";
// Every written output must start with these exact bytes, carriage return and line feed included,
// and an input with no game is written as this line alone.
constexpr const char* kHeaderLine = "%KVL 7.78 \r\n";

// Every file below root with its bytes: taken before and after a batch.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keys are paths relative to root, so snapshots taken before and after a batch compare equal;
  // values are whole file contents, so a change to any byte shows.
  std::map<std::string, std::string> files;
  std::error_code ec;
  // The error_code overloads keep a folder that cannot be read, such as data/locked with mode 0,
  // from throwing; the walk ends at the first error instead.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::error_code typeEc;
    // symlink_status does not follow links, so dangling or looping links and the link to
    // /proc/self/mem are never read, and the named pipe is never opened, which could block.
    if (it->symlink_status(typeEc).type() == fs::file_type::regular) files[fs::relative(it->path(), root).string()] = ReadBytes(it->path());
  }
  return files;
}

// Records every host operation, paths relative to the scratch folder.
class FakeHost : public BatchHost {
 public:
  // Keeps a reference to the scratch folder, so the host must not outlive it; ChooseInputs hands
  // back the same inputs each time.
  FakeHost(const ScratchFolder& tree, std::vector<fs::path> inputs)
      : tree_(tree), inputs_(std::move(inputs)) {}

  void ClearResult() override { log.push_back("clear"); }
  // An empty list stands for a user who cancels the choice; the batch then logs only clear and
  // choose, with no busy or idle.
  std::vector<fs::path> ChooseInputs() override {
    log.push_back("choose");
    return inputs_;
  }
  void SetBusy() override { log.push_back("busy"); }
  void SetIdle() override { log.push_back("idle"); }
  void ReportWrittenPath(const fs::path& path) override { written.push_back(Rel(path)); }
  void ReportProblem(const Problem& p) override {
    // Stored as "file|board|message"; the board is empty for problems about a whole file, as in
    // "data/empty.pbn||no game found".
    problems.push_back(Rel(p.file) + "|" + p.board + "|" + ProblemMessage(p));
  }
  void ReportLeftAlone(const fs::path& file) override { leftAlone.push_back(Rel(file)); }
  void ShowResult(const BatchSummary& s) override {
    summary = s;
    // Logged next to clear, busy and idle, so tests can check that the result comes before idle.
    log.push_back("result " + s.Text());
  }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  // k runs from 1 to n; a test sets cancelAt so that the report for file k raises the flag that
  // Cancelled returns.
  void ReportProgress(int k, int n, const fs::path&) override {
    progress.push_back(std::to_string(k) + "/" + std::to_string(n));
    if (cancelAt == k) cancelled = true;
  }
  bool Cancelled() override { return cancelled; }

  std::vector<std::string> log, written, problems, leftAlone, progress;
  BatchSummary summary;
  int cancelAt = -1;
  bool cancelled = false;

  // Strips the scratch root and its slash; a path outside the root, or a relative one such as
  // "out/a.pbn", comes back unchanged.
  std::string Rel(const fs::path& p) const {
    const std::string s = p.string(), root = tree_.Root().string() + "/";
    return s.starts_with(root) ? s.substr(root.size()) : s;
  }

 private:
  const ScratchFolder& tree_;
  std::vector<fs::path> inputs_;
};

// The output root sits beside data, so Snapshot of data never sees the outputs.
BatchOptions Into(const ScratchFolder& t) { return BatchOptions{t / "out"}; }

// Runs a batch over `inputs` and checks that no file below data/ changed.
FakeHost RunBatch(const ScratchFolder& t, std::vector<fs::path> inputs, BatchOptions options) {
  const auto before = Snapshot(t / "data");
  FakeHost host(t, std::move(inputs));
  // Only batches expected to finish go through here; tests that expect a throw call
  // ConvertFolderTree themselves.
  ConvertFolderTree(host, options);
  EXPECT_EQ(Snapshot(t / "data"), before) << "an input changed";
  return host;
}

// Order is by name with letter case ignored, files of a folder before its subfolders; only a name
// starting with capital "QV" and a space is left alone, yet it still counts in the 7/7 progress.
TEST(ConvertFolderTree, OrderRelativePathsAndTheQVRule) {
  ScratchFolder t;
  for (const char* rel : {"data/b.pbn", "data/QV skip.pbn", "data/qv lower.pbn", "data/QVx.pbn",
                          "data/A.PBN", "data/sub/c.pbn", "data/deep/mid/d.pbn"}) {
    t.Write(rel, kGame);
  }
  const FakeHost host = RunBatch(t, {t / "data"}, Into(t));
  const std::vector<std::string> written = {"out/A.PBN", "out/b.pbn", "out/qv lower.pbn",
                                            "out/QVx.pbn", "out/deep/mid/d.pbn", "out/sub/c.pbn"};
  EXPECT_EQ(host.written, written);
  EXPECT_EQ(host.leftAlone, std::vector<std::string>{"data/QV skip.pbn"});
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "choose", "busy",
                                                "result 6 files converted", "idle"}));
  EXPECT_EQ(host.progress.back(), "7/7");
  for (const std::string& rel : written) {
    EXPECT_TRUE(ReadBytes(t / rel).starts_with(kHeaderLine)) << "case " << rel;
  }
  EXPECT_EQ(host.summary.ExitStatus(), 0);
}

// An empty folder still makes the output root but leaves it empty; an empty input list stops after
// choose and makes no output root at all.
TEST(ConvertFolderTree, EmptyFolderCreatesOnlyTheOutputRootAndCancelNothing) {
  ScratchFolder t;
  t.Folder("data");
  EXPECT_EQ(RunBatch(t, {t / "data"}, Into(t)).summary.Text(), "0 files converted");
  EXPECT_TRUE(fs::is_empty(t / "out"));

  t.Write("data/a.pbn", kGame);
  const FakeHost cancelled = RunBatch(t, {}, BatchOptions{t / "out2"});
  EXPECT_EQ(cancelled.log, (std::vector<std::string>{"clear", "choose"}));
  EXPECT_FALSE(fs::exists(t / "out2"));
}

// A file PATH converts that file alone; several PATHs share one output tree.
TEST(ConvertFolderTree, SeveralPathsAndAFilePath) {
  ScratchFolder t;
  t.Write("data/one/a.pbn", kGame);
  t.Write("data/one/b.pbn", kGame);
  t.Write("data/two/sub/c.pbn", kGame);
  // A file given as a PATH lands directly under out, while files under data/two keep only the part
  // of their path below two.
  const FakeHost host = RunBatch(t, {t / "data/one/b.pbn", t / "data/two"}, Into(t));
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/b.pbn", "out/sub/c.pbn"}));
}

// Faults 1 and 2: the output folder inside the chosen folder is never
// searched, so a second run converts nothing of the first run's output, and
// replaces its own earlier outputs.
TEST(ConvertFolderTree, OutputRootInsideTheTreeIsNeverSearched) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/sub/b.pbn", kGame);
  // The output root lies inside the searched folder.
  const BatchOptions inside{t / "data/Quorvel PBN Files"};
  // The second run writes the same two paths, not "-2" names, so its earlier outputs are replaced
  // and the output folder is not searched as input.
  for (int run = 0; run < 2; ++run) {
    FakeHost host(t, {t / "data"});
    ConvertFolderTree(host, inside);
    EXPECT_EQ(host.written, (std::vector<std::string>{"data/Quorvel PBN Files/a.pbn",
                                                      "data/Quorvel PBN Files/sub/b.pbn"}))
        << "case run " << run;
  }
  EXPECT_FALSE(fs::exists(t / "data/Quorvel PBN Files/Quorvel PBN Files"));
}

// Fault 1: a batch that would replace one of its inputs, or a user's own game
// file where an output goes, is refused before it writes anything.
TEST(ConvertFolderTree, RefusesToReplaceInputsOrUsersFiles) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  // A file without a deal stands for a user's only copy that an output into data/sub would
  // replace.
  t.Write("data/sub/a.pbn", "[Event \"the only copy\"]\n");
  t.Write("data/sub/deeper/x.pbn", kGame);
  struct Case {
    const char* name;
    std::vector<fs::path> inputs;
    fs::path output;
    const char* says;
  } cases[] = {
      {"output is the chosen folder", {t / "data"}, t / "data", "is a folder being converted"},
      {"output inside, user's file there", {t / "data"}, t / "data/sub", "no converted file"},
      {"output is an input's folder", {t / "data/sub/deeper/x.pbn", t / "data/sub"},
       t / "data/sub/deeper", "a file of this batch"},
  };
  for (const Case& c : cases) {
    const auto before = Snapshot(t.Root());
    FakeHost host(t, c.inputs);
    try {
      ConvertFolderTree(host, BatchOptions{c.output});
      ADD_FAILURE() << "not refused: " << c.name;
    } catch (const EBatchError& e) {
      // Only a piece of the message is matched, so its wording around that piece may change.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(Snapshot(t.Root()), before) << "case " << c.name;
    EXPECT_TRUE(host.written.empty()) << "case " << c.name;
    // Even a refused batch ends with idle.
    EXPECT_EQ(host.log.back(), "idle") << "case " << c.name;
  }
}

// Fault 3: outputs that would share a path (letter case aside) all survive;
// the later one takes "-2", and the summary says so.
TEST(ConvertFolderTree, OneOutputPathPerNameRegardlessOfCase) {
  ScratchFolder t;
  t.Write("data/x.pbn", kGame);
  // Four names compete: x.lin wants x-lin.pbn, which the PBN file x-lin.pbn already takes, and
  // y.lin and y.LIN both want y.pbn.
  t.Write("data/x-lin.pbn", kGame);
  t.Write("data/x.lin", kLin);
  t.Write("data/y.lin", kLin);
  t.Write("data/y.LIN", kLin);
  BatchOptions options = Into(t);
  options.convertLIN = true;
  const FakeHost host = RunBatch(t, {t / "data"}, options);
  // The outputs of the .pbn files come first; each later claimant of a taken name gets "-2",
  // giving two renames and two problems.
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/x-lin.pbn", "out/x.pbn",
                                                    "out/x-lin-2.pbn", "out/y.pbn",
                                                    "out/y-2.pbn"}));
  EXPECT_EQ(host.summary.Text(), "5 files converted, 2 written under another name");
  EXPECT_EQ(host.summary.ExitStatus(), 0);
  ASSERT_EQ(host.problems.size(), 2u);
  EXPECT_NE(host.problems[0].find("x-lin.pbn\" is the output of another file"), std::string::npos)
      << host.problems[0];
  // Five distinct files remain on disk: no output was written over another.
  EXPECT_EQ(Snapshot(t / "out").size(), 5u);
}

// Faults 4 and 5: what is no regular file is passed over and named; a file
// without a game is written as its header line and counted apart.
TEST(ConvertFolderTree, NonFilesAreSkippedAndNamedAndEmptyFilesCountedApart) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/empty.pbn", "");
  // Bytes that hold no game count as no game, like the empty file, which makes noGame 2.
  t.Write("data/garbage.pbn", "\x01\x02 not a game\n");
  fs::create_symlink("nowhere.pbn", t / "data/dangling.pbn");
  fs::create_symlink("loop2.pbn", t / "data/loop1.pbn");
  fs::create_symlink("loop1.pbn", t / "data/loop2.pbn");
  ASSERT_EQ(mkfifo((t / "data/pipe.pbn").c_str(), 0644), 0);
  t.Write("data/locked/inside.pbn", kGame);
  // Mode 0 makes the folder unreadable to a normal user; access tells whether this runner, such as
  // root, can still read it, and the expected results follow that.
  chmod((t / "data/locked").c_str(), 0);
  const bool rootReadsAll = access((t / "data/locked").c_str(), R_OK) == 0;
  const FakeHost host = RunBatch(t, {t / "data"}, Into(t));
  // Restores the rights so the scratch folder can be removed.
  chmod((t / "data/locked").c_str(), 0755);

  std::vector<std::string> written = {"out/a.pbn", "out/empty.pbn", "out/garbage.pbn"};
  if (rootReadsAll) written.push_back("out/locked/inside.pbn");
  EXPECT_EQ(host.written, written);
  EXPECT_EQ(ReadBytes(t / "out/empty.pbn"), kHeaderLine);
  const std::vector<std::string> skipped = {
      "data/dangling.pbn||skipped: Not a regular file (a link that leads nowhere)",
      "data/loop1.pbn||skipped: Not a regular file (Too many levels of symbolic links)",
      "data/loop2.pbn||skipped: Not a regular file (Too many levels of symbolic links)",
      "data/pipe.pbn||skipped: Not a regular file (a named pipe)"};
  for (const std::string& s : skipped) {
    EXPECT_NE(std::find(host.problems.begin(), host.problems.end(), s), host.problems.end()) << s;
  }
  EXPECT_NE(std::find(host.problems.begin(), host.problems.end(), "data/empty.pbn||no game found"),
            host.problems.end());
  const int unsearched = rootReadsAll ? 0 : 1;
  // Four skipped entries, the two loop links, the dangling link and the pipe, plus the folder that
  // could not be searched.
  EXPECT_EQ(host.summary.skipped, 4 + unsearched);
  EXPECT_EQ(host.summary.noGame, 2);
  // The empty and garbage files are written but counted under noGame, so converted holds only
  // a.pbn and, when readable, locked/inside.pbn.
  EXPECT_EQ(host.summary.converted, rootReadsAll ? 2 : 1);
  EXPECT_EQ(host.summary.ExitStatus(), 1);
  if (!rootReadsAll) {
    // The unsearched folder is expected as the first problem, ahead of any file's, with its path
    // ending in a slash.
    EXPECT_EQ(host.problems.front(), "data/locked/||folder not searched: Permission denied");
  }
  EXPECT_FALSE(fs::exists(t / "out/pipe.pbn"));
  EXPECT_FALSE(fs::exists(t / "out/dangling.pbn"));
}

// Fault 6: a file that cannot be read fails alone, named with the system's
// reason; the batch goes on. Root reads every file whatever its rights, so
// the unreadable file is one whose reads fail: the memory file of a process.
TEST(ConvertFolderTree, UnreadableFileFailsAloneAndTheBatchGoesOn) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/c.pbn", kGame);
  // Reading /proc/self/mem from its start fails with an input/output error even for root.
  fs::create_symlink("/proc/self/mem", t / "data/b.pbn");
  // A regular file where the folder out/sub must go makes sub/d.pbn fail when its folder is
  // created, the second failure.
  t.Write("out/sub", "a file where the folder sub must go");
  t.Write("data/sub/d.pbn", kGame);
  const FakeHost host = RunBatch(t, {t / "data"}, Into(t));
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn", "out/c.pbn"}));
  ASSERT_EQ(host.problems.size(), 2u);
  EXPECT_NE(host.problems[0].find("Cannot read file \"" + (t / "data/b.pbn").string() +
                                  "\". Input/output error"),
            std::string::npos)
      << host.problems[0];
  EXPECT_NE(host.problems[1].find("Cannot create folder"), std::string::npos) << host.problems[1];
  EXPECT_EQ(host.summary.Text(), "2 files converted, 2 failed");
  EXPECT_EQ(host.summary.ExitStatus(), 1);
}

// Fault 7: a file over the size limit is skipped with a message naming it.
TEST(ConvertFolderTree, FileOverTheSizeLimitIsSkipped) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  // 3 MB of spaces against a 2 MB limit; the message gives both sizes in whole MB.
  t.Write("data/big.pbn", std::string(3 * 1024 * 1024, ' '));
  BatchOptions options = Into(t);
  options.sizeLimit = 2 * 1024 * 1024;
  const FakeHost host = RunBatch(t, {t / "data"}, options);
  EXPECT_EQ(host.written, std::vector<std::string>{"out/a.pbn"});
  EXPECT_EQ(host.problems,
            std::vector<std::string>{
                "data/big.pbn||skipped: File larger than the limit of 2 MB (see --max-size): 3 MB"});
  EXPECT_EQ(host.summary.ExitStatus(), 1);
}

TEST(ConvertFolderTree, CancelStopsBetweenFilesAndKeepsWhatWasWritten) {
  ScratchFolder t;
  for (const char* rel : {"data/a.pbn", "data/b.pbn", "data/c.pbn"}) t.Write(rel, kGame);
  FakeHost host(t, {t / "data"});
  // With cancelAt 2, a and b are still written and c is not, so the flag takes effect only before
  // the next file.
  host.cancelAt = 2;
  ConvertFolderTree(host, Into(t));
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn", "out/b.pbn"}));
  EXPECT_EQ(host.summary.Text(), "2 files converted, cancelled");
  EXPECT_EQ(host.summary.ExitStatus(), 1);
  EXPECT_FALSE(fs::exists(t / "out/c.pbn"));
}

TEST(ConvertFolderTree, DryRunReadsAndListsButWritesNothing) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  // A board with no deal gives two problems, Missing Deal and no game found, which the dry-run
  // summary counts.
  t.Write("data/sub/nodeal.pbn", "[Event \"x\"]\n[Board \"4\"]\n");
  BatchOptions options = Into(t);
  options.dryRun = true;
  const FakeHost host = RunBatch(t, {t / "data"}, options);
  // Outputs are still reported as if written, yet out itself is never created.
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn", "out/sub/nodeal.pbn"}));
  EXPECT_EQ(host.summary.Text(),
            "1 file converted, 1 with no game, 1 with problems (2 problems), dry run: nothing "
            "written");
  EXPECT_FALSE(fs::exists(t / "out"));
}

// The problems of one file come grouped: 20 of a kind, then their count.
TEST(ConvertFolderTree, ProblemsOfOneKindAreGroupedAfterTwenty) {
  ScratchFolder t;
  // Blank lines among the first five lines do not split games.
  std::string text = "%1\n%2\n%3\n%4\n%5\n";
  for (int b = 1; b <= 25; ++b) text += "[Board \"" + std::to_string(b) + "\"]\n\n";
  t.Write("data/nodeals.pbn", text);
  const FakeHost host = RunBatch(t, {t / "data"}, Into(t));
  // 22 entries: Missing Deal for boards 1 to 20, then no game found, then one line counting the
  // other 5.
  ASSERT_EQ(host.problems.size(), 22u);
  EXPECT_EQ(host.problems[0], "data/nodeals.pbn|1|Missing Deal");
  EXPECT_EQ(host.problems[19], "data/nodeals.pbn|20|Missing Deal");
  EXPECT_EQ(host.problems[20], "data/nodeals.pbn||no game found");
  EXPECT_EQ(host.problems[21], "data/nodeals.pbn||... and 5 more boards without a deal");
  // The count covers all 25 missing deals and the no-game problem, not only the 20 shown.
  EXPECT_EQ(host.summary.problems, 26);
  EXPECT_EQ(host.summary.filesWithProblems, 1);
}

// A relative PATH is taken from the working folder, and the written paths
// keep the form the user gave.
TEST(ConvertFolderTree, RelativePathsAreTakenFromTheWorkingFolder) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  // Changes the working folder for the test's scope, so the relative data and out resolve under
  // the scratch root.
  const testing::ScopedCurrentFolder here(t.Root());
  FakeHost host(t, {fs::path("data")});
  ConvertFolderTree(host, BatchOptions{fs::path("out")});
  EXPECT_EQ(host.written, std::vector<std::string>{"out/a.pbn"});
  // kHeaderLine is 12 bytes long, so this compares the whole header line.
  EXPECT_EQ(ReadBytes(t / "out/a.pbn").substr(0, 12), kHeaderLine);
}

TEST(ConvertFolderTree, StopsBeforeWritingWhenThereIsNoPlaceToWrite) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("blocker", "a file where the output folder must go");
  struct Case {
    const char* name;
    fs::path input;
    BatchOptions options;
  } cases[] = {
      {"no desktop", t / "data", BatchOptions{}},
      {"chosen folder gone", t / "gone", Into(t)},
      {"output root cannot be made", t / "data", BatchOptions{t / "blocker/out"}},
  };
  // HOME is saved and unset for all cases, then restored only when it was set before.
  const char* home = getenv("HOME");
  const std::string savedHome = home ? home : "";
  unsetenv("HOME");
  for (const Case& c : cases) {
    FakeHost host(t, {c.input});
    // Every case must throw before anything is written, and still report idle.
    EXPECT_THROW(ConvertFolderTree(host, c.options), std::runtime_error) << "case " << c.name;
    EXPECT_EQ(host.log.back(), "idle") << "case " << c.name;
    EXPECT_TRUE(host.written.empty()) << "case " << c.name;
    EXPECT_FALSE(fs::exists(t / "out")) << "case " << c.name;
  }
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace bridge
