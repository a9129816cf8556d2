// Pruning and writing a loaded game file: processor time per game as the file grows
// (both should stay linear in the number of games), next to the loading that
// precedes them, on generated pairs files where every deal has four tables.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "PbnGenerator.h"
#include "game/Game.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"
#include "platform/Messages.h"

namespace {

namespace fs = std::filesystem;
// Processor time of this process, not wall time: the figures then hold on a
// machine that other jobs share.
struct Clock {
  using time_point = std::clock_t;
  static time_point now() { return std::clock(); }
};

double Since(Clock::time_point start) {
  return static_cast<double>(Clock::now() - start) / CLOCKS_PER_SEC;
}

struct Times {
  double load = 0;
  double prune = 0;
  double write = 0;
};

Times Convert(const fs::path& input, const fs::path& output) {
  Times t;
  auto start = Clock::now();
  bridge::TBridgeINI game(input);
  t.load = Since(start);
  start = Clock::now();
  PruneForQuorvel(game);
  t.prune = Since(start);
  start = Clock::now();
  WritePBNFile(game, output, 2);
  t.write = Since(start);
  return t;
}

}  // namespace

// Optional arguments: the game counts to run instead of the default ones.
int main(int argc, char** argv) {
  bridge::ScopedMessageHandler quiet([](const std::string&) {});
  const fs::path dir = fs::temp_directory_path() / ("bench_writer." + std::to_string(getpid()));
  fs::create_directories(dir);
  std::printf("%-8s %8s %10s %10s %10s %10s %10s %10s\n", "games", "MB in", "MB out", "load us/g",
              "prune us/g", "write us/g", "write MB/s", "total MB/s");
  std::vector<int> sizes{1000, 10000, 100000};
  if (argc > 1) sizes.clear();
  for (int i = 1; i < argc; ++i) {
    int games = 0;
    const std::string_view arg = argv[i];
    if (std::from_chars(arg.data(), arg.data() + arg.size(), games).ec == std::errc() && games > 0)
      sizes.push_back(games);
  }
  for (int games : sizes) {
    bridge::PbnGeneratorOptions options;
    options.games = games;
    options.tablesPerDeal = 4;
    const fs::path input = dir / "in.pbn";
    const fs::path output = dir / "out.pbn";
    std::ofstream(input, std::ios::binary) << bridge::GeneratePbnText(options);
    Times best = Convert(input, output);
    for (int repeat = 0; repeat < 2 && games <= 10000; ++repeat) {
      const Times t = Convert(input, output);
      best = {std::min(best.load, t.load), std::min(best.prune, t.prune), std::min(best.write, t.write)};
    }
    const double inMB = static_cast<double>(fs::file_size(input)) / 1e6;
    const double outMB = static_cast<double>(fs::file_size(output)) / 1e6;
    const double total = best.load + best.prune + best.write;
    std::printf("%-8d %8.1f %10.1f %10.2f %10.2f %10.2f %10.1f %10.1f\n", games, inMB, outMB,
                best.load * 1e6 / games, best.prune * 1e6 / games, best.write * 1e6 / games,
                inMB / best.write, inMB / total);
  }
  fs::remove_all(dir);
  return 0;
}
