// Cards: card codes, ranks and suits, their texts, and the text of a deal.
//
// Card number: (1 << rank) | suit, rank 2..14 (10 ten .. 14 ace), suit 0 clubs,
// 1 diamonds, 2 hearts, 3 spades; within a suit a higher card has the higher
// number. Holdings are rank bit sets (bits 2..14).
//
// Contract: pure functions of their arguments; only RankBitFromStr throws.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/Seats.h"

namespace bridge {

// A deal as rank bit sets [seat][suit], suits clubs, diamonds, hearts, spades;
// bit r set when the card of rank r (2..14) is held.
using TDealHands = std::array<std::array<int, 4>, 4>;

// Suit letters by denomination (clubs..no trump); the last entry stands for
// no denomination.
inline const std::array<std::string, 6> SuitLetters = {"C", "D", "H", "S", "N", ""};

// ---- cards ------------------------------------------------------------------

// The lowest set bit from bit 2 upwards; 0 when there is none.
int CardRank(int card);
int CardSuit(int card);
// Rank then suit ("AS", "TD").
std::string CardToStr(int card);
// Suit then rank ("SA").
std::string CardToPBN(int card);

// ---- ranks and suits -----------------------------------------------------------

// The rank characters, two up to the ace: rank r is kRankChars[r - 2].
inline constexpr std::string_view kRankChars = "23456789TJQKA";
namespace detail {
// The rank of every byte (0 for no rank), made from kRankChars at compile
// time: every card of every deal and play is read through it.
constexpr std::array<unsigned char, 256> RankTable() {
  std::array<unsigned char, 256> ranks{};
  for (std::size_t i = 0; i < kRankChars.size(); ++i)
    ranks[static_cast<unsigned char>(kRankChars[i])] = static_cast<unsigned char>(i + 2);
  return ranks;
}
inline constexpr std::array<unsigned char, 256> kRankOfByte = RankTable();
}  // namespace detail

// The rank (2..14) of a rank character, exactly as written; 0 for any other.
// Inline: the deal walks ask it of every character.
constexpr int RankFromChar(char c) { return detail::kRankOfByte[static_cast<unsigned char>(c)]; }
// The character of a rank 2..14; rank 0 (a card without one) shows as "0",
// rank 1 as "X" (the small-card mark); anything else as "?".
char RankChar(int rank);

// Raised when a rank text is neither a letter above "9" nor a decimal number.
// Callers that meet rank text in a file turn it into a reported error of the
// file.
class ERankConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rank bit a rank text names: "2".."9" and "10" by number, "T" to "A" by
// letter; a text above "9" that is no rank letter gives bit 9.
// Throws ERankConvertError for any other text (the empty text, "*").
int RankBitFromStr(std::string_view s);

// The rank characters of the bits 14 down to 2 ("AKT2").
std::string RanksToStr(int bits);

// First character "C" 0, "D" 1, "H" 2, "S" 3; anything else 4.
int SuitFromStr(std::string_view s);
int SuitFromChar(char c);

// ---- deals ------------------------------------------------------------------

// The length of a deal text: "N:" and four hands of 13 cards, three dots and
// a blank between hands.
inline constexpr std::size_t kDealLength = 69;

// PBN deal text from firstSeat clockwise, at most kDealLength characters.
std::string DealToStr(handtype firstSeat, const TDealHands& hands);

}  // namespace bridge
