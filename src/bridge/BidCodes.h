// Call-code arithmetic on plain integers, for the places that step through
// codes (the par search moves contracts by whole levels) and may pass beyond
// the 111 values; the TBid routines of Calls delegate here so that
// each rule stands once.
#pragma once

#include <string>

namespace bridge {

inline constexpr int kSevenNT = 37;
inline constexpr int kBidError = 38;
inline constexpr int kDoubledOffset = 36;
inline constexpr int kRedoubledOffset = 72;

// 39..73 give 3..37, 75..110 give 3..38, 38 and 74 give 2 (Pass).
constexpr int UndoubledCode(int code) {
  if (code <= kSevenNT) return code;
  return code - kDoubledOffset > kSevenNT ? code - kRedoubledOffset : code - kDoubledOffset;
}
// 1..7 for a contract code (doubled or not), 0 otherwise.
constexpr int CodeLevel(int code) {
  const int u = UndoubledCode(code);
  return (u >= 3 && u <= kSevenNT) ? (u - 3) / 5 + 1 : 0;
}
// 0..3 for a suit contract (doubled or not), 4 (no trump) otherwise.
constexpr int CodeTrump(int code) {
  const int u = UndoubledCode(code);
  return (u >= 3 && u <= kSevenNT) ? (u - 3) % 5 : 4;
}
// The contract bid code of a level and denomination (clubs 0 .. no trump 4).
constexpr int BidCode(int level, int denomination) { return 3 + 5 * (level - 1) + denomination; }

// BidToStr and ContractToStr of any code ("??" where no call is named).
std::string BidCodeToStr(int code);
std::string ContractCodeToStr(int code);

}  // namespace bridge
