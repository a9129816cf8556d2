// The game file as the batch uses it: TBridgeINI creation (reading, deal
// index, IMP pass) and then every game of trProcessOrder read with parsing.
// Time per game should stay flat as the file grows, for teams (every deal at
// two tables) and pairs (every deal at 13 tables) alike.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "PbnGenerator.h"
#include "game/Game.h"
#include "platform/Messages.h"

namespace {

struct Timing {
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of this process, unaffected by other load
  int sections = 0;
  int processed = 0;
};

Timing LoadAndReadAll(const std::filesystem::path& file) {
  Timing t;
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  {
    bridge::TBridgeINI ini(file);
    for (int i = 0; i < ini.trProcessOrder.Count(); ++i) ini.ReadGame(ini.trProcessOrder[i], true);
    t.sections = ini.FSectionList.Count();
    t.processed = ini.trProcessOrder.Count();
  }
  t.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return t;
}

std::filesystem::path WriteInput(int games, int tables) {
  bridge::PbnGeneratorOptions options;
  options.games = games;
  options.tablesPerDeal = tables;
  const auto file = std::filesystem::temp_directory_path() /
                    ("bench_game." + std::to_string(getpid()) + ".pbn");
  std::ofstream(file, std::ios::binary) << bridge::GeneratePbnText(options);
  return file;
}

}  // namespace

int main() {
  const bridge::ScopedMessageHandler quiet([](const std::string&) {});
  std::printf("%-6s %8s %9s %9s %9s %9s %12s %12s\n", "tables", "games", "sections", "deals",
              "wall s", "cpu s", "wall us/game", "cpu us/game");
  for (int tables : {2, 13}) {
    for (int games : {1000, 10000, 100000}) {
      const auto file = WriteInput(games, tables);
      // Small files are over in milliseconds, where other load on the machine
      // weighs most: keep the best of several runs.
      const int repeats = games <= 1000 ? 9 : games <= 10000 ? 2 : 0;
      Timing best = LoadAndReadAll(file);
      for (int repeat = 0; repeat < repeats; ++repeat) {
        const Timing t = LoadAndReadAll(file);
        if (t.cpu < best.cpu) best = t;
      }
      std::filesystem::remove(file);
      std::printf("%-6d %8d %9d %9d %9.3f %9.3f %12.2f %12.2f\n", tables, games, best.sections,
                  best.processed, best.wall, best.cpu, best.wall * 1e6 / games,
                  best.cpu * 1e6 / games);
    }
  }
  return 0;
}
