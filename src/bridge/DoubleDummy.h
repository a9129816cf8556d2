// Double-dummy trick tables: how many tricks each seat takes as declarer in
// each denomination when every card is in view. The solver is libdds, in a
// process of its own (pbnforqv-solver, see SolverProtocol.h), started at the
// first solve: a run that solves nothing never loads libdds.
//
// Contract:
// - Tables come out in the program's order, [seat][denomination], seats
//   North, East, South, West, denominations clubs, diamonds, hearts, spades,
//   no trump (THandTrumpArray), whatever order libdds uses inside.
// - A deal reaches libdds only when the game parser reads its text and it
//   deals 52 different cards, 13 to each hand; a deal that fails that, or
//   that libdds rejects, gets no table and a problem text, never an
//   exception or a crash. So does a deal that the solver process cannot
//   answer (not found, stopped); the next call starts it again.
// - The solver process keeps one set of libdds' threads and their memory,
//   so its calls are serialised here: any thread may call these routines,
//   and two calls at once take turns (each call itself uses all the threads
//   libdds has).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ParContract.h"

namespace bridge {

// Problem texts of a deal that gets no table.
inline constexpr const char* kDealNotReadable = "the deal cannot be read";
inline constexpr const char* kDealCardTwice = "a card is dealt twice: ";  // + the card ("SA")
inline constexpr const char* kDealHandNot13 = "a hand does not hold 13 cards: ";  // + the seat
inline constexpr const char* kSolverRejected = "libdds: ";  // + libdds' own error text
inline constexpr const char* kSolveCancelled = "cancelled";
inline constexpr const char* kSolverNotStarted =
    "the double-dummy solver cannot be started: ";  // + its path ": " + the reason
inline constexpr const char* kSolverNotAnswering = "it does not answer as this version's solver";
inline constexpr const char* kSolverStopped = "the double-dummy solver stopped before it answered";

struct DoubleDummyResult {
  enum class Status : std::uint8_t { Solved, Rejected, Cancelled };
  Status status = Status::Rejected;
  THandTrumpArray tricks{};  // when Solved
  std::string problem;       // when not Solved: the text for the user
  bool Solved() const { return status == Status::Solved; }
};

// The deal as it goes to libdds and as a cache of tables keys it: the hands
// from North, as DealToStr writes them, so a deal given from another seat
// names the same table. Empty when the deal cannot be solved; problem then
// says why (one of the texts above).
std::string SolverDealText(std::string_view deal, std::string& problem);

// One deal (libdds' single-table call).
DoubleDummyResult SolveDeal(std::string_view deal);

// Called between groups of deals: progress(done, total) after each group,
// cancelled() before each; both may be empty.
struct DoubleDummyControl {
  std::function<void(std::size_t done, std::size_t total)> progress;
  std::function<bool()> cancelled;
};

// Many deals, in groups of the most tables libdds takes in one call, solved
// in parallel on libdds' threads. One result per deal, in the given order;
// after a cancel the rest are Cancelled. A group that libdds refuses as a
// whole is solved deal by deal, so one bad deal costs only its own table.
std::vector<DoubleDummyResult> SolveDeals(std::span<const std::string> deals,
                                          const DoubleDummyControl& control = {});

// The most deals that SolveDeals hands to libdds in one call.
std::size_t DoubleDummyGroupSize();

// Threads libdds uses in a call; 0 lets libdds choose (one per core, as
// memory allows). Returns the number it configured, 0 when the solver
// cannot be started. Starts the solver process.
int SetDoubleDummyThreads(int threads);

// Stops the solver process, handing back the memory libdds sets aside for
// its threads (about 13 MB). A later solve starts it again, with libdds' own
// choice of the number of threads.
void ReleaseDoubleDummyMemory();

// ---- libdds' orders -------------------------------------------------------

// libdds numbers the seats North, East, South, West like the program, but
// the denominations spades, hearts, diamonds, clubs, no trump (0..4), and
// its suits spades..clubs (0..3).
constexpr int SolverStrainOf(int denomination) { return denomination == 4 ? 4 : 3 - denomination; }
constexpr int SolverSuitOf(int suit) { return 3 - suit; }

// A libdds result table, [strain][seat], in the program's [seat][denomination].
using TSolverTable = std::array<std::array<int, 4>, 5>;
THandTrumpArray TricksFromSolverTable(const TSolverTable& table);

}  // namespace bridge
