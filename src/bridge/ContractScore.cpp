// The duplicate score of one played contract.
#include "bridge/ContractScore.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "bridge/BidCodes.h"

namespace bridge {

namespace {

// Indexed directly by the denomination code that CodeTrump gives, 0 clubs up to 4 no trump; the
// two-entry arrays below are indexed 0 not vulnerable, 1 vulnerable.
constexpr std::array<int, 5> kTrickValue = {20, 20, 30, 30, 30};  // clubs .. no trump
constexpr int kFirstNoTrumpExtra = 10;
constexpr std::array<int, 2> kDoubledOvertrick = {100, 200};  // not vulnerable, vulnerable
constexpr int kMakingDoubledBonus = 50;
constexpr int kPartScoreBonus = 50;
constexpr std::array<int, 2> kGameBonus = {300, 500};
constexpr std::array<int, 2> kSmallSlamBonus = {500, 750};
constexpr std::array<int, 2> kGrandSlamBonus = {1000, 1500};
constexpr int kGameTrickScore = 100;

// Held inside a range where no product below can overflow; real inputs are
// far inside it (tricks 0..13, doubled 0..2).
constexpr long long kInputLimit = 1 << 20;

// Tricks and the doubling count are held to plus or minus 2^20 before scoring, so the products in
// the two helpers below stay well inside long long.
long long Clamp(long long v) { return std::clamp(v, -kInputLimit, kInputLimit); }

// under is the number of tricks short. Doubled not vulnerable costs 100, 200, 200, then 300 each,
// e.g. four down is 400 + 300 + 100 = 800; doubled vulnerable costs 200, then 300 each; doubled =
// 2 doubles these again.
long long DefeatedScore(long long under, long long doubled, bool vulnerable) {
  if (doubled == 0) return -(vulnerable ? 100 : 50) * under;
  const long long first = std::max(under - 1, 0LL);
  if (vulnerable) return -(200 * under + 100 * first) * doubled;
  return -(100 * under + 100 * first + 100 * std::max(under - 3, 0LL)) * doubled;
}

// Example: two spades doubled, one over, not vulnerable: trick score 60 * 2 = 120 reaches 100, so
// game bonus 300; extras 100 + 50 = 150; total 570. When doubled, the overtrick value replaces the
// per-trick value.
long long MadeScore(int level, int denomination, long long over, long long doubled,
                    bool vulnerable) {
  const int v = vulnerable ? 1 : 0;
  const auto value = kTrickValue[static_cast<std::size_t>(denomination)];
  long long trickScore = static_cast<long long>(level) * value;
  if (denomination == 4) trickScore += kFirstNoTrumpExtra;
  long long extras = over * value;
  if (doubled != 0) {
    trickScore *= 2 * doubled;
    extras = (over * kDoubledOvertrick[v] + kMakingDoubledBonus) * doubled;
  }
  if (level == 6) extras += kSmallSlamBonus[v];
  if (level == 7) extras += kGrandSlamBonus[v];
  extras += trickScore >= kGameTrickScore ? kGameBonus[v] : kPartScoreBonus;
  return trickScore + extras;
}

}  // namespace

// over is tricks - 6 - level, negative when the contract fails. The score is North-South's, so it
// is negated when East or West declares; any other declarer value keeps its sign.
int ContractScore(TBid bid, int doubled, handtype declarer, int tricks, bool vulnerable) {
  if (bid == TBid::Pass) return 0;
  const int level = CodeLevel(Ord(bid));
  const int denomination = CodeTrump(Ord(bid));
  const long long over = Clamp(tricks) - 6 - level;
  const long long times = Clamp(doubled);
  long long score = over < 0 ? DefeatedScore(-over, times, vulnerable)
                             : MadeScore(level, denomination, over, times, vulnerable);
  if (declarer == handtype::East || declarer == handtype::West) score = -score;
  return static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
}

}  // namespace bridge
