/*
 * Checks deal texts, rewrites them from North, and passes them to one solver process, a deal at a
 * time or in groups, turning each answer into a table in [seat][denomination] order or into a
 * problem text. The process and its mutex are function-local statics created at first use, and
 * every call into Solver() holds SolverMutex(). SolveDeals first drops the deals that fail the
 * checks, solves the rest in groups of DoubleDummyGroupSize, marks any left after a cancel as
 * Cancelled, and maps every result back to its input position.
 */
#include "bridge/DoubleDummy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "bridge/Cards.h"
#include "bridge/DealText.h"
#include "bridge/Seats.h"
#include "bridge/SolverProcess.h"

namespace bridge {

namespace {

constexpr int kCardsPerHand = 13;

// The solver process is one per program, and nothing in libdds'
// documentation makes its table calls re-entrant; every request goes
// through this lock, and the process is only touched with it held.
std::mutex& SolverMutex() {
  static std::mutex mutex;
  return mutex;
}

SolverProcess& Solver() {
  static SolverProcess process;
  return process;
}

// The first card held by two hands, as "SA"; empty when none is.
std::string CardDealtTwice(const TDealHands& hands) {
  for (int suit = 0; suit < 4; ++suit) {
    int seen = 0;
    for (const auto& hand : hands) {
      const int both = seen & hand[static_cast<std::size_t>(suit)];
      // seen gathers this suit's cards from the hands before; both & -both keeps the lowest rank
      // bit of the overlap, so the lowest shared rank of the first overlapping suit is named.
      if (both != 0) return CardToPBN((both & -both) | suit);
      seen |= hand[static_cast<std::size_t>(suit)];
    }
  }
  return {};
}

solver::DealRecord DealRecordOf(const std::string& text) {
  solver::DealRecord record;
  // At most kDealBytes - 1 bytes are copied, so a longer text is cut and the record's last byte is
  // never written here.
  std::memcpy(record.cards, text.data(), std::min(text.size(), solver::kDealBytes - 1));
  return record;
}

DoubleDummyResult Rejected(std::string problem) {
  // status keeps its default, Rejected.
  DoubleDummyResult result;
  result.problem = std::move(problem);
  return result;
}

DoubleDummyResult ResultOf(const solver::Answer& answer) {
  if (answer.solved != 1) {
    // strnlen stops at the buffer's size, so a problem text that fills the buffer without a
    // terminator is still read within it.
    const std::string_view text(answer.problem, strnlen(answer.problem, sizeof answer.problem));
    return Rejected(kSolverRejected + std::string(text));
  }
  TSolverTable table{};
  for (std::size_t strain = 0; strain < table.size(); ++strain) {
    for (std::size_t seat = 0; seat < table[strain].size(); ++seat) {
      table[strain][seat] = answer.table[strain][seat];
    }
  }
  DoubleDummyResult result;
  result.status = DoubleDummyResult::Status::Solved;
  result.tricks = TricksFromSolverTable(table);
  return result;
}

// Solves texts[first, last) into out (same positions) in one request; when
// the solver fails, each of these deals gets its reason.
void SolveGroup(const std::vector<std::string>& texts, std::size_t first, std::size_t last,
                std::vector<DoubleDummyResult>& out) {
  std::vector<solver::DealRecord> deals;
  for (std::size_t i = first; i < last; ++i) deals.push_back(DealRecordOf(texts[i]));
  std::vector<solver::Answer> answers(deals.size());
  std::string problem;
  bool solved = false;
  {
    // Only the request holds the lock; the records are built and the answers turned into results
    // outside it.
    const std::lock_guard lock(SolverMutex());
    solved = Solver().Solve(solver::Request::SolveGroup, deals, answers, problem);
  }
  for (std::size_t i = first; i < last; ++i) {
    // A failed request gives every deal of the group the same problem text.
    out[i] = solved ? ResultOf(answers[i - first]) : Rejected(problem);
  }
}

}  // namespace

THandTrumpArray TricksFromSolverTable(const TSolverTable& table) {
  THandTrumpArray tricks{};
  for (std::size_t seat = 0; seat < tricks.size(); ++seat) {
    for (std::size_t d = 0; d < tricks[seat].size(); ++d) {
      // Example: clubs (d = 0) reads strain 3, no trump (d = 4) reads strain 4.
      tricks[seat][d] = table[static_cast<std::size_t>(SolverStrainOf(static_cast<int>(d)))][seat];
    }
  }
  return tricks;
}

std::string SolverDealText(std::string_view deal, std::string& problem) {
  THoldingMasks masks{};
  // NoSeat, TooShort and IllegalCard end below as unreadable; CardTwice and HandNotThirteen go on,
  // so that the card or the seat can be named.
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
  // Repeated cards are checked before hand sizes, so a deal with both faults names the card.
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
  // Reached when the strict walk failed but the lenient reading shows neither fault; the deal
  // still goes unsolved.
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
  const solver::DealRecord record = DealRecordOf(text);
  solver::Answer answer;
  const std::lock_guard lock(SolverMutex());
  if (!Solver().Solve(solver::Request::SolveOne, {&record, 1}, {&answer, 1}, problem)) {
    return Rejected(problem);
  }
  return ResultOf(answer);
}

std::size_t DoubleDummyGroupSize() { return solver::kGroupSize; }

std::vector<DoubleDummyResult> SolveDeals(std::span<const std::string> deals,
                                          const DoubleDummyControl& control) {
  std::vector<DoubleDummyResult> out(deals.size());
  // The deals that pass the checks, packed; position maps them back.
  std::vector<std::string> texts;
  std::vector<std::size_t> position;
  for (std::size_t i = 0; i < deals.size(); ++i) {
    // The problem goes straight into out[i], whose status stays Rejected; such a deal is never
    // sent to the solver.
    std::string text = SolverDealText(deals[i], out[i].problem);
    if (text.empty()) continue;
    texts.push_back(std::move(text));
    position.push_back(i);
  }
  std::vector<DoubleDummyResult> solved(texts.size());
  std::size_t done = 0;
  while (done < texts.size()) {
    // cancelled is asked before each group and progress told after it, counting only the deals
    // that passed the checks.
    if (control.cancelled && control.cancelled()) break;
    const std::size_t last = std::min(texts.size(), done + DoubleDummyGroupSize());
    SolveGroup(texts, done, last, solved);
    done = last;
    if (control.progress) control.progress(done, texts.size());
  }
  // After a cancel, done is the first unsolved deal; it and every later one are marked Cancelled.
  for (std::size_t k = done; k < texts.size(); ++k) {
    solved[k].status = DoubleDummyResult::Status::Cancelled;
    solved[k].problem = kSolveCancelled;
  }
  for (std::size_t k = 0; k < texts.size(); ++k) out[position[k]] = std::move(solved[k]);
  return out;
}

void ReleaseDoubleDummyMemory() {
  const std::lock_guard lock(SolverMutex());
  Solver().Stop();
}

int SetDoubleDummyThreads(int threads) {
  int taken = 0;
  std::string problem;
  const std::lock_guard lock(SolverMutex());
  // A negative count is passed as 0; the problem text is not passed on to the caller.
  Solver().SetThreads(threads < 0 ? 0 : threads, taken, problem);
  return taken;
}

}  // namespace bridge
