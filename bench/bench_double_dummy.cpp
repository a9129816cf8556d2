// Double-dummy tables for 200 generated deals, solved in one run through the
// program's path (bridge/DoubleDummy: checks, the libdds-order conversion,
// the lock, the solver process) and through libdds called directly (CalcAllTablesPBN in groups
// of its largest size), alternating A B B A so that a drift of the shared
// machine's speed falls on both; then the program's path on one thread and
// on two. Prints each pass, the medians, deals per second and the ratios,
// and the program's own work per deal timed without libdds (on a shared
// machine the paired passes vary by more than that work).
//
// Usage: bench_double_dummy [ROUNDS] [DEALS]   (defaults 2 and 200)
#include <dds/dll.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/DoubleDummy.h"

namespace {

// Deals dealt from a shuffled pack with a fixed seed, as PBN deal texts
// from North.
std::vector<std::string> GenerateDeals(int count) {
  std::mt19937 random(20240115);
  std::vector<std::string> deals;
  constexpr std::string_view kRanks = "AKQJT98765432";
  for (int d = 0; d < count; ++d) {
    std::array<int, 52> pack{};
    std::iota(pack.begin(), pack.end(), 0);
    std::shuffle(pack.begin(), pack.end(), random);
    std::array<std::array<std::string, 4>, 4> hands;  // [seat][suit spades..clubs]
    std::array<int, 52> owner{};
    for (int i = 0; i < 52; ++i)
      owner[static_cast<std::size_t>(pack[static_cast<std::size_t>(i)])] = i / 13;
    for (int card = 0; card < 52; ++card) {
      // Cards in rank order within a suit, so holdings come out high to low.
      hands[static_cast<std::size_t>(owner[static_cast<std::size_t>(card)])]
           [static_cast<std::size_t>(card / 13)] += kRanks[static_cast<std::size_t>(card % 13)];
    }
    std::string text = "N:";
    for (std::size_t seat = 0; seat < 4; ++seat) {
      if (seat > 0) text += ' ';
      text += hands[seat][0] + "." + hands[seat][1] + "." + hands[seat][2] + "." + hands[seat][3];
    }
    deals.push_back(text);
  }
  return deals;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// libdds without the program in between; returns the total of all tricks,
// so the work cannot be skipped.
long SolveDirect(const std::vector<std::string>& deals) {
  auto in = std::make_unique<ddTableDealsPBN>();
  auto out = std::make_unique<ddTablesRes>();
  auto par = std::make_unique<allParResults>();
  int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
  long total = 0;
  for (std::size_t first = 0; first < deals.size(); first += MAXNOOFTABLES) {
    const std::size_t n = std::min<std::size_t>(MAXNOOFTABLES, deals.size() - first);
    in->noOfTables = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
      std::memset(in->deals[i].cards, 0, sizeof in->deals[i].cards);
      std::memcpy(in->deals[i].cards, deals[first + i].data(), deals[first + i].size());
    }
    if (CalcAllTablesPBN(in.get(), -1, filter, out.get(), par.get()) != RETURN_NO_FAULT) return -1;
    for (std::size_t i = 0; i < n; ++i) {
      for (const auto& strain : out->results[i].resTable)
        total += std::accumulate(strain, strain + 4, 0);
    }
  }
  return total;
}

long SolveThroughProgram(const std::vector<std::string>& deals) {
  long total = 0;
  for (const bridge::DoubleDummyResult& r : bridge::SolveDeals(deals)) {
    if (!r.Solved()) return -1;
    for (const auto& seat : r.tricks) total += std::accumulate(seat.begin(), seat.end(), 0);
  }
  return total;
}

// The program's own share of each solve, without libdds: the checks, the
// text handed to libdds and the conversion of its table, repeated so the
// clock can see it. Seconds per deal.
double OwnWorkPerDeal(const std::vector<std::string>& deals) {
  constexpr int kRepeats = 200;
  long sink = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRepeats; ++r) {
    for (const std::string& deal : deals) {
      std::string problem;
      sink += static_cast<long>(bridge::SolverDealText(deal, problem).size());
      bridge::TSolverTable table{};
      table[0][0] = r;
      sink += bridge::TricksFromSolverTable(table)[0][3];
    }
  }
  const double seconds = Seconds(start);
  if (sink == 0) std::printf("?");
  return seconds / (kRepeats * static_cast<double>(deals.size()));
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Arg(int argc, char** argv, int index, int fallback) {
  if (argc <= index) return fallback;
  int value = fallback;
  const std::string_view s = argv[index];
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value > 0 ? value : fallback;
}

// Processor time of the solver processes that have ended.
double EndedSolverSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // Built away from pbnforqv-solver; a caller's own choice stays.
  setenv("PBNFORQV_SOLVER", PBN_SOLVER, 0);
  const int rounds = Arg(argc, argv, 1, 2);
  const std::vector<std::string> deals = GenerateDeals(Arg(argc, argv, 2, 200));
  const int threads = bridge::SetDoubleDummyThreads(0);
  std::printf("%zu deals, libdds threads: %d, %d rounds\n", deals.size(), threads, rounds);

  std::vector<double> direct, program, ratios;
  for (int r = 0; r < rounds; ++r) {
    double a = 0, b = 0;
    long ta = 0, tb = 0;
    for (int leg = 0; leg < 2; ++leg) {
      const bool directFirst = (r + leg) % 2 == 0;  // A B, then B A
      const auto start = std::chrono::steady_clock::now();
      (directFirst ? ta : tb) = directFirst ? SolveDirect(deals) : SolveThroughProgram(deals);
      (directFirst ? a : b) = Seconds(start);
    }
    if (ta != tb || ta < 0) {
      std::printf("the two paths disagree (%ld, %ld)\n", ta, tb);
      return 1;
    }
    direct.push_back(a);
    program.push_back(b);
    ratios.push_back(b / a);
    std::printf("round %d: direct %.2f s, program %.2f s, program/direct %.3f\n", r + 1, a, b,
                b / a);
  }
  const double n = static_cast<double>(deals.size());
  std::printf(
      "median: direct %.2f s (%.2f deals/s), program %.2f s (%.2f deals/s), overhead %+.1f%%\n",
      Median(direct), n / Median(direct), Median(program), n / Median(program),
      (Median(ratios) - 1) * 100);

  const double own = OwnWorkPerDeal(deals);
  std::printf("the program's own work: %.1f us a deal, %.4f%% of a solve at the median\n",
              own * 1e6, own / (Median(program) / n) * 100);

  // One thread against two, alternating 1 2, then 2 1, and so on; the
  // solver's processor time shows the cost a deal on one core even when
  // other work shares the machine. Each leg has a solver process of its
  // own, stopped at its end so that its time is counted.
  std::vector<double> oneWall, twoWall, speedups, cpuPerDeal;
  for (int r = 0; r < rounds; ++r) {
    double wall[3] = {0, 0, 0};
    for (int leg = 0; leg < 2; ++leg) {
      const int threadCount = (r + leg) % 2 == 0 ? 1 : 2;
      const double cpuStart = EndedSolverSeconds();
      bridge::SetDoubleDummyThreads(threadCount);
      const auto start = std::chrono::steady_clock::now();
      SolveThroughProgram(deals);
      wall[threadCount] = Seconds(start);
      bridge::ReleaseDoubleDummyMemory();
      cpuPerDeal.push_back((EndedSolverSeconds() - cpuStart) / n);
    }
    oneWall.push_back(wall[1]);
    twoWall.push_back(wall[2]);
    speedups.push_back(wall[1] / wall[2]);
    std::printf("round %d: one thread %.2f s, two threads %.2f s, speed-up %.2f\n", r + 1, wall[1],
                wall[2], wall[1] / wall[2]);
  }
  std::printf("median: one thread %.2f deals/s, two threads %.2f deals/s, speed-up %.2f; "
              "processor time %.3f s a deal\n",
              n / Median(oneWall), n / Median(twoWall), Median(speedups), Median(cpuPerDeal));
  return 0;
}
