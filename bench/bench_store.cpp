// Store speed by number of sections: writing through WriteINI, reading back
// with the sections in order and in random order, deleting keys. Each section
// holds 20 keys, as a board section does, and its keys are used in a row, as
// the readers, the game object and the pruning use a board. The time per operation should
// not grow with the number of sections.
//
// A second table jumps to a random section for every single key. That is
// bound by the memory latency of reaching a line list at all, so it is shown
// beside the same jumps made by position, without any lookup by name.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "inifile/GameStore.h"
#include "platform/Numbers.h"

namespace {

using bridge::TBiggerINIFile;
// Processor time of this process: the build machine is shared, and wall time
// would measure the neighbours.
struct Clock {
  using time_point = double;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
  }
};

constexpr int kKeys = 20;

struct Row {
  int sections;
  double write, readInOrder, readRandom, erase;  // nanoseconds per operation
  double keyByName, keyByPosition;
};

double NsPerOp(Clock::time_point start, long ops) { return (Clock::now() - start) / static_cast<double>(ops); }

Row Measure(int n) {
  std::vector<std::string> names, keys;
  for (int i = 0; i < n; ++i) names.push_back(bridge::ZeroPad(i, 6));
  for (int k = 0; k < kKeys; ++k) keys.push_back("Tag" + std::to_string(k));
  const long ops = static_cast<long>(n) * kKeys;
  TBiggerINIFile store("", true);
  Row row{n, 0, 0, 0, 0, 0, 0};
  size_t check = 0;

  auto start = Clock::now();
  for (const auto& s : names) {
    store.Section = s;
    for (const auto& k : keys) store.WriteINI(k, s);
  }
  row.write = NsPerOp(start, ops);

  start = Clock::now();
  for (const auto& s : names)
    for (const auto& k : keys) check += store.ReadString(s, k, "").size();
  row.readInOrder = NsPerOp(start, ops);

  std::mt19937 rng(42);
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), rng);
  start = Clock::now();
  for (int i : order)
    for (const auto& k : keys) check += store.ReadString(names[static_cast<size_t>(i)], k, "").size();
  row.readRandom = NsPerOp(start, ops);

  start = Clock::now();
  for (long i = 0; i < ops; ++i)
    check += store.ReadString(names[rng() % names.size()], keys[rng() % kKeys], "").size();
  row.keyByName = NsPerOp(start, ops);
  start = Clock::now();
  for (long i = 0; i < ops; ++i)
    check += static_cast<size_t>(
        store.FSectionList.GetSectionItems(static_cast<int>(rng() % names.size()))->IndexOfName(keys[rng() % kKeys]));
  row.keyByPosition = NsPerOp(start, ops);

  // Deleting walks the sections in order, as pruning a game file does, and
  // takes the keys of each in a scattered order.
  std::vector<int> keyOrder(kKeys);
  for (int k = 0; k < kKeys; ++k) keyOrder[static_cast<size_t>(k)] = (k * 7) % kKeys;
  start = Clock::now();
  for (const auto& s : names)
    for (int k : keyOrder) store.DeleteKey(s, keys[static_cast<size_t>(k)]);
  row.erase = NsPerOp(start, ops);
  if (store.ReadString(names.back(), keys.back(), "gone") != "gone") std::puts("not deleted");

  if (check == 0) std::puts("nothing read");
  return row;
}

}  // namespace

int main() {
  // The best of a few runs: on a shared machine a single run measures the
  // neighbours as much as the store.
  constexpr int kRuns = 3;
  std::vector<Row> rows;
  for (int n : {1000, 10000, 100000}) {
    Row best = Measure(n);
    for (int run = 1; run < kRuns; ++run) {
      const Row r = Measure(n);
      best = Row{n,
                 std::min(best.write, r.write),
                 std::min(best.readInOrder, r.readInOrder),
                 std::min(best.readRandom, r.readRandom),
                 std::min(best.erase, r.erase),
                 std::min(best.keyByName, r.keyByName),
                 std::min(best.keyByPosition, r.keyByPosition)};
    }
    rows.push_back(best);
  }
  const Row& a = rows.front();
  const Row& b = rows.back();

  std::printf("%10s %12s %12s %12s %12s   (ns per operation)\n", "sections", "write", "read order",
              "read random", "delete");
  for (const Row& r : rows)
    std::printf("%10d %12.1f %12.1f %12.1f %12.1f\n", r.sections, r.write, r.readInOrder,
                r.readRandom, r.erase);
  std::printf("%10s %12.2f %12.2f %12.2f %12.2f   (100,000 / 1,000)\n\n", "ratio", b.write / a.write,
              b.readInOrder / a.readInOrder, b.readRandom / a.readRandom, b.erase / a.erase);

  std::printf("%10s %12s %12s   (a random section for every key)\n", "sections", "by name",
              "by position");
  for (const Row& r : rows) std::printf("%10d %12.1f %12.1f\n", r.sections, r.keyByName, r.keyByPosition);
  std::printf("%10s %12.2f %12.2f   (100,000 / 1,000)\n", "ratio", b.keyByName / a.keyByName,
              b.keyByPosition / a.keyByPosition);
  return 0;
}
