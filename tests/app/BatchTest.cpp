#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CurrentFolder.h"
#include "ScratchFolder.h"
#include "app/Batch.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

constexpr const char* kGame =
    "[Event \"Tree\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n"
    "[Declarer \"W\"]\n[Contract \"2S\"]\n[Result \"8\"]\n";
constexpr const char* kHeaderLine = "%KVL 7.78 \r\n";

// Records every host operation as one line, paths relative to the tree.
class FakeHost : public BatchHost {
 public:
  FakeHost(const ScratchFolder& tree, std::optional<fs::path> choice)
      : tree_(tree), choice_(std::move(choice)) {}

  void ClearResult() override { log.push_back("clear"); }
  std::optional<fs::path> ChooseFile() override {
    log.push_back("choose");
    return choice_;
  }
  void SetBusy() override { log.push_back("busy"); }
  void SetIdle() override { log.push_back("idle"); }
  void ReportWrittenPath(const fs::path& path) override {
    written.push_back(Rel(path));
    log.push_back("written " + Rel(path));
  }
  void ShowResult(const std::string& text) override { log.push_back("result " + text); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override {
    created.push_back(Rel(path));
    FileSystemCreateFolder(path);
  }
  void ReportProgress(int k, int n, const fs::path&) override {
    progress.push_back(std::to_string(k) + "/" + std::to_string(n));
  }

  std::vector<std::string> log, written, messages, created, progress;

 private:
  std::string Rel(const fs::path& p) const {
    std::string s = p.string();
    const std::string root = tree_.Root().string() + "/";
    return s.starts_with(root) ? s.substr(root.size()) : s;
  }
  const ScratchFolder& tree_;
  std::optional<fs::path> choice_;
};

BatchOptions Into(const ScratchFolder& t) { return BatchOptions{t / "out"}; }

TEST(ConvertFolderTree, OrderRelativePathsAndTheQVRule) {
  ScratchFolder t;
  for (const char* rel : {"data/b.pbn", "data/QV skip.pbn", "data/qv lower.pbn", "data/QVx.pbn",
                          "data/A.PBN", "data/sub/c.pbn", "data/deep/mid/d.pbn",
                          "data/sub/QV also.pbn"}) {
    t.Write(rel, kGame);
  }
  // The chosen file need not be a PBN file: its folder is what counts.
  FakeHost host(t, t.Write("data/match.lin", "x"));
  ConvertFolderTree(host, Into(t));

  const std::vector<std::string> written = {"out/A.PBN", "out/b.pbn", "out/qv lower.pbn",
                                            "out/QVx.pbn", "out/deep/mid/d.pbn", "out/sub/c.pbn"};
  EXPECT_EQ(host.written, written);
  EXPECT_EQ(host.created, (std::vector<std::string>{"out/", "out/deep/mid", "out/sub"}));
  EXPECT_EQ(host.log.front(), "clear");
  EXPECT_EQ(host.log[1], "choose");
  EXPECT_EQ(host.log[2], "busy");
  EXPECT_EQ(host.log[host.log.size() - 2], "result 6 files converted");
  EXPECT_EQ(host.log.back(), "idle");
  EXPECT_EQ(host.progress.size(), 8u);
  EXPECT_EQ(host.progress.back(), "8/8");
  for (const std::string& rel : written) {
    EXPECT_TRUE(ReadBytes(t / rel).starts_with(kHeaderLine)) << "case " << rel;
  }
  EXPECT_FALSE(fs::exists(t / "out/QV skip.pbn"));
  EXPECT_FALSE(fs::exists(t / "out/sub/QV also.pbn"));
}

TEST(ConvertFolderTree, EmptyFolderCreatesOnlyTheOutputRoot) {
  ScratchFolder t;
  FakeHost host(t, t.Folder("empty"));
  ConvertFolderTree(host, Into(t));
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "choose", "busy",
                                                "result 0 files converted", "idle"}));
  EXPECT_TRUE(fs::is_directory(t / "out"));
  EXPECT_TRUE(fs::is_empty(t / "out"));
}

TEST(ConvertFolderTree, FolderNamedLikeAGameFileIsNotConverted) {
  ScratchFolder t;
  t.Write("data/x.pbn/inner.pbn", kGame);
  FakeHost host(t, t / "data");
  ConvertFolderTree(host, Into(t));
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/x.pbn/inner.pbn"}));
  EXPECT_EQ(host.log[host.log.size() - 2], "result 1 files converted");
  EXPECT_TRUE(fs::is_directory(t / "out/x.pbn"));
}

TEST(ConvertFolderTree, CancelChangesNothing) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  FakeHost host(t, std::nullopt);
  ConvertFolderTree(host, Into(t));
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "choose"}));
  EXPECT_FALSE(fs::exists(t / "out"));
}

TEST(ConvertFolderTree, NeverReplacesItsOwnSource) {
  ScratchFolder t;
  const fs::path source = t.Write("data/a.pbn", kGame);
  t.Write("data/sub/b.pbn", kGame);
  FakeHost host(t, source);
  ConvertFolderTree(host, BatchOptions{t / "data"});
  EXPECT_TRUE(host.written.empty());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find(source.string()), std::string::npos) << host.messages[0];
  EXPECT_EQ(ReadBytes(source), kGame);
  EXPECT_EQ(host.log[host.log.size() - 2], "result 0 files converted");
}

TEST(ConvertFolderTree, LoadingMessagesReachTheHost) {
  ScratchFolder t;
  t.Write("data/nodeal.pbn", "[Event \"x\"]\n[Board \"4\"]\n");
  FakeHost host(t, t / "data");
  ConvertFolderTree(host, Into(t));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("Missing Deal"), std::string::npos) << host.messages[0];
  // A file without any game is still written: its first line shows it was read.
  EXPECT_EQ(ReadBytes(t / "out/nodeal.pbn"), kHeaderLine);
}

TEST(ConvertFolderTree, RelativeChoiceIsTakenFromTheWorkingFolder) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  FakeHost host(t, fs::path("a.pbn"));
  {
    const testing::ScopedCurrentFolder inData(t / "data");
    ConvertFolderTree(host, Into(t));
  }
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn"}));
}

// Errors that stop a batch: nothing after them is written, no result shown,
// and the cursor is reset.
TEST(ConvertFolderTree, StopsBeforeWritingWhenThereIsNoPlaceToWrite) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  struct Case {
    const char* name;
    fs::path choice;
    BatchOptions options;
  } cases[] = {
      {"no desktop", t / "data/a.pbn", BatchOptions{}},
      {"chosen folder gone", t / "gone/a.pbn", Into(t)},
  };
  const char* home = getenv("HOME");
  const std::string savedHome = home ? home : "";
  unsetenv("HOME");
  for (const Case& c : cases) {
    FakeHost host(t, c.choice);
    EXPECT_THROW(ConvertFolderTree(host, c.options), EBatchError) << "case " << c.name;
    EXPECT_EQ(host.log.back(), "idle") << "case " << c.name;
    EXPECT_TRUE(host.written.empty()) << "case " << c.name;
    EXPECT_FALSE(fs::exists(t / "out")) << "case " << c.name;
  }
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST(ConvertFolderTree, UnwritableOutputStopsWithFilesBeforeIntact) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/b/c.pbn", kGame);
  t.Write("out/b", "a file where the folder b must go");
  FakeHost host(t, t / "data");
  EXPECT_THROW(ConvertFolderTree(host, Into(t)), std::runtime_error);
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn"}));
  EXPECT_TRUE(ReadBytes(t / "out/a.pbn").starts_with(kHeaderLine));
  EXPECT_EQ(host.log.back(), "idle");
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

// Root reads every file whatever its rights, so the unreadable file is one
// whose reads fail: the memory file of the reading process.
TEST(ConvertFolderTree, UnreadableFileStopsWithItsPathAndTheReason) {
  ScratchFolder t;
  t.Write("data/a.pbn", kGame);
  t.Write("data/c.pbn", kGame);
  fs::create_symlink("/proc/self/mem", t / "data/b.pbn");
  FakeHost host(t, t / "data");
  try {
    ConvertFolderTree(host, Into(t));
    ADD_FAILURE() << "the batch went on";
  } catch (const std::runtime_error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find((t / "data/b.pbn").string()), std::string::npos) << text;
    EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
  }
  EXPECT_EQ(host.written, (std::vector<std::string>{"out/a.pbn"}));
  EXPECT_FALSE(fs::exists(t / "out/c.pbn"));
  EXPECT_EQ(host.log.back(), "idle");
}

}  // namespace
}  // namespace bridge
