// ParsePBNLines on generated input: throughput on about 50 MB, and the time
// per game as the file grows (the reader and the store it writes into should
// stay linear in the number of games).
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string>

#include "PbnGenerator.h"
#include "inifile/GameStore.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "readers/PBNReader.h"

namespace {

using bridge::PbnGeneratorOptions;

struct Input {
  bridge::TStringList lines;
  double megabytes = 0;
};

Input MakeInput(int games) {
  Input input;
  PbnGeneratorOptions options;
  options.games = games;
  for (auto& line : bridge::GeneratePbnLines(options)) {
    input.megabytes += static_cast<double>(line.size() + 2) / 1e6;  // with CR LF
    input.lines.Add(line);
  }
  return input;
}

// CPU seconds of this process: the figures should not depend on what else
// the machine is running.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Seconds for one ParsePBNLines into a fresh store sorted as the game file's.
double TimeRead(const Input& input, int& sections) {
  bridge::TBiggerINIFile store{"", true};
  store.FileName = "bench.pbn";
  const double start = CpuSeconds();
  bridge::ParsePBNLines(input.lines, store);
  const double elapsed = CpuSeconds() - start;
  sections = store.SectionNames().Count();
  return elapsed;
}

}  // namespace

int main() {
  bridge::ScopedMessageHandler quiet([](const std::string&) {});
  std::printf("%-10s %10s %10s %10s %12s %10s\n", "games", "sections", "MB", "cpu s", "us/game",
              "MB/s");
  for (int games : {1000, 10000, 51000, 100000}) {
    const Input input = MakeInput(games);
    int sections = 0;
    double seconds = TimeRead(input, sections);
    // The best of three: other work on the machine only ever adds time.
    for (int repeat = 0; repeat < 2; ++repeat)
      seconds = std::min(seconds, TimeRead(input, sections));
    std::printf("%-10d %10d %10.1f %10.3f %12.2f %10.1f\n", games, sections, input.megabytes,
                seconds, seconds * 1e6 / games, input.megabytes / seconds);
  }
  return 0;
}
