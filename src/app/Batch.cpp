// The batch: the files of the chosen paths converted into the output tree,
// their outcomes reported in order, and the summary.
#include "app/Batch.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/BatchPlan.h"
#include "app/KnownFolders.h"
#include "app/ProblemLog.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr const char* kOutputFolderName = "Quorvel PBN Files";
constexpr const char* kNoDesktopError =
    "No Desktop Folder found: there is no folder to write the converted files to; "
    "nothing was converted.";
constexpr const char* kCreateFolderError = "Cannot create folder \"";
constexpr const char* kUnwritableOutput = "Cannot write to the output folder \"";
constexpr const char* kSkippedPrefix = "skipped: ";
constexpr const char* kNotSearched = "folder not searched: ";
constexpr const char* kWrittenAs = "written as \"%1\": \"%2\" is the output of another file";

// Summary words. The first figure keeps the program's own " files converted".
constexpr const char* kFilesConverted = " files converted";
constexpr const char* kFileConverted = " file converted";
constexpr const char* kWithNoGame = " with no game";
constexpr const char* kRenamed = " written under another name";
constexpr const char* kSkipped = " skipped";
constexpr const char* kFailed = " failed";
constexpr const char* kWithProblems = " with problems (";
constexpr const char* kProblems = " problems)";
constexpr const char* kProblem = " problem)";
constexpr const char* kCancelled = "cancelled";
constexpr const char* kStopped = "stopped";
constexpr const char* kDryRun = "dry run: nothing written";

// The cursor goes back to normal also when the batch stops on an error.
class IdleOnExit {
 public:
  explicit IdleOnExit(BatchHost& host) : host_(host) {}
  ~IdleOnExit() {
    try {
      host_.SetIdle();
    } catch (...) {
    }
  }
  IdleOnExit(const IdleOnExit&) = delete;
  IdleOnExit& operator=(const IdleOnExit&) = delete;

 private:
  BatchHost& host_;
};

fs::path OutputRoot(const BatchOptions& options) {
  fs::path root = options.outputRoot;
  if (root.empty()) {
    const std::string desktop = GetDesktopFolder();
    if (desktop == kNoDesktopFolder) throw EBatchError(kNoDesktopError);
    root = fs::path(desktop) / kOutputFolderName;
  }
  // Kept as given, so that the written paths read the way the user wrote them.
  return root.lexically_normal() / "";
}

// Made before the first file, so that a root that cannot be made or written
// stops the batch once instead of failing every file. True when it was made
// now.
bool PrepareOutputRoot(BatchHost& host, const fs::path& root) {
  const bool made = !host.FolderExists(root);
  if (made) host.CreateFolder(root);
  if (::access(root.c_str(), W_OK | X_OK) != 0) {
    throw EFileError(kUnwritableOutput + root.string() + "\". " +
                         std::error_code(errno, std::generic_category()).message(),
                     errno);
  }
  return made;
}

// A batch killed while it wrote may have left hidden temporary files where it
// wrote; they go before this batch writes there.
void RemoveStaleTemporaries(const BatchPlan& plan) {
  std::set<fs::path> folders;
  for (const PlannedFile& f : plan.files)
    if (!f.job.output.empty()) folders.insert(f.job.output.parent_path());
  for (const fs::path& folder : folders) RemoveStaleTemporaryFiles(folder);
}

// Prepares a file; the batch writes it when its turn comes.
FileOutcome PreparePlanned(const PlannedFile& file, const ConversionSettings& settings) {
  if (!file.skipReason.empty()) {
    FileOutcome skipped;
    skipped.job = file.job;
    skipped.result = FileResult::Skipped;
    skipped.reason = file.skipReason;
    return skipped;
  }
  return PrepareGameFile(file.job, settings);
}

// Writes a prepared file, making its output folder first: only when the file
// is written, so that a batch that stops leaves no folders of files it never
// wrote.
void WritePrepared(FileOutcome& outcome) {
  if (!outcome.prepared) return;
  std::error_code ec;
  const fs::path folder = outcome.job.output.parent_path();
  fs::create_directories(folder, ec);
  if (!ec) return WriteOutcome(outcome);
  // As when the file was never read: the folder is the whole story.
  outcome.problems.clear();
  outcome.problemCount = 0;
  outcome.result = FileResult::Failed;
  outcome.reason = kCreateFolderError + folder.string() + "\". " + ec.message();
  outcome.DropPrepared();
}

void Count(const FileOutcome& outcome, BatchSummary& summary) {
  switch (outcome.result) {
    case FileResult::Converted: ++summary.converted; break;
    case FileResult::NoGame: ++summary.noGame; break;
    case FileResult::Skipped: ++summary.skipped; break;
    case FileResult::Failed: ++summary.failed; break;
  }
  if (!outcome.job.wantedOutput.empty() && outcome.result != FileResult::Skipped) ++summary.renamed;
  if (outcome.problemCount > 0) ++summary.filesWithProblems;
  summary.problems += outcome.problemCount;
  summary.stopped = summary.stopped || outcome.stopsBatch;
}

// Double-dummy tables keep to one file at a time: libdds already spreads each
// group of deals over every core, and the cache that spares a later file a
// deal solved before, like the host's deal progress, is the batch thread's.
int JobCount(const BatchOptions& options) {
  if (options.doubleDummy) return 1;
  if (options.jobs > 0) return options.jobs;
  return std::max(1u, std::thread::hardware_concurrency());
}

// The files to convert (those left alone are reported, not converted), in
// order, and the one place that reports each outcome.
class BatchRun {
 public:
  BatchRun(BatchHost& host, const BatchPlan& plan, const ConversionSettings& settings)
      : host_(host), plan_(plan), settings_(settings) {}

  BatchSummary Run(int jobs);

 private:
  bool WriteAndReport(std::size_t index, FileOutcome& outcome);
  bool CancelledNow();
  void Progress(std::size_t index);
  void RunInOrder();
  void RunOnThreads(int jobs);

  BatchHost& host_;
  const BatchPlan& plan_;
  ConversionSettings settings_;
  BatchSummary summary_;
};

// Writes and reports the k-th file taken up; false when the batch must not
// take up another file.
bool BatchRun::WriteAndReport(std::size_t index, FileOutcome& outcome) {
  const PlannedFile& file = plan_.files[index];
  if (file.leftAlone) {
    host_.ReportLeftAlone(file.job.input);
    return true;
  }
  WritePrepared(outcome);
  Count(outcome, summary_);
  host_.ReportOutcome(outcome);
  return !summary_.stopped;
}

void BatchRun::Progress(std::size_t index) {
  host_.ReportProgress(static_cast<int>(index) + 1, static_cast<int>(plan_.files.size()),
                       plan_.files[index].job.input);
}

bool BatchRun::CancelledNow() {
  if (host_.Cancelled()) summary_.cancelled = true;
  return summary_.cancelled;
}

void BatchRun::RunInOrder() {
  for (std::size_t i = 0; i < plan_.files.size() && !CancelledNow(); ++i) {
    const PlannedFile& file = plan_.files[i];
    Progress(i);
    FileOutcome outcome = file.leftAlone ? FileOutcome{} : PreparePlanned(file, settings_);
    if (!WriteAndReport(i, outcome)) return;
  }
}

BatchSummary BatchRun::Run(int jobs) {
  summary_.dryRun = settings_.dryRun;
  summary_.skipped = static_cast<int>(plan_.unsearched.size());
  for (const Problem& folder : plan_.unsearched) {
    host_.ReportProblem(Problem{folder.file, {}, 0, kNotSearched + folder.text, {}, {}});
  }
  if (jobs > 1 && plan_.files.size() > 1) {
    RunOnThreads(jobs);
  } else {
    // Each file is written as soon as it is prepared: its bytes can go to
    // disk as they come instead of waiting whole in memory.
    settings_.preparedBytes = PreparedBytes::OnDisk;
    RunInOrder();
  }
  return summary_;
}

// Workers prepare files in the batch's order, at most a window of files
// ahead of the one due, and park their outcomes; this thread writes and
// reports them strictly in order, asking for a cancel before each as the
// single-job path does. So the files written, their order and the reports
// are those of one job: after a cancel or a stop the files prepared ahead
// are dropped unwritten and unreported.
void BatchRun::RunOnThreads(int jobs) {
  const std::size_t n = plan_.files.size();
  const std::size_t window = 2 * static_cast<std::size_t>(jobs);
  std::vector<std::optional<FileOutcome>> done(n);
  std::mutex mutex;
  std::condition_variable ready, due;
  std::size_t next = 0, reported = 0;
  bool stop = false;
  auto work = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      due.wait(lock, [&] { return stop || next >= n || next < reported + window; });
      if (stop || next >= n) return;
      const std::size_t i = next++;
      lock.unlock();
      const PlannedFile& file = plan_.files[i];
      FileOutcome outcome = file.leftAlone ? FileOutcome{} : PreparePlanned(file, settings_);
      lock.lock();
      done[i] = std::move(outcome);
      ready.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < jobs; ++t) workers.emplace_back(work);
  // Waits briefly for file i, so that a cancel is seen while a large file is
  // still being prepared.
  auto take = [&](std::size_t i) -> std::optional<FileOutcome> {
    std::unique_lock<std::mutex> lock(mutex);
    ready.wait_for(lock, std::chrono::milliseconds(50), [&] { return done[i].has_value(); });
    return std::exchange(done[i], std::nullopt);
  };
  for (std::size_t i = 0; i < n && !CancelledNow();) {
    std::optional<FileOutcome> outcome = take(i);
    if (!outcome) continue;
    Progress(i);
    const bool goOn = WriteAndReport(i, *outcome);
    {
      const std::lock_guard<std::mutex> lock(mutex);
      reported = ++i;
    }
    due.notify_all();
    if (!goOn) break;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  due.notify_all();
  for (std::thread& w : workers) w.join();
}

std::string Figure(long long n, const char* words) { return GroupedNumber(n) + words; }

}  // namespace

std::string BatchSummary::Text() const {
  std::vector<std::string> parts;
  parts.push_back(Figure(converted, converted == 1 ? kFileConverted : kFilesConverted));
  if (noGame > 0) parts.push_back(Figure(noGame, kWithNoGame));
  if (renamed > 0) parts.push_back(Figure(renamed, kRenamed));
  if (skipped > 0) parts.push_back(Figure(skipped, kSkipped));
  if (failed > 0) parts.push_back(Figure(failed, kFailed));
  if (problems > 0) {
    parts.push_back(Figure(filesWithProblems, kWithProblems) +
                    Figure(problems, problems == 1 ? kProblem : kProblems));
  }
  if (stopped) parts.push_back(kStopped);
  if (cancelled) parts.push_back(kCancelled);
  if (dryRun) parts.push_back(kDryRun);
  std::string text = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

int BatchSummary::ExitStatus() const {
  return skipped > 0 || failed > 0 || stopped || cancelled ? 1 : 0;
}

std::vector<Problem> OutcomeRecords(const FileOutcome& outcome) {
  std::vector<Problem> records;
  const std::string input = outcome.job.input.string();
  if (outcome.result == FileResult::Skipped) {
    records.push_back(Problem{input, {}, 0, kSkippedPrefix + outcome.reason, {}, {}});
  } else if (outcome.result == FileResult::Failed) {
    records.push_back(Problem{{}, {}, 0, outcome.reason, {}, {}});
  } else if (!outcome.job.wantedOutput.empty()) {
    std::string text = kWrittenAs;
    text.replace(text.find("%1"), 2, outcome.job.output.string());
    text.replace(text.find("%2"), 2, outcome.job.wantedOutput.string());
    records.push_back(Problem{input, {}, 0, text, {}, {}});
  }
  records.insert(records.end(), outcome.problems.begin(), outcome.problems.end());
  return records;
}

void BatchHost::ReportOutcome(const FileOutcome& outcome) {
  const bool hasOutput =
      outcome.result == FileResult::Converted || outcome.result == FileResult::NoGame;
  if (hasOutput) ReportWrittenPath(outcome.job.output);
  for (const Problem& p : OutcomeRecords(outcome)) ReportProblem(p);
}

bool FileSystemFolderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void FileSystemCreateFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) throw EFileError(kCreateFolderError + path.string() + "\". " + ec.message(), ec.value());
}

void ConvertFolderTree(BatchHost& host, const BatchOptions& options) {
  host.ClearResult();
  const std::vector<fs::path> inputs = host.ChooseInputs();
  if (inputs.empty()) return;
  host.SetBusy();
  IdleOnExit idle(host);

  const fs::path outputRoot = OutputRoot(options);
  const BatchPlan plan = PlanBatch(inputs, outputRoot, options.convertLIN);
  if (!options.dryRun) {
    // A root made just now holds nothing a killed batch left: its folders
    // are not looked into (on a first run, an open that fails for each).
    if (!PrepareOutputRoot(host, outputRoot)) RemoveStaleTemporaries(plan);
  }
  ConversionSettings settings;
  settings.sizeLimit = options.sizeLimit;
  settings.dryRun = options.dryRun;
  DoubleDummyCache tables;
  if (options.doubleDummy) {
    settings.doubleDummyTables = &tables;
    settings.doubleDummyControl.progress = [&host](std::size_t done, std::size_t total) {
      host.ReportDealProgress(done, total);
    };
    settings.doubleDummyControl.cancelled = [&host] { return host.Cancelled(); };
  }
  BatchRun run(host, plan, settings);
  host.ShowResult(run.Run(JobCount(options)));
}

}  // namespace bridge
