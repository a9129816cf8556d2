/*
 * Finds the deals of a game file where none of the deal's games has a complete 21-item table. Each
 * such deal is answered from a shared cache, or grouped by solver text and sent once to
 * SolveDeals, and its table is stored into the game through StoreDDResults. OpenDeals feeds both
 * DealsWithoutTable and AddDoubleDummyTables. Each cache method holds the mutex for its whole
 * call.
 */
#include "game/DoubleDummyTables.h"

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/StringList.h"

namespace bridge {

namespace {

constexpr const char* kTableKey = "OptimumResultTable";
constexpr std::size_t kCompleteTableItems = 21;

// A deal of the file without a table: the game the writer takes for it (the
// first of the deal's games) and the deal's text.
struct OpenDeal {
  std::string section;
  std::string deal;
};

// A table counts only when its comma text splits into exactly 21 items; a table with any other
// count is treated as absent.
bool HasCompleteTable(TBridgeINI& game, const std::string& section) {
  return SplitCommaText(game.ReadString(section, kTableKey, "")).size() == kCompleteTableItems;
}

std::vector<OpenDeal> OpenDeals(TBridgeINI& game) {
  std::vector<OpenDeal> open;
  for (int i = 0; i < game.trDeals.Count(); ++i) {
    const std::vector<std::string> sections = SplitCommaText(game.trDeals.ValueFromIndex(i));
    if (sections.empty()) continue;
    bool hasTable = false;
    for (const std::string& section : sections)
      hasTable = hasTable || HasCompleteTable(game, section);
    // Only the first section of the deal is kept, since StoreDDResults writes the table into every
    // game of the deal.
    if (!hasTable)
      open.push_back({sections.front(), game.ReadString(sections.front(), "Deal", "")});
  }
  return open;
}

void Report(TBridgeINI& game, const OpenDeal& deal, const std::string& problem) {
  Problem record;
  record.board = game.ReadString(deal.section, "Board", "");
  // The reason from the solver or the deal reader follows the fixed prefix.
  record.text = std::string(kNoDoubleDummyTable) + problem;
  record.offending = ShortenedLine(deal.deal);
  record.plural = kNoDoubleDummyTablePlural;
  ReportProblem(std::move(record));
}

void Fill(TBridgeINI& game, const OpenDeal& deal, const THandTrumpArray& tricks) {
  game.StoreDDResults(deal.section, tricks);
}

}  // namespace

std::optional<THandTrumpArray> DoubleDummyCache::Find(const std::string& solverDeal) const {
  const std::lock_guard lock(mutex_);
  const auto hit = tables_.find(solverDeal);
  if (hit == tables_.end()) return std::nullopt;
  return hit->second;
}

void DoubleDummyCache::Store(const std::string& solverDeal, const THandTrumpArray& tricks) {
  const std::lock_guard lock(mutex_);
  // insert_or_assign lets a later Store of the same key replace the earlier table.
  tables_.insert_or_assign(solverDeal, tricks);
}

std::size_t DoubleDummyCache::Size() const {
  const std::lock_guard lock(mutex_);
  return tables_.size();
}

std::size_t DealsWithoutTable(TBridgeINI& game) { return OpenDeals(game).size(); }

DoubleDummyFill AddDoubleDummyTables(TBridgeINI& game, DoubleDummyCache& cache,
                                     const DoubleDummyControl& control) {
  DoubleDummyFill fill;
  // The deals still to solve, by solver text: one file may hold a deal
  // twice under two spellings ("N:..." and "E:...").
  std::map<std::string, std::vector<OpenDeal>> toSolve;
  for (OpenDeal& deal : OpenDeals(game)) {
    std::string problem;
    std::string key = SolverDealText(deal.deal, problem);
    // An empty key means SolverDealText rejected the deal text, and problem then holds the reason.
    if (key.empty()) {
      Report(game, deal, problem);
      ++fill.failed;
    } else if (const auto cached = cache.Find(key)) {
      Fill(game, deal, *cached);
      ++fill.fromCache;
    } else {
      // Two spellings of one deal share a key, so they share one solve: two open deals with the
      // same key give one entry in keys but add 2 to fill.solved.
      toSolve[std::move(key)].push_back(std::move(deal));
    }
  }
  std::vector<std::string> keys;
  for (const auto& [key, deals] : toSolve) keys.push_back(key);
  // results is read by index k, so each result pairs with the key at the same position in map
  // order.
  const std::vector<DoubleDummyResult> results = SolveDeals(keys, control);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const DoubleDummyResult& result = results[k];
    for (const OpenDeal& deal : toSolve[keys[k]]) {
      if (result.Solved()) {
        Fill(game, deal, result.tricks);
        ++fill.solved;
      } else if (result.status == DoubleDummyResult::Status::Rejected) {
        Report(game, deal, result.problem);
        ++fill.failed;
      } else {
        // A deal that was neither solved nor rejected gets no table and no report, and the whole
        // fill is marked cancelled.
        fill.cancelled = true;
      }
    }
    // Only solved tables are cached, so a rejected or cancelled deal is tried again in a later
    // file.
    if (result.Solved()) cache.Store(keys[k], result.tricks);
  }
  return fill;
}

}  // namespace bridge
