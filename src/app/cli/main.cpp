// pbnforqv [-o DIR] [-q] [--lin] PATH: converts the PBN files of PATH's folder tree.
// Written paths go to standard output, messages to standard error, the result
// text last. Exit status 0 when the batch ran to its end, 1 when it stopped on
// an error, 2 on a usage error.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Batch.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace bridge {
namespace {

constexpr const char* kProgramName = "pbnforqv";
constexpr const char* kVersion = PBN_VERSION;
constexpr const char* kUsage =
    "Usage: pbnforqv [-o DIR] [-q] PATH\n"
    "Converts every PBN file in PATH's folder and its sub-folders into a PBN file\n"
    "that Quorvel 6 can read. PATH is a folder, or a file whose folder is taken.\n"
    "\n"
    "  -o, --output DIR  write below DIR (default: <desktop>/Quorvel PBN Files/)\n"
    "  -q, --quiet       print only the result line (and an error that stops)\n"
    "      --lin         also convert every .lin file (BBO records) into a .pbn\n"
    "                    file of the same name, or NAME-lin.pbn when NAME.pbn\n"
    "                    is beside it\n"
    "      --dd          add a double-dummy table to every deal that has none\n"
    "      --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "Exit status: 0 converted, 1 stopped on an error, 2 usage error.\n";
constexpr const char* kNoInputError = "Cannot find";
constexpr std::string_view kOutputEq = "--output=";
constexpr int kExitOk = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

struct CliOptions {
  fs::path input;
  fs::path output;
  bool quiet = false;
  bool convertLIN = false;
  bool doubleDummy = false;
};

enum class Action { Run, Help, Version, UsageError };

struct Parsed {
  Action action = Action::Run;
  CliOptions options;
  std::string error;
};

Parsed UsageError(std::string text) { return Parsed{Action::UsageError, {}, std::move(text)}; }

Parsed ParseArguments(int argc, char** argv) {
  Parsed p;
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      return Parsed{Action::Help, {}, {}};
    } else if (a == "--version") {
      return Parsed{Action::Version, {}, {}};
    } else if (a == "-q" || a == "--quiet") {
      p.options.quiet = true;
    } else if (a == "--lin") {
      p.options.convertLIN = true;
    } else if (a == "--dd") {
      p.options.doubleDummy = true;
    } else if (a == "-o" || a == "--output") {
      if (++i >= argc || argv[i][0] == '\0') return UsageError(std::string(a) + " needs a folder");
      p.options.output = argv[i];
    } else if (a.starts_with(kOutputEq) && a.size() > kOutputEq.size()) {
      p.options.output = a.substr(kOutputEq.size());
    } else {
      return UsageError("unknown option " + std::string(a));
    }
  }
  if (operands.empty() || operands[0].empty()) return UsageError("no PATH given");
  if (operands.size() > 1) return UsageError("only one PATH may be given");
  p.options.input = operands[0];
  return p;
}

// The command line as the batch's window: it "chooses" PATH and prints what
// the window would show.
class CliHost : public BatchHost {
 public:
  explicit CliHost(const CliOptions& options)
      : options_(options), progress_(!options.quiet && isatty(STDERR_FILENO) == 1) {}

  void ClearResult() override {}
  std::optional<fs::path> ChooseFile() override { return options_.input; }
  void SetBusy() override {}
  void SetIdle() override { ClearProgress(); }
  void ReportWrittenPath(const fs::path& path) override {
    if (options_.quiet) return;
    ClearProgress();
    std::printf("%s\n", path.string().c_str());
    std::fflush(stdout);
  }
  void ShowResult(const std::string& text) override {
    ClearProgress();
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  }
  void ShowMessage(const std::string& text) override {
    if (options_.quiet) return;
    ClearProgress();
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  void ReportProgress(int k, int n, const fs::path& file) override {
    if (!progress_) return;
    std::fprintf(stderr, "\r[%s/%s] %s\033[K", Number(k).c_str(), Number(n).c_str(),
                 file.string().c_str());
    std::fflush(stderr);
    progressShown_ = true;
  }
  // Error texts printed by main must start on a clean line too.
  void ClearProgress() {
    if (!progressShown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progressShown_ = false;
  }

 private:
  static std::string Number(int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
  }

  const CliOptions& options_;
  const bool progress_;
  bool progressShown_ = false;
};

// The window's dialog only offers what exists; a typed PATH may not, and its
// folder would then be converted in its place.
bool InputExists(const fs::path& input) {
  std::error_code ec;
  if (fs::exists(input, ec)) return true;
  if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  std::fprintf(stderr, "%s \"%s\". %s\n", kNoInputError, input.string().c_str(),
               ec.message().c_str());
  return false;
}

int Run(const CliOptions& options) {
  if (!InputExists(options.input)) return kExitStopped;
  CliHost host(options);
  ScopedMessageHandler messages([&host](const std::string& text) { host.ShowMessage(text); });
  try {
    ConvertFolderTree(host, BatchOptions{options.output, options.convertLIN, options.doubleDummy});
  } catch (const std::exception& e) {
    host.ClearProgress();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace
}  // namespace bridge

int main(int argc, char** argv) {
  using namespace bridge;
  const Parsed parsed = ParseArguments(argc, argv);
  switch (parsed.action) {
    case Action::Help:
      std::fputs(kUsage, stdout);
      return kExitOk;
    case Action::Version:
      std::printf("%s %s\n", kProgramName, kVersion);
      return kExitOk;
    case Action::UsageError:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
                   parsed.error.c_str(), kProgramName);
      return kExitUsage;
    case Action::Run:
      break;
  }
  return Run(parsed.options);
}
