// The whole conversion as a user runs it: the real pbnforqv program on a
// generated folder tree (files of 30 to 500 games, deals played at one, two,
// four or thirteen tables, names and comments outside ASCII, every fifth file
// in the 8-bit code page, folders with accented names), timed in the same
// run against two yardsticks on the same tree:
// - `cp -r`, the copy of the bytes;
// - pbn_floor (bench/FloorCopy.cpp), which reads every file, splits it into
//   lines and writes them back through a temporary file and a rename.
// Each repetition runs all of them one after the other (the order turns
// with the repetition), so a ratio is taken within a pair of neighbouring
// runs and holds when the machine's speed drifts; medians are printed.
// Then: the peak memory of pbnforqv converting one 100,000-game file, and
// three doubling ratios (the time for twice the distinct tags of one game,
// twice the tables of one deal, twice the Note tags of a file), each against
// the single size in pairs.
//
// bench_convert [--mb N] [--runs N] [--program PATH] [--floor PATH]
//   --mb       size of the tree (default 100)
//   --runs     paired repetitions (default 5)
//   --program  the pbnforqv to time (default: ../pbnforqv beside this bench)
//   --floor    the floor program (default: pbn_floor beside this bench)
// bench_convert --generate DIR [--mb N]
//   only writes the tree into DIR (for comparing outputs of two builds)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "PbnGenerator.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;

struct RunFigures {
  double wall = 0;  // seconds
  double cpu = 0;   // user + system seconds
  long peakKB = 0;  // largest resident set
  int status = -1;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Runs argv as a child process with its output thrown away.
RunFigures RunChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(args[0], args.data());
    _exit(127);
  }
  RunFigures f;
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  f.peakKB = usage.ru_maxrss;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Fixed(double v, int digits = 2) { return bridge::FormatFixed(v, digits); }

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

void RemoveTree(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

// Files of 30 to 500 games in club/month folders until about `bytes` are
// written; returns the bytes written.
std::uintmax_t GenerateTree(const fs::path& root, std::uintmax_t bytes, int& files, int& games) {
  static constexpr int kTables[] = {1, 2, 4, 13};
  static constexpr int kGames[] = {30, 120, 260, 500, 75, 390};
  static constexpr const char* kClubs[] = {"Bridge Club", "Club de l'Été", "Sällskap",
                                           "Øst", "Zürich", "north", "Łódź"};
  std::uintmax_t total = 0;
  for (files = 0, games = 0; total < bytes; ++files) {
    bridge::PbnGeneratorOptions o;
    o.games = kGames[files % 6];
    o.tablesPerDeal = kTables[files % 4];
    o.seed = 1000u + static_cast<unsigned>(files);
    std::string text = bridge::GeneratePbnText(o);
    if (files % 5 == 4) text = bridge::EncodeCodePage(text);
    const fs::path p = root / kClubs[files % 7] / ("month " + std::to_string(files % 12)) /
                       ("séance " + std::to_string(files) + ".pbn");
    WriteFile(p, text);
    total += text.size();
    games += o.games;
  }
  return total;
}

struct Contender {
  const char* name;
  std::function<std::vector<std::string>(const fs::path& out)> argv;
};

// Every contender once per repetition, in an order that turns; the output of
// each run is removed before the next.
std::vector<std::vector<double>> PairedRuns(const std::vector<Contender>& contenders,
                                            const fs::path& dir, int runs) {
  std::vector<std::vector<double>> wall(contenders.size());
  for (int r = 0; r < runs; ++r) {
    for (std::size_t k = 0; k < contenders.size(); ++k) {
      const std::size_t c = (k + static_cast<std::size_t>(r)) % contenders.size();
      const fs::path out = dir / ("out-" + std::to_string(c));
      const RunFigures f = RunChild(contenders[c].argv(out));
      if (f.status != 0) std::fprintf(stderr, "%s exited with %d\n", contenders[c].name, f.status);
      wall[c].push_back(f.wall);
      RemoveTree(out);
    }
  }
  return wall;
}

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
  return r;
}

void TreeTable(const fs::path& dir, std::uintmax_t megabytes, int runs, const std::string& program,
               const std::string& floor) {
  int files = 0, games = 0;
  const fs::path tree = dir / "tree";
  const double mb = static_cast<double>(GenerateTree(tree, megabytes << 20, files, games)) / (1 << 20);
  std::printf("tree: %d files, %d games, %s MB; %d paired runs, medians\n", files, games,
              Fixed(mb).c_str(), runs);
  auto pbn = [&](const char* jobs) {
    return [&, jobs](const fs::path& out) {
      return std::vector<std::string>{program, "-q", "-j", jobs, "-o", out.string(), tree.string()};
    };
  };
  const std::vector<Contender> contenders{
      {"cp -r", [&](const fs::path& out) {
         return std::vector<std::string>{"/bin/cp", "-r", tree.string(), out.string()};
       }},
      {"floor", [&](const fs::path& out) {
         return std::vector<std::string>{floor, tree.string(), out.string()};
       }},
      {"pbnforqv -j 1", pbn("1")},
      {"pbnforqv -j 2", pbn("2")}};
  const auto wall = PairedRuns(contenders, dir, runs);
  std::printf("%-16s %10s %10s %12s %12s\n", "", "wall s", "MB/s", "x cp -r", "x floor");
  for (std::size_t c = 0; c < contenders.size(); ++c) {
    std::printf("%-16s %10s %10s %12s %12s\n", contenders[c].name, Fixed(Median(wall[c]), 3).c_str(),
                Fixed(mb / Median(wall[c]), 1).c_str(), Fixed(Median(Ratios(wall[c], wall[0]))).c_str(),
                Fixed(Median(Ratios(wall[c], wall[1]))).c_str());
  }
  RemoveTree(tree);
}

void MemoryTable(const fs::path& dir, const std::string& program) {
  bridge::PbnGeneratorOptions o;
  o.games = 100000;
  o.tablesPerDeal = 4;
  const fs::path file = dir / "one" / "big.pbn";
  std::uintmax_t size = 0;
  {
    const std::string text = bridge::GeneratePbnText(o);
    size = text.size();
    WriteFile(file, text);
  }
  const RunFigures f = RunChild({program, "-q", "-j", "1", "-o", (dir / "mem").string(), file.string()});
  const double fileMB = static_cast<double>(size) / (1 << 20), peakMB = f.peakKB / 1024.0;
  std::printf("\n100,000 games in one file: %s MB, %s s; peak memory %s MB = %s x the file "
              "(bound: 2 x file + 50 MB = %s MB)\n",
              Fixed(fileMB).c_str(), Fixed(f.wall).c_str(), Fixed(peakMB).c_str(),
              Fixed(peakMB / fileMB).c_str(), Fixed(2 * fileMB + 50).c_str());
  RemoveTree(dir / "one");
  RemoveTree(dir / "mem");
}

// One game of the generator's with `extra` lines added before its blank line.
std::string GameWith(const std::vector<std::string>& extra, int tables = 1) {
  bridge::PbnGeneratorOptions o;
  o.games = tables;
  o.tablesPerDeal = tables;
  std::vector<std::string> lines = bridge::GeneratePbnLines(o);
  lines.pop_back();  // the last game's blank line
  lines.insert(lines.end(), extra.begin(), extra.end());
  std::string text;
  for (const std::string& l : lines) text.append(l).append("\r\n");
  return text;
}

std::string ManyTags(int n) {
  std::vector<std::string> extra;
  for (int i = 0; i < n; ++i) extra.push_back("[Tag" + std::to_string(i) + " \"value " + std::to_string(i) + "\"]");
  return GameWith(extra);
}

std::string ManyTables(int n) { return GameWith({}, n); }

std::string ManyNotes(int n) {
  std::vector<std::string> extra;
  for (int i = 1; i <= n; ++i) extra.push_back("[Note \"" + std::to_string(i) + ":note " + std::to_string(i) + "\"]");
  return GameWith(extra);
}

void DoublingTable(const fs::path& dir, const std::string& program, int runs) {
  struct Case {
    const char* what;
    int n;
    std::function<std::string(int)> text;
  };
  const Case cases[] = {{"distinct tags of one game", 20000, ManyTags},
                        {"tables of one deal", 4000, ManyTables},
                        {"Note tags of a file", 20000, ManyNotes}};
  std::printf("\n%-28s %8s %10s %10s %8s\n", "doubling", "n", "s at n", "s at 2n", "ratio");
  for (const Case& c : cases) {
    const fs::path one = dir / "n" / "f.pbn", two = dir / "2n" / "f.pbn";
    WriteFile(one, c.text(c.n));
    WriteFile(two, c.text(2 * c.n));
    const std::vector<Contender> pair{
        {"n", [&](const fs::path& out) { return std::vector<std::string>{program, "-q", "-o", out.string(), one.string()}; }},
        {"2n", [&](const fs::path& out) { return std::vector<std::string>{program, "-q", "-o", out.string(), two.string()}; }}};
    const auto wall = PairedRuns(pair, dir, runs);
    std::printf("%-28s %8d %10s %10s %8s\n", c.what, c.n, Fixed(Median(wall[0]), 3).c_str(),
                Fixed(Median(wall[1]), 3).c_str(), Fixed(Median(Ratios(wall[1], wall[0]))).c_str());
    RemoveTree(dir / "n");
    RemoveTree(dir / "2n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
  std::string program = (self.parent_path() / "pbnforqv").string();
  std::string floor = (self / "pbn_floor").string();
  std::uintmax_t megabytes = 100;
  int runs = 5;
  fs::path generate;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--mb") megabytes = static_cast<std::uintmax_t>(std::max(1, bridge::StrToIntDef(value, 100)));
    if (option == "--runs") runs = std::max(1, bridge::StrToIntDef(value, 5));
    if (option == "--program") program = value;
    if (option == "--floor") floor = value;
    if (option == "--generate") generate = value;
  }
  if (!generate.empty()) {
    int files = 0, games = 0;
    const std::uintmax_t bytes = GenerateTree(generate, megabytes << 20, files, games);
    std::printf("%d files, %d games, %ju bytes\n", files, games, bytes);
    return 0;
  }
  const fs::path dir = fs::temp_directory_path() / ("bench_convert." + std::to_string(getpid()));
  fs::create_directories(dir);
  std::printf("program: %s\n", program.c_str());
  TreeTable(dir, megabytes, runs, program, floor);
  MemoryTable(dir, program);
  DoublingTable(dir, program, runs);
  RemoveTree(dir);
  return 0;
}
