// A batch run with several jobs tells its host the same things in the same
// order, and leaves the same files with the same bytes, as with one job; a
// cancel leaves the same files written. Under ThreadSanitizer (test.sh) the
// workers and the thread that writes and reports show any state they share.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "app/Batch.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

const fs::path kE2E = fs::path(PBN_TEST_DATA).parent_path() / "e2e";

// Every host call that carries information, in the order it came.
class RecordingHost : public BatchHost {
 public:
  RecordingHost(fs::path input, int cancelAt) : input_(std::move(input)), cancelAt_(cancelAt) {}
  void ClearResult() override {}
  std::vector<fs::path> ChooseInputs() override { return {input_}; }
  void SetBusy() override {}
  void SetIdle() override {}
  void ReportProgress(int k, int n, const fs::path& file) override {
    events.push_back("progress " + std::to_string(k) + "/" + std::to_string(n) + " " + file.string());
    if (k == cancelAt_) cancelled_ = true;
  }
  void ReportWrittenPath(const fs::path& path) override { events.push_back("written " + path.string()); }
  void ReportProblem(const Problem& p) override { events.push_back("problem " + ProblemMessage(p)); }
  void ReportLeftAlone(const fs::path& file) override { events.push_back("left alone " + file.string()); }
  void ShowResult(const BatchSummary& s) override { events.push_back("summary " + s.Text()); }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  bool Cancelled() override { return cancelled_; }

  std::vector<std::string> events;

 private:
  fs::path input_;
  int cancelAt_;
  bool cancelled_ = false;
};

std::map<std::string, std::string> FilesBelow(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadBytes(e.path());
  return files;
}

struct BatchRecord {
  std::vector<std::string> events;
  std::map<std::string, std::string> files;
};

BatchRecord RunBatch(const ScratchFolder& t, const std::string& name, int jobs, int cancelAt) {
  RecordingHost host(t / "data", cancelAt);
  BatchOptions options{t / name};
  options.convertLIN = true;
  options.jobs = jobs;
  ConvertFolderTree(host, options);
  for (std::string& e : host.events) {
    const std::string root = (t / name).string();
    if (const std::size_t at = e.find(root); at != std::string::npos) e.replace(at, root.size(), "OUT");
  }
  return {host.events, FilesBelow(t / name)};
}

TEST(ParallelBatchTest, SeveralJobsReportAndWriteAsOne) {
  // Every input of the end-to-end cases, several times over, so that workers
  // run ahead of the file being reported: PBN and LIN files, files with
  // problems, "QV " files left alone, files of one game and of many.
  ScratchFolder t;
  for (int copy = 0; copy < 3; ++copy)
    for (const auto& e : fs::recursive_directory_iterator(kE2E)) {
      const std::string rel = fs::relative(e.path(), kE2E).string();
      if (!e.is_regular_file() || rel.find("/input/") == std::string::npos) continue;
      const fs::path to = t / ("data/" + std::to_string(copy) + "/" + rel);
      fs::create_directories(to.parent_path());
      fs::copy_file(e.path(), to);
    }
  struct Case {
    const char* name;
    int cancelAt;  // the progress step after which the host cancels; 0: never
  };
  for (const Case c : {Case{"whole batch", 0}, Case{"cancel at the first", 1}, Case{"cancel at the ninth", 9}}) {
    const BatchRecord one = RunBatch(t, std::string("one-") + c.name, 1, c.cancelAt);
    ASSERT_FALSE(one.files.empty()) << c.name;
    for (int jobs : {2, 5}) {
      const BatchRecord many = RunBatch(t, std::string("many-") + std::to_string(jobs) + c.name, jobs, c.cancelAt);
      EXPECT_EQ(many.events, one.events) << c.name << ", " << jobs << " jobs";
      EXPECT_EQ(many.files, one.files) << c.name << ", " << jobs << " jobs";
    }
  }
}

}  // namespace
}  // namespace bridge
