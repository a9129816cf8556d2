// pbnforqv [OPTION]... PATH...: converts the PBN files of each PATH.
// Written paths go to standard output and the summary last; problems go to
// standard error, one line each.
#include <getopt.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Batch.h"
#include "app/ProblemLog.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"

namespace fs = std::filesystem;

namespace bridge {
namespace {

constexpr const char* kProgramName = "pbnforqv";
constexpr const char* kPrefix = "pbnforqv: ";
constexpr const char* kVersion = PBN_VERSION;
constexpr const char* kUsage =
    "Usage: pbnforqv [OPTION]... PATH...\n"
    "Converts every PBN file of each folder PATH and its sub-folders (or the file\n"
    "PATH alone) into a PBN file that Quorvel 6 can read, under the same relative\n"
    "path below the output folder.\n"
    "\n"
    "  -o, --output DIR    write below DIR (default: <desktop>/Quorvel PBN Files/)\n"
    "  -q, --quiet         print only failures, the summary and an error that stops\n"
    "                      the batch\n"
    "  -v, --verbose       also name the files left alone (\"QV \" files)\n"
    "  -n, --dry-run       read and check everything, list what would be written,\n"
    "                      write nothing\n"
    "  -j, --jobs N        files converted at once (default: one per core)\n"
    "      --lin           also convert every .lin file (BBO records) into NAME.pbn,\n"
    "                      or NAME-lin.pbn when NAME.pbn is beside it\n"
    "      --dd            add a double-dummy table to every deal that has none\n"
    "                      (about a third of a second per deal on one core; the\n"
    "                      solver uses every core)\n"
    "      --max-size MB   skip files larger than MB megabytes (default 512)\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "\n"
    "Written paths go to standard output, the summary last. Problems go to standard\n"
    "error, one line each (FILE:LINE: board N: problem); after 20 of one kind in a\n"
    "file the rest are counted. While standard error is a terminal, one line shows\n"
    "the file under way ([k/N] FILE, with --dd also the deals solved) and is erased\n"
    "at the end. Files whose name starts with \"QV \" are left alone.\n"
    "Skipped, with the reason: entries that are not regular files (named pipes,\n"
    "devices, links that lead nowhere or in a loop), files over the size limit,\n"
    "folders that cannot be read. The output folder is never searched; two files\n"
    "that would get the same output name (letter case aside) keep both, the later\n"
    "one as NAME-2.pbn; a batch that would replace one of its own input files is\n"
    "refused before it writes anything.\n"
    "\n"
    "Exit status: 0 when every file was converted (problems inside files\n"
    "included), 1 when a file was skipped or failed or the batch stopped,\n"
    "2 on a usage error.\n";
constexpr const char* kShortOptions = ":o:qvnj:h";
constexpr const char* kStdoutError = "cannot write to standard output: ";
constexpr const char* kLeftAlone = ": left alone (written by Quorvel)";
constexpr const char* kBoardLabel = "board ";
constexpr const char* kDealsLabel = ": deals ";
constexpr const char* kEllipsis = "...";
constexpr std::size_t kEllipsisLength = 3;
constexpr std::size_t kDefaultTerminalWidth = 80;
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxJobs = 1024;
constexpr std::uintmax_t kMegabyte = 1024 * 1024;
// Beyond this a limit means none; it also keeps MB * 1 MiB within 64 bits.
constexpr long long kMaxSizeMB = 1LL << 30;

enum LongOnly { kLin = 1000, kVersionOption, kMaxSize, kDoubleDummy };

constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'}, {"quiet", no_argument, nullptr, 'q'},
    {"verbose", no_argument, nullptr, 'v'},      {"dry-run", no_argument, nullptr, 'n'},
    {"jobs", required_argument, nullptr, 'j'},   {"lin", no_argument, nullptr, kLin},
    {"dd", no_argument, nullptr, kDoubleDummy},
    {"max-size", required_argument, nullptr, kMaxSize},
    {"help", no_argument, nullptr, 'h'},         {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0}};

struct CliOptions {
  std::vector<fs::path> inputs;
  BatchOptions batch;
  bool quiet = false;
  bool verbose = false;
};

enum class Action { Run, Help, Version, UsageError };

struct Parsed {
  Action action = Action::Run;
  CliOptions options;
  std::string error;
};

Parsed UsageError(std::string text) { return Parsed{Action::UsageError, {}, std::move(text)}; }

// A whole number from low to high, or nothing.
bool ReadCount(const char* text, long long low, long long high, long long& value) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

// The option as the user wrote it, for a message about it.
std::string OptionName(int c, char** argv) {
  if (c != 0 && c < kLin) return std::string("-") + static_cast<char>(c);
  return argv[optind - 1];
}

// One option; an empty text when it was taken, else the usage error.
std::string TakeOption(int c, CliOptions& o) {
  long long n = 0;
  switch (c) {
    case 'o':
      if (*optarg == '\0') return "-o needs a folder";
      o.batch.outputRoot = optarg;
      return {};
    case 'q': o.quiet = true; return {};
    case 'v': o.verbose = true; return {};
    case 'n': o.batch.dryRun = true; return {};
    case kLin: o.batch.convertLIN = true; return {};
    case kDoubleDummy: o.batch.doubleDummy = true; return {};
    case 'j':
      if (!ReadCount(optarg, 1, kMaxJobs, n)) return "--jobs needs a number from 1 to 1024";
      o.batch.jobs = static_cast<int>(n);
      return {};
    case kMaxSize:
      if (!ReadCount(optarg, 1, kMaxSizeMB, n)) return "--max-size needs a number of megabytes";
      o.batch.sizeLimit = static_cast<std::uintmax_t>(n) * kMegabyte;
      return {};
    default: return "unknown option";
  }
}

Parsed ParseArguments(int argc, char** argv) {
  Parsed p;
  opterr = 0;  // the messages below carry the program's own prefix
  for (int c; (c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
    if (c == 'h') return Parsed{Action::Help, {}, {}};
    if (c == kVersionOption) return Parsed{Action::Version, {}, {}};
    if (c == ':') return UsageError(OptionName(optopt, argv) + " needs a value");
    if (c == '?') return UsageError("unknown option " + OptionName(optopt, argv));
    if (std::string error = TakeOption(c, p.options); !error.empty()) return UsageError(error);
  }
  for (int i = optind; i < argc; ++i) {
    if (*argv[i] == '\0') return UsageError("an empty PATH");
    p.options.inputs.emplace_back(argv[i]);
  }
  if (p.options.inputs.empty()) return UsageError("no PATH given");
  return p;
}

// A problem in one line: "pbnforqv: FILE:LINE: board N: text". Texts read
// from files may hold line breaks; they become blanks, so that one problem is
// always one line.
std::string ProblemLine(const Problem& p) {
  std::string line = kPrefix;
  if (!p.file.empty()) {
    line += p.file;
    if (p.line > 0) line += ":" + IntToStr(p.line);
    line += ": ";
  }
  if (!p.board.empty()) line += kBoardLabel + p.board + ": ";
  line += ProblemMessage(p);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

// The columns of the terminal on standard error.
std::size_t TerminalWidth() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultTerminalWidth;
}

// The progress line within width columns. A line that wraps cannot be drawn
// over with a carriage return, and every update would leave a line behind;
// so the front of a long path gives way ("[3/80] ...Spring/Final.pbn"), and
// the last column stays free for the cursor.
std::string FitProgressLine(const std::string& count, const std::string& file,
                            const std::string& tail, std::size_t width) {
  const std::size_t fixed = CountCodePoints(count) + CountCodePoints(tail);
  const std::size_t room =
      width > fixed + kEllipsisLength + 1 ? width - fixed - 1 : kEllipsisLength;
  const std::size_t length = CountCodePoints(file);
  if (length <= room) return count + file + tail;
  const std::size_t cut = LeftCodePoints(file, length - room + kEllipsisLength).size();
  return count + kEllipsis + file.substr(cut) + tail;
}

// The command line as the batch's host: it "chooses" the PATHs and prints
// what the window would show.
class CliHost : public BatchHost {
 public:
  explicit CliHost(const CliOptions& options)
      : options_(options), progress_(!options.quiet && isatty(STDERR_FILENO) == 1) {}

  void ClearResult() override {}
  std::vector<fs::path> ChooseInputs() override { return options_.inputs; }
  void SetBusy() override {}
  void SetIdle() override { ClearProgress(); }
  void ReportOutcome(const FileOutcome& outcome) override {
    const bool failure =
        outcome.result == FileResult::Skipped || outcome.result == FileResult::Failed;
    if (!failure && !options_.quiet) ReportWrittenPath(outcome.job.output);
    const std::vector<Problem> records = OutcomeRecords(outcome);
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!options_.quiet || (failure && i == 0)) ReportProblem(records[i]);
    }
  }
  void ReportWrittenPath(const fs::path& path) override { Out(path.string()); }
  void ReportProblem(const Problem& problem) override { Err(ProblemLine(problem)); }
  void ReportLeftAlone(const fs::path& file) override {
    if (options_.verbose && !options_.quiet) Err(kPrefix + file.string() + kLeftAlone);
  }
  void ShowResult(const BatchSummary& summary) override {
    Out(summary.Text());
    exitStatus_ = summary.ExitStatus();
  }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  void ReportProgress(int k, int n, const fs::path& file) override {
    progressCount_ = "[" + IntToStr(k) + "/" + IntToStr(n) + "] ";
    progressFile_ = file.string();
    ShowProgress({});
  }
  // Solving takes about a third of a second a deal, so a file of a few
  // hundred deals would otherwise sit on one line for a minute.
  void ReportDealProgress(std::size_t done, std::size_t total) override {
    ShowProgress(kDealsLabel + IntToStr(static_cast<long long>(done)) + "/" +
                 IntToStr(static_cast<long long>(total)));
  }

  // Error texts printed by main must start on a clean line too.
  void ClearProgress() {
    if (!progressShown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progressShown_ = false;
  }
  void Err(const std::string& line) {
    ClearProgress();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  int ExitStatus() const { return exitStatus_; }
  // 0, or the errno of the first failed write to standard output.
  int StdoutError() const { return stdoutError_; }

 private:
  // The one progress line, drawn over the last one: "[k/N] file" and the
  // tail, cut to the terminal's width.
  void ShowProgress(const std::string& tail) {
    if (!progress_) return;
    const std::string line = FitProgressLine(progressCount_, progressFile_, tail, TerminalWidth());
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    progressShown_ = true;
  }

  // Flushed at once: a user watching a long batch sees each file as it comes.
  void Out(const std::string& line) {
    ClearProgress();
    if ((std::fprintf(stdout, "%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0) &&
        stdoutError_ == 0) {
      stdoutError_ = errno != 0 ? errno : EIO;
    }
  }

  const CliOptions& options_;
  const bool progress_;
  bool progressShown_ = false;
  std::string progressCount_;  // "[k/N] " of the file under way
  std::string progressFile_;
  int exitStatus_ = kExitFailed;
  int stdoutError_ = 0;
};

int Run(const CliOptions& options) {
  CliHost host(options);
  int status = kExitFailed;
  try {
    ConvertFolderTree(host, options.batch);
    status = host.ExitStatus();
  } catch (const std::exception& e) {
    host.Err(kPrefix + std::string(e.what()));
  }
  if (host.StdoutError() != 0) {
    host.Err(kPrefix + std::string(kStdoutError) + std::strerror(host.StdoutError()));
    status = kExitFailed;
  }
  return status;
}

// For a build on glibc's allocator (the program links jemalloc when the
// build finds it, and these settings then touch nothing): glibc hands the
// top of the heap back after every file and maps each block above 128 KB
// anew, so each file of a batch faulted its pages in again; a batch keeps
// up to 128 MB free between files instead. Blocks from 32 MB up (a large
// file's text) are still mapped on their own, so that they go back to the
// system as soon as they are freed.
void KeepHeapAcrossFiles() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

// --help and --version write to standard output, which may be full too.
int Print(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return kExitOk;
  std::fprintf(stderr, "%s%s%s\n", kPrefix, kStdoutError, std::strerror(errno));
  return kExitFailed;
}

}  // namespace
}  // namespace bridge

int main(int argc, char** argv) {
  using namespace bridge;
  const Parsed parsed = ParseArguments(argc, argv);
  switch (parsed.action) {
    case Action::Help:
      return Print(kUsage);
    case Action::Version:
      return Print((std::string(kProgramName) + " " + kVersion + "\n").c_str());
    case Action::UsageError:
      std::fprintf(stderr, "%s%s\nTry '%s --help' for more information.\n", kPrefix,
                   parsed.error.c_str(), kProgramName);
      return kExitUsage;
    case Action::Run:
      break;
  }
  KeepHeapAcrossFiles();
  return Run(parsed.options);
}
