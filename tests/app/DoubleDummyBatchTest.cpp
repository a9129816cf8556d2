// A batch with double-dummy tables over a folder whose files mix games with
// and without a table: the tables appear exactly where none was, a file's
// own table and every other byte stay, and a deal met again is not solved
// twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DoubleDummyGames.h"
#include "ScratchFolder.h"
#include "app/Batch.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::DDGame;
using testing::kSuitsDeal;
using testing::kSuitsDealFromEast;
using testing::OwnTableSection;
using testing::ReadBytes;
using testing::ScratchFolder;

const std::string kOther = "N:Q4.A7.KJ985.T752 A97.K85.A6.K9864 KJT632.QJ9.Q7.A3 85.T6432.T432.QJ";

// The table of kSuitsDeal as the writer lays it out, one line a row.
std::string SuitsTableLines() {
  const char* rows[] = {"N     C  0 ", "N     D 13 ", "N     H  0 ", "N     S 13 ", "N    NT  0 ",
                        "E     C 13 ", "E     D  0 ", "E     H 13 ", "E     S  0 ", "E    NT  0 "};
  std::string text = "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\r\n";
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* row : rows) {
      std::string line = row;
      if (pass == 1) line[0] = line[0] == 'N' ? 'S' : 'W';
      text += line + "\r\n";
    }
  }
  return text;
}

class Host : public BatchHost {
 public:
  explicit Host(fs::path folder) : folder_(std::move(folder)) {}
  void ClearResult() override {}
  std::vector<fs::path> ChooseInputs() override { return {folder_}; }
  void SetBusy() override {}
  void SetIdle() override {}
  void ReportWrittenPath(const fs::path&) override {}
  void ReportProblem(const Problem& problem) override { problems.push_back(ProblemMessage(problem)); }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  void ReportProgress(int, int, const fs::path& file) override { current = file.filename().string(); }
  void ReportDealProgress(std::size_t done, std::size_t total) override {
    dealProgress.push_back(current + " " + std::to_string(done) + "/" + std::to_string(total));
  }
  // Once `calm` questions have been answered no, the user has cancelled.
  bool Cancelled() override {
    if (calm <= 0) return calm == 0;
    --calm;
    return false;
  }
  void ShowResult(const BatchSummary& s) override { summary = s.Text(); }

  std::vector<std::string> problems, dealProgress;
  std::string current, summary;
  int calm = -1;

 private:
  fs::path folder_;
};

TEST(DoubleDummyBatch, TablesOnlyWhereNoneWasAndEachDealSolvedOnce) {
  ScratchFolder t;
  t.Write("data/a.pbn", DDGame("1", kSuitsDeal) + DDGame("2", kOther, OwnTableSection()));
  t.Write("data/b.pbn", DDGame("1", kOther, OwnTableSection()));
  t.Write("data/c.pbn", DDGame("5", kSuitsDealFromEast));
  Host plainHost(t / "data");
  ConvertFolderTree(plainHost, BatchOptions{t / "plain"});
  Host ddHost(t / "data");
  BatchOptions withTables{t / "dd"};
  withTables.doubleDummy = true;
  withTables.jobs = 2;  // the deals are still solved in the files' order
  ConvertFolderTree(ddHost, withTables);

  // a.pbn's deal is solved; b.pbn brings its table; c.pbn's deal is a.pbn's.
  EXPECT_EQ(ddHost.dealProgress, std::vector<std::string>{"a.pbn 1/1"});
  EXPECT_TRUE(ddHost.problems.empty());
  const struct {
    const char* file;
    bool gainsTable;
  } files[] = {{"a.pbn", true}, {"b.pbn", false}, {"c.pbn", true}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::string plain = ReadBytes(t / "plain" / f.file);
    std::string dd = ReadBytes(t / "dd" / f.file);
    ASSERT_FALSE(plain.empty());
    const std::size_t at = dd.find(SuitsTableLines());
    EXPECT_EQ(at != std::string::npos, f.gainsTable);
    if (at != std::string::npos) dd.erase(at, SuitsTableLines().size());
    EXPECT_EQ(dd, plain);  // nothing else differs, no par tags added
  }
}

// Cancelled while the first file's deals are solved: that file is still
// written, without the tables it did not get, and says so; nothing after it
// is taken up.
TEST(DoubleDummyBatch, CancelWhileSolvingNamesTheDealsLeftWithoutTable) {
  ScratchFolder t;
  t.Write("data/a.pbn", DDGame("1", kSuitsDeal) + DDGame("2", kOther));
  t.Write("data/b.pbn", DDGame("1", kOther));
  Host host(t / "data");
  host.calm = 1;  // the batch asks before a.pbn, the solver before its first group
  BatchOptions options{t / "dd"};
  options.doubleDummy = true;
  ConvertFolderTree(host, options);
  EXPECT_EQ(host.problems,
            std::vector<std::string>{"Cancelled before every deal had a double-dummy table (2 without)"});
  EXPECT_TRUE(host.dealProgress.empty());
  EXPECT_EQ(host.summary, "1 file converted, 1 with problems (1 problem), cancelled");
  EXPECT_EQ(ReadBytes(t / "dd/a.pbn").find("OptimumResultTable"), std::string::npos);
  EXPECT_FALSE(fs::exists(t / "dd/b.pbn"));
}

}  // namespace
}  // namespace bridge
