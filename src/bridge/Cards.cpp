// Cards: card codes, rank and suit texts, and the text of a deal.
#include "bridge/Cards.h"

#include <array>

#include "platform/CaseFold.h"
#include "platform/MessageFormat.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {
// The ranks written as letters, ten to ace: the tail of kRankChars.
constexpr std::string_view kRankLetters = kRankChars.substr(8);
}  // namespace

// Ranks 0 and 1 are caught before the range test; 2..14 index kRankChars from its start, so rank
// 10 gives index 8, "T".
char RankChar(int rank) {
  if (rank == 0) return '0';
  if (rank == 1) return 'X';
  if (rank < 2 || rank > 14) return '?';
  return kRankChars[static_cast<std::size_t>(rank - 2)];
}

// ---- cards ------------------------------------------------------------------

int CardRank(int card) {
  const auto bits = static_cast<unsigned>(card);
  // The scan starts at bit 2, past the two suit bits: card (1 << 12) | 3 = 4099 gives rank 12,
  // suit 3, text "QS".
  for (int rank = 2; rank < 32; ++rank) {
    if ((bits >> rank) & 1u) return rank;
  }
  return 0;
}

int CardSuit(int card) { return card & 3; }

std::string CardToStr(int card) {
  return RankChar(CardRank(card)) + SuitLetters[static_cast<std::size_t>(CardSuit(card))];
}

std::string CardToPBN(int card) {
  return SuitLetters[static_cast<std::size_t>(CardSuit(card))] + RankChar(CardRank(card));
}

// ---- ranks and suits -----------------------------------------------------------

int RankBitFromStr(std::string_view s) {
  // "10" sorts before "9" and takes the number path; a text after "9" is searched in "TJQKA",
  // where "T" sits at position 1 (bit 10) and "A" at position 5 (bit 14).
  if (CompareStr(s, "9") > 0) {
    const auto at = kRankLetters.find(s);
    const int position = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    return 1 << (position + 9);
  }
  int number = 0;
  if (!TryReadInt(s, number)) {
    throw ERankConvertError(FormatMessage(kNotAValidInteger, {s}));
  }
  // A shift by the number itself, wrapped to the 32 bits of the result.
  return static_cast<int>(1u << (static_cast<unsigned>(number) & 31u));
}

std::string RanksToStr(int bits) {
  std::string out;
  // Walking down from 14 puts the ace first; bits 0, 1 and those above 14 never show.
  for (int rank = 14; rank >= 2; --rank) {
    if ((static_cast<unsigned>(bits) >> rank) & 1u) out += RankChar(rank);
  }
  return out;
}

int SuitFromStr(std::string_view s) {
  // Only the first byte is tested, and only capitals match: "c" gives 4.
  if (s.empty()) return 4;
  switch (s[0]) {
    case 'C': return 0;
    case 'D': return 1;
    case 'H': return 2;
    case 'S': return 3;
    default: return 4;
  }
}

int SuitFromChar(char c) { return SuitFromStr(std::string_view(&c, 1)); }

// ---- deals -----------------------------------------------------------------------

std::string DealToStr(handtype firstSeat, const TDealHands& hands) {
  std::string out = firstSeat == handtype::nobidder ? "" : SeatLetters[Ord(firstSeat)];
  out += ':';
  const int first = Ord(firstSeat) % 4;
  for (int k = 0; k < 4; ++k) {
    const auto& hand = hands[static_cast<std::size_t>((first + k) % 4)];
    out += RanksToStr(hand[3]) + "." + RanksToStr(hand[2]) + "." + RanksToStr(hand[1]) + "." +
           RanksToStr(hand[0]) + " ";
  }
  // Four full hands make 2 + 4 × 17 = 70 characters, so the cut drops the last blank; with
  // nobidder there is no seat letter, and the 69 characters keep it.
  if (out.size() > kDealLength) out.resize(kDealLength);
  return out;
}

}  // namespace bridge
