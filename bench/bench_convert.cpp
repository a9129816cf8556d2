// The whole conversion, end to end, as the batch runs it: a generated folder
// tree of about 100 MB (files of 30 to 500 games, deals played at one, two,
// four or thirteen tables), timed against `cp -r` of the same tree; the time
// per game at 1,000 and 100,000 games in one file; and the peak memory of a
// fresh process converting the largest file.
//
// bench_convert [MB]        (default 100)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <system_error>

#include "PbnGenerator.h"
#include "app/Batch.h"
#include "platform/Numbers.h"

namespace {

namespace fs = std::filesystem;
using bridge::BatchHost;

constexpr const char* kChildMode = "--convert-folder";

// Chooses the given folder and shows nothing.
class QuietHost : public BatchHost {
 public:
  explicit QuietHost(fs::path folder) : folder_(std::move(folder)) {}
  void ClearResult() override {}
  std::vector<fs::path> ChooseInputs() override { return {folder_}; }
  void SetBusy() override {}
  void SetIdle() override {}
  void ReportWrittenPath(const fs::path&) override { ++written; }
  void ShowResult(const bridge::BatchSummary&) override {}
  void ReportProblem(const bridge::Problem&) override {}
  bool FolderExists(const fs::path& p) override { return bridge::FileSystemFolderExists(p); }
  void CreateFolder(const fs::path& p) override { bridge::FileSystemCreateFolder(p); }
  int written = 0;

 private:
  fs::path folder_;
};

struct Timing {
  double wall = 0;
  double cpu = 0;
};

template <typename F>
Timing Time(F&& f) {
  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  f();
  Timing t;
  t.cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return t;
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Files of 30 to 500 games in club/month folders until about `bytes` are
// written; returns the bytes written and counts files and games.
std::uintmax_t GenerateTree(const fs::path& root, std::uintmax_t bytes, int& files, int& games) {
  static constexpr int kTables[] = {1, 2, 4, 13};
  static constexpr int kGames[] = {30, 120, 260, 500, 75, 390};
  std::uintmax_t total = 0;
  for (files = 0, games = 0; total < bytes; ++files) {
    bridge::PbnGeneratorOptions o;
    o.games = kGames[files % 6];
    o.tablesPerDeal = kTables[files % 4];
    o.seed = 1000u + static_cast<unsigned>(files);
    const std::string text = bridge::GeneratePbnText(o);
    const fs::path p = root / ("club" + std::to_string(files % 7)) /
                       ("month" + std::to_string(files % 12)) /
                       ("session" + std::to_string(files) + ".pbn");
    WriteFile(p, text);
    total += text.size();
    games += o.games;
  }
  return total;
}

int ConvertFolder(const fs::path& folder, const fs::path& out) {
  QuietHost host(folder);
  bridge::ConvertFolderTree(host, bridge::BatchOptions{out});
  return host.written;
}

// A fresh process converts the folder, so that its peak resident memory is
// the conversion's own; returns that peak in kB.
long PeakMemoryOfChild(const char* self, const fs::path& folder, const fs::path& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, kChildMode, folder.c_str(), out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? usage.ru_maxrss : -1;
}

std::string Fixed(double v) { return bridge::FormatFixed(v, 2); }

void TreeTable(const fs::path& dir, std::uintmax_t megabytes) {
  int files = 0, games = 0;
  const fs::path tree = dir / "tree";
  const std::uintmax_t bytes = GenerateTree(tree, megabytes << 20, files, games);
  const double mb = static_cast<double>(bytes) / (1 << 20);
  const Timing copy = Time([&] {
    const std::string cmd = "cp -r '" + tree.string() + "' '" + (dir / "copy").string() + "'";
    if (std::system(cmd.c_str()) != 0) std::fputs("cp -r failed\n", stderr);
  });
  int written = 0;
  const Timing conv = Time([&] { written = ConvertFolder(tree, dir / "out"); });
  std::printf("whole tree: %d files, %d games, %s MB\n", files, games, Fixed(mb).c_str());
  std::printf("%-22s %10s %10s %10s\n", "", "wall s", "cpu s", "MB/s wall");
  std::printf("%-22s %10s %10s %10s\n", "cp -r", Fixed(copy.wall).c_str(), "-",
              Fixed(mb / copy.wall).c_str());
  std::printf("%-22s %10s %10s %10s\n", "pbnforqv conversion", Fixed(conv.wall).c_str(),
              Fixed(conv.cpu).c_str(), Fixed(mb / conv.wall).c_str());
  std::printf("conversion / cp -r: %s x the time; %d files written\n\n",
              Fixed(conv.wall / copy.wall).c_str(), written);
}

void PerGameTable(const fs::path& dir, const char* self) {
  std::printf("%-10s %10s %12s %14s %14s\n", "games", "MB", "cpu s", "us/game cpu",
              "peak RSS MB");
  double first = 0;
  for (int n : {1000, 100000}) {
    bridge::PbnGeneratorOptions o;
    o.games = n;
    o.tablesPerDeal = 4;
    const fs::path folder = dir / ("one" + std::to_string(n));
    std::uintmax_t size = 0;
    {
      const std::string text = bridge::GeneratePbnText(o);
      size = text.size();
      WriteFile(folder / "big.pbn", text);
    }
    const Timing t = Time([&] { ConvertFolder(folder, dir / ("out" + std::to_string(n))); });
    const double perGame = t.cpu * 1e6 / n;
    if (first == 0) first = perGame;
    const long peak = PeakMemoryOfChild(self, folder, dir / ("mem" + std::to_string(n)));
    std::printf("%-10d %10s %12s %14s %14s\n", n,
                Fixed(static_cast<double>(size) / (1 << 20)).c_str(), Fixed(t.cpu).c_str(),
                Fixed(perGame).c_str(), Fixed(static_cast<double>(peak) / 1024).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kChildMode) {
    ConvertFolder(argv[2], argv[3]);
    return 0;
  }
  std::uintmax_t megabytes = 100;
  if (argc > 1) {
    megabytes = static_cast<std::uintmax_t>(std::max(1, bridge::StrToIntDef(argv[1], 100)));
  }
  const fs::path dir = fs::temp_directory_path() / ("bench_convert." + std::to_string(getpid()));
  fs::create_directories(dir);
  TreeTable(dir, megabytes);
  PerGameTable(dir, "/proc/self/exe");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
