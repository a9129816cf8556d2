// Double-dummy tables for the deals of a game file that carry none: solved
// through bridge/DoubleDummy and stored into the games as if the file had
// brought them (WriteDDResults), so the writer then writes each deal's
// OptimumResultTable.
//
// Contract:
// - A deal is solved only when none of its games carries a complete table
//   (21 items, as the reader stores it); a table the file has is kept as it
//   is, even when its rows look odd.
// - The table goes into every game of the deal (WriteDDResults), so the game
//   the writer picks for the deal carries it. Each such game gets
//   "OptimumResultTable", "OptimumResult" and "OptimumScore"; pruning for the
//   target program drops the last two.
// - A deal that cannot be solved is reported (ReportProblem, with its board)
//   and left without a table; nothing throws for a deal.
// - The current game of the object changes (ReadGame without parsing, the
//   deal and vulnerability of each deal filled); nothing but the three keys
//   above is written into the store.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "bridge/DoubleDummy.h"
#include "game/Game.h"

namespace bridge {

// A deal left without a table: this text, then why; the deal is the
// offending data.
inline constexpr const char* kNoDoubleDummyTable = "No double-dummy table, ";
inline constexpr const char* kNoDoubleDummyTablePlural = "deals without a double-dummy table";

// Tables already solved, keyed by SolverDealText of the deal, so a deal that
// comes back in another file of a batch is solved once. Owned by the batch;
// any number of threads may use one cache at once.
class DoubleDummyCache {
 public:
  std::optional<THandTrumpArray> Find(const std::string& solverDeal) const;
  void Store(const std::string& solverDeal, const THandTrumpArray& tricks);
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, THandTrumpArray> tables_;
};

struct DoubleDummyFill {
  std::size_t solved = 0;     // deals given a table that libdds computed now
  std::size_t fromCache = 0;  // deals given a table from the cache
  std::size_t failed = 0;     // deals reported and left without a table
  bool cancelled = false;     // control.cancelled() stopped the solving
};

// The number of distinct deals of game that carry no complete table (what
// AddDoubleDummyTables would fill, before the cache answers any).
std::size_t DealsWithoutTable(TBridgeINI& game);

// Fills a table into every deal of game that has none. control reaches
// SolveDeals: progress counts the deals sent to libdds (cached ones are not
// sent), and a cancel leaves the deals not yet solved without a table.
DoubleDummyFill AddDoubleDummyTables(TBridgeINI& game, DoubleDummyCache& cache,
                                     const DoubleDummyControl& control = {});

}  // namespace bridge
