#include "bridge/DoubleDummy.h"

#include <dds/dll.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

#include "bridge/Cards.h"
#include "bridge/DealText.h"
#include "bridge/Seats.h"

// dll.h defines INT8 as a macro on Linux; nothing of ours may see it.
#undef INT8

namespace bridge {

namespace {

constexpr int kCardsPerHand = 13;
constexpr int kNoParCalculation = -1;
constexpr std::size_t kSolverDealSize = sizeof(ddTableDealPBN::cards);

// libdds' thread pool and transposition tables are one per process, and
// nothing in its documentation makes its table calls re-entrant; every call
// into it goes through this lock.
std::mutex& SolverMutex() {
  static std::mutex mutex;
  return mutex;
}

// Whether libdds' threads have been set up; read and written with the lock
// held.
bool solverPrepared = false;

// libdds sizes its threads on loading; asking once more with 0 is what its
// documentation recommends on Linux, before the first solve, unless a
// number was asked for already. Call with the lock held.
void PrepareSolver() {
  if (solverPrepared) return;
  SetMaxThreads(0);
  solverPrepared = true;
}

std::string SolverErrorText(int code) {
  char line[80] = {};
  ErrorMessage(code, line);
  line[sizeof line - 1] = '\0';
  return std::string(kSolverRejected) + line;
}

// The first card held by two hands, as "SA"; empty when none is.
std::string CardDealtTwice(const TDealHands& hands) {
  for (int suit = 0; suit < 4; ++suit) {
    int seen = 0;
    for (const auto& hand : hands) {
      const int both = seen & hand[static_cast<std::size_t>(suit)];
      if (both != 0) return CardToPBN((both & -both) | suit);
      seen |= hand[static_cast<std::size_t>(suit)];
    }
  }
  return {};
}

void CopyDealText(const std::string& text, char (&cards)[kSolverDealSize]) {
  std::memset(cards, 0, kSolverDealSize);
  std::memcpy(cards, text.data(), std::min(text.size(), kSolverDealSize - 1));
}

DoubleDummyResult Rejected(std::string problem) {
  DoubleDummyResult result;
  result.problem = std::move(problem);
  return result;
}

DoubleDummyResult Solved(const ddTableResults& table) {
  TSolverTable solver{};
  for (std::size_t strain = 0; strain < solver.size(); ++strain) {
    for (std::size_t seat = 0; seat < solver[strain].size(); ++seat) {
      solver[strain][seat] = table.resTable[strain][seat];
    }
  }
  DoubleDummyResult result;
  result.status = DoubleDummyResult::Status::Solved;
  result.tricks = TricksFromSolverTable(solver);
  return result;
}

// libdds' single-table call; the lock must be held.
DoubleDummyResult SolveOneLocked(const std::string& text) {
  ddTableDealPBN deal{};
  CopyDealText(text, deal.cards);
  ddTableResults table{};
  const int code = CalcDDtablePBN(deal, &table);
  return code == RETURN_NO_FAULT ? Solved(table) : Rejected(SolverErrorText(code));
}

// The working structures of one group call are large (about 50 KB); they
// live on the heap, once per SolveDeals call.
struct GroupBuffers {
  ddTableDealsPBN deals{};
  ddTablesRes results{};
  allParResults par{};
};

// Solves texts[first, last) into out (same positions); the lock must be held.
void SolveGroupLocked(const std::vector<std::string>& texts, std::size_t first, std::size_t last,
                      GroupBuffers& buffers, std::vector<DoubleDummyResult>& out) {
  buffers.deals.noOfTables = static_cast<int>(last - first);
  for (std::size_t i = first; i < last; ++i)
    CopyDealText(texts[i], buffers.deals.deals[i - first].cards);
  int allDenominations[DDS_STRAINS] = {0, 0, 0, 0, 0};
  const int code = CalcAllTablesPBN(&buffers.deals, kNoParCalculation, allDenominations,
                                    &buffers.results, &buffers.par);
  for (std::size_t i = first; i < last; ++i) {
    out[i] = code == RETURN_NO_FAULT ? Solved(buffers.results.results[i - first])
                                     : SolveOneLocked(texts[i]);
  }
}

}  // namespace

THandTrumpArray TricksFromSolverTable(const TSolverTable& table) {
  THandTrumpArray tricks{};
  for (std::size_t seat = 0; seat < tricks.size(); ++seat) {
    for (std::size_t d = 0; d < tricks[seat].size(); ++d) {
      tricks[seat][d] = table[static_cast<std::size_t>(SolverStrainOf(static_cast<int>(d)))][seat];
    }
  }
  return tricks;
}

std::string SolverDealText(std::string_view deal, std::string& problem) {
  THoldingMasks masks{};
  const DealTextFault fault = ReadDealText(deal, masks);
  if (fault == DealTextFault::CardTwice || fault == DealTextFault::HandNotThirteen) {
    // The holdings as dealt, so that the problem can name the card or the hand.
    WalkDealText(deal, masks, false);
  } else if (fault != DealTextFault::None) {
    problem = kDealNotReadable;
    return {};
  }
  TDealHands hands{};
  for (std::size_t seat = 0; seat < 4; ++seat) {
    for (std::size_t suit = 0; suit < 4; ++suit) hands[seat][suit] = masks[seat * 4 + suit];
  }
  if (const std::string card = CardDealtTwice(hands); !card.empty()) {
    problem = kDealCardTwice + card;
    return {};
  }
  for (std::size_t seat = 0; seat < 4; ++seat) {
    int cards = 0;
    for (int holding : hands[seat]) cards += std::popcount(static_cast<unsigned>(holding));
    if (cards != kCardsPerHand) {
      problem = kDealHandNot13 + SeatNames[seat];
      return {};
    }
  }
  if (fault != DealTextFault::None) {
    problem = kDealNotReadable;
    return {};
  }
  problem.clear();
  return DealToStr(handtype::North, hands);
}

DoubleDummyResult SolveDeal(std::string_view deal) {
  std::string problem;
  const std::string text = SolverDealText(deal, problem);
  if (text.empty()) return Rejected(problem);
  const std::lock_guard lock(SolverMutex());
  PrepareSolver();
  return SolveOneLocked(text);
}

std::size_t DoubleDummyGroupSize() { return MAXNOOFTABLES; }

std::vector<DoubleDummyResult> SolveDeals(std::span<const std::string> deals,
                                          const DoubleDummyControl& control) {
  std::vector<DoubleDummyResult> out(deals.size());
  // The deals that pass the checks, packed; position maps them back.
  std::vector<std::string> texts;
  std::vector<std::size_t> position;
  for (std::size_t i = 0; i < deals.size(); ++i) {
    std::string text = SolverDealText(deals[i], out[i].problem);
    if (text.empty()) continue;
    texts.push_back(std::move(text));
    position.push_back(i);
  }
  std::vector<DoubleDummyResult> solved(texts.size());
  auto buffers = std::make_unique<GroupBuffers>();
  std::size_t done = 0;
  while (done < texts.size()) {
    if (control.cancelled && control.cancelled()) break;
    const std::size_t last = std::min(texts.size(), done + DoubleDummyGroupSize());
    {
      const std::lock_guard lock(SolverMutex());
      PrepareSolver();
      SolveGroupLocked(texts, done, last, *buffers, solved);
    }
    done = last;
    if (control.progress) control.progress(done, texts.size());
  }
  for (std::size_t k = done; k < texts.size(); ++k) {
    solved[k].status = DoubleDummyResult::Status::Cancelled;
    solved[k].problem = kSolveCancelled;
  }
  for (std::size_t k = 0; k < texts.size(); ++k) out[position[k]] = std::move(solved[k]);
  return out;
}

// libdds crashes on a solve after FreeMemory unless its threads are set up
// again first; forgetting that they were makes the next solve do so.
void ReleaseDoubleDummyMemory() {
  const std::lock_guard lock(SolverMutex());
  FreeMemory();
  solverPrepared = false;
}

int SetDoubleDummyThreads(int threads) {
  const std::lock_guard lock(SolverMutex());
  SetMaxThreads(threads < 0 ? 0 : threads);
  solverPrepared = true;
  DDSInfo info{};
  GetDDSInfo(&info);
  return info.noOfThreads;
}

}  // namespace bridge
