// The checks before a file is read: every kind of entry a path can name by
// the time its turn comes, each with the outcome and text the batch reports.
#include "app/FileConversion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

constexpr const char* kGame = "[Event \"x\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
                              "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 "
                              "432.AKQJ.T98.765\"]\n\n";

// Builds each kind of entry in one scratch folder: a game file, a folder named like one, a named
// pipe, a link to nothing, two links pointing at each other and a link to the game file; the cases
// add a missing path, a device and a path that runs through a file.
TEST(ConvertGameFile, EachKindOfEntryHasItsOutcomeAndText) {
  ScratchFolder t;
  t.Write("game.pbn", kGame);
  t.Folder("folder.pbn");
  // mkfifo returns 0 on success; asserting it keeps the pipe case from turning into a missing-path
  // case.
  ASSERT_EQ(mkfifo((t / "pipe.pbn").c_str(), 0644), 0);
  fs::create_symlink("nowhere.pbn", t / "dangling.pbn");
  fs::create_symlink("loop2.pbn", t / "loop1.pbn");
  fs::create_symlink("loop1.pbn", t / "loop2.pbn");
  fs::create_symlink("game.pbn", t / "link.pbn");
  // The full path is kept because the failure text quotes it in double quotes.
  const std::string missing = (t / "missing.pbn").string();
  struct Case {
    fs::path input;
    FileResult result;
    std::string reason;  // empty: converted and written
  } cases[] = {
      {t / "game.pbn", FileResult::Converted, ""},
      {t / "link.pbn", FileResult::Converted, ""},
      {t / "missing.pbn", FileResult::Failed,
       "Cannot open file \"" + missing + "\". No such file or directory"},
      {t / "folder.pbn", FileResult::Skipped, "Not a regular file (a folder)"},
      {t / "pipe.pbn", FileResult::Skipped, "Not a regular file (a named pipe)"},
      {"/dev/null", FileResult::Skipped, "Not a regular file (a device)"},
      {t / "dangling.pbn", FileResult::Skipped, "Not a regular file (a link that leads nowhere)"},
      {t / "loop1.pbn", FileResult::Skipped,
       "Not a regular file (Too many levels of symbolic links)"},
      {t / "game.pbn/inside.pbn", FileResult::Skipped, "Not a regular file (Not a directory)"},
  };
  // Each case gets its own output name, the input's file name plus ".out" (game.pbn/inside.pbn
  // gives inside.pbn.out), so one case's written file cannot satisfy a later case's existence
  // check.
  for (const Case& c : cases) {
    const fs::path output = t / "out" / (c.input.filename().string() + ".out");
    fs::create_directories(output.parent_path());
    const FileOutcome outcome = ConvertGameFile({c.input, output, {}}, ConversionSettings{});
    EXPECT_EQ(outcome.result, c.result) << c.input;
    EXPECT_EQ(outcome.reason, c.reason) << c.input;
    // Writing follows the reason alone: an empty reason means a file was written, and a skipped or
    // failed entry leaves no output behind.
    EXPECT_EQ(outcome.written, c.reason.empty()) << c.input;
    EXPECT_EQ(fs::exists(output), c.reason.empty()) << c.input;
    if (c.reason.empty()) {
      // rfind from position 0 is a prefix test: the converted output must begin with "%KVL ".
      EXPECT_EQ(ReadBytes(output).rfind("%KVL ", 0), 0u) << c.input;
    }
  }
}

// The limit is on the size as the file is found, and a file of the limit's
// size itself is converted.
TEST(ConvertGameFile, OnlyAFileOverTheSizeLimitIsSkipped) {
  ScratchFolder t;
  const fs::path input = t.Write("game.pbn", kGame);
  // The limit is set to kGame's exact byte count, so the first call tests the boundary, where a
  // file of the limit's size still converts.
  const auto size = static_cast<std::uintmax_t>(std::string(kGame).size());
  ConversionSettings settings;
  // With dryRun set, only the reported result is checked, not any written file.
  settings.dryRun = true;
  settings.sizeLimit = size;
  EXPECT_EQ(ConvertGameFile({input, t / "a.pbn", {}}, settings).result, FileResult::Converted);
  // One byte under the file's size puts the file over the limit; the reason gives the limit and
  // the size in whole MB, both 0 for a file this small.
  settings.sizeLimit = size - 1;
  const FileOutcome over = ConvertGameFile({input, t / "b.pbn", {}}, settings);
  EXPECT_EQ(over.result, FileResult::Skipped);
  EXPECT_EQ(over.reason, "File larger than the limit of 0 MB (see --max-size): 0 MB");
}

}  // namespace
}  // namespace bridge
