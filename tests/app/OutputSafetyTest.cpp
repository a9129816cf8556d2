// What a user's disk looks like after a batch that did not end well: killed
// at any moment, or stopped by a full file system. The real binary runs; the
// outputs of an uninterrupted run are the reference.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CliGame.h"
#include "ScratchFolder.h"

extern char** environ;

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::kCliGame;
using testing::ReadBytes;
using testing::ScratchFolder;

// Every regular file below root (hidden ones included), relative, with bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file()) files[fs::relative(it->path(), root).string()] = ReadBytes(it->path());
  }
  return files;
}

// A tree of `count` files of `games` games each, in a few sub-folders.
void MakeTree(const ScratchFolder& t, int count, int games) {
  std::string text;
  for (int g = 0; g < games; ++g) {
    text += std::string(kCliGame) + "[Board \"" + std::to_string(g + 1) + "\"]\n\n";
  }
  for (int i = 0; i < count; ++i) {
    t.Write("data/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".pbn", text);
  }
}

pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = PBN_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every output is absent or whole, and no hidden temporary file is left.
void ExpectCompleteOrAbsent(const fs::path& out, const std::map<std::string, std::string>& reference,
                            const std::string& when) {
  for (const auto& [rel, bytes] : FilesBelow(out)) {
    EXPECT_EQ(fs::path(rel).filename().string().rfind(".~", 0), std::string::npos)
        << when << ": temporary file left: " << rel;
    const auto want = reference.find(rel);
    if (want == reference.end()) {
      ADD_FAILURE() << when << ": unexpected file " << rel;
    } else {
      EXPECT_EQ(bytes, want->second) << when << ": incomplete " << rel;
    }
  }
}

TEST(OutputSafety, KilledBatchesLeaveWholeOutputsAndNoTemporaryFiles) {
  ScratchFolder t;
  MakeTree(t, 300, 30);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start({"-q", "-o", (t / "reference").string(), (t / "data").string()})), 0);
  const auto full = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const auto reference = FilesBelow(t / "reference");
  ASSERT_EQ(reference.size(), 300u);

  std::mt19937 random(12345);
  std::uniform_int_distribution<long> moment(0, full.count());
  // New outputs, each run into a folder of its own; then runs over outputs
  // that exist, where a replacement is under way when the kill comes.
  for (int run = 0; run < 8; ++run) {
    const fs::path out = t / (run < 5 ? "out" + std::to_string(run) : "again");
    const pid_t pid = Start({"-q", "-o", out.string(), (t / "data").string()});
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    Wait(pid);
    ExpectCompleteOrAbsent(out, reference, "run " + std::to_string(run));
  }
  // A batch over the folder of a killed one leaves it whole.
  ASSERT_EQ(Wait(Start({"-q", "-o", (t / "again").string(), (t / "data").string()})), 0);
  EXPECT_EQ(FilesBelow(t / "again"), reference);
}

// A small file system of its own, mounted for the test (root only).
class TmpfsMount {
 public:
  explicit TmpfsMount(const fs::path& where) : where_(where) {
    fs::create_directories(where);
    const std::string command =
        "mount -t tmpfs -o size=64k tmpfs '" + where.string() + "' 2>/dev/null";
    mounted_ = geteuid() == 0 && std::system(command.c_str()) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) std::system(("umount '" + where_.string() + "'").c_str());
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

TEST(OutputSafety, FullFileSystemStopsWithAMessageAndKeepsWhatWasWritten) {
  ScratchFolder t;
  MakeTree(t, 60, 40);
  ASSERT_EQ(Wait(Start({"-q", "-o", (t / "reference").string(), (t / "data").string()})), 0);
  const auto reference = FilesBelow(t / "reference");
  // With several jobs the files prepared ahead of the one that found the disk
  // full are dropped: the same files are written, and listed, as with one.
  std::vector<std::string> listedWithOneJob;
  for (const char* jobs : {"1", "2", "4"}) {
    const fs::path small = t / (std::string("small") + jobs);
    TmpfsMount disk(small);
    if (!disk.Mounted()) GTEST_SKIP() << "needs root and mount -t tmpfs";
    const fs::path out = small / "out";
    const std::string command = "'" + std::string(PBN_CLI) + "' -j " + jobs + " -o '" + out.string() +
                                "' '" + (t / "data").string() + "' >'" + (t / "stdout.txt").string() +
                                "' 2>'" + (t / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << jobs << " jobs";
    const std::string err = ReadBytes(t / "stderr.txt");
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    std::istringstream listed(ReadBytes(t / "stdout.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(listed, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(", 1 failed, stopped"), std::string::npos) << lines.back();
    lines.pop_back();
    EXPECT_GT(lines.size(), 0u);
    EXPECT_LT(lines.size(), reference.size());
    // Every file listed as written is whole, and nothing else is there.
    const auto written = FilesBelow(out);
    EXPECT_EQ(written.size(), lines.size()) << jobs << " jobs";
    std::vector<std::string> relative;
    for (const std::string& path : lines) {
      const std::string rel = fs::relative(path, out).string();
      relative.push_back(rel);
      ASSERT_EQ(written.count(rel), 1u) << rel;
      EXPECT_EQ(written.at(rel), reference.at(rel)) << rel;
    }
    if (listedWithOneJob.empty()) listedWithOneJob = relative;
    EXPECT_EQ(relative, listedWithOneJob) << jobs << " jobs";
  }
}

}  // namespace
}  // namespace bridge
