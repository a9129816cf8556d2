#include "bridge/DealText.h"

#include <array>
#include <string_view>

#include "bridge/Cards.h"
#include "bridge/Seats.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"

namespace bridge {

namespace {

constexpr std::string_view kDealSeats = "NESW";
constexpr std::size_t kSpades = 3;
constexpr int kCardsPerHand = 13;

// What a byte of a deal's hands is: a rank (2..14), or one of these.
enum : unsigned char { kNoCard = 0, kNextSuit = 1, kNextSeat = 15 };

// The byte classes of the walk, made at compile time from the rank rule;
// Capitals reads every byte as its capital, so that ranks in small letters
// are the cards without a capitalised copy of the deal.
template <bool Capitals>
constexpr std::array<unsigned char, 256> DealByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (std::size_t b = 0; b < classes.size(); ++b) {
    const char c = Capitals ? UpChar(static_cast<char>(b)) : static_cast<char>(b);
    if (c == '.') {
      classes[b] = kNextSuit;
    } else if (c == ':' || c == ' ') {
      classes[b] = kNextSeat;
    } else {
      classes[b] = static_cast<unsigned char>(RankFromChar(c));
    }
  }
  return classes;
}
template <bool Capitals>
constexpr std::array<unsigned char, 256> kDealByteClasses = DealByteClasses<Capitals>();

// Whether any two of four holdings share a card.
bool Overlap(int a, int b, int c, int d) { return ((a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d)) != 0; }

// The walk of WalkDealText, every character classed by kDealByteClasses.
// A card is looked for only in its own holding: a strict walk that reached
// each holding once cleared it then, so a card in two hands shows at the
// end as holdings of one suit that share it.
template <bool Capitals>
DealTextFault Walk(std::string_view deal, THoldingMasks& masks, bool strict) {
  if (deal.empty()) return DealTextFault::None;
  const char first = Capitals ? UpChar(deal[0]) : deal[0];
  std::array<int, 16> reached{};
  std::array<int, 4> cards{};  // per seat
  bool twice = false;
  std::size_t seat = (static_cast<std::size_t>(Ord(SeatFromStr(std::string_view(&first, 1)))) + 3) % 4;
  std::size_t suit = kSpades;
  std::size_t holding = seat * 4 + suit;
  bool holdingReached = false;
  const std::string_view hands = LeftCodePoints(deal, kDealLength);
  for (std::size_t i = 1; i < hands.size(); ++i) {
    const unsigned char code = kDealByteClasses<Capitals>[static_cast<unsigned char>(hands[i])];
    if (code != kNoCard && code != kNextSuit && code != kNextSeat) {
      if (strict && !holdingReached) return DealTextFault::IllegalCard;
      const int bit = 1 << code;
      const int held = masks[holding];
      if ((held & bit) != 0) twice = true;
      masks[holding] = held | bit;
      ++cards[seat];
    } else if (code != kNoCard) {
      if (code == kNextSuit) {
        suit = suit == 0 ? kSpades : suit - 1;
      } else {
        seat = (seat + 1) % 4;
        suit = kSpades;
      }
      holding = seat * 4 + suit;
      masks[holding] = 0;
      ++reached[holding];
      holdingReached = true;
    } else if (strict) {
      return DealTextFault::IllegalCard;
    }
  }
  if (!strict) return DealTextFault::None;
  // A misplaced separator also makes cards look repeated; it is named as
  // what it is.
  for (int count : reached) {
    if (count != 1) return DealTextFault::IllegalCard;
  }
  for (std::size_t s = 0; s < 4 && !twice; ++s) twice = Overlap(masks[s], masks[4 + s], masks[8 + s], masks[12 + s]);
  if (twice) return DealTextFault::CardTwice;
  for (int count : cards) {
    if (count != kCardsPerHand) return DealTextFault::HandNotThirteen;
  }
  return DealTextFault::None;
}

}  // namespace

DealTextFault WalkDealText(std::string_view deal, THoldingMasks& masks, bool strict) {
  return Walk<false>(deal, masks, strict);
}

DealTextFault ReadDealText(std::string_view deal, THoldingMasks& masks) {
  if (deal.empty() || kDealSeats.find(deal[0]) == std::string_view::npos) {
    return DealTextFault::NoSeat;
  }
  if (CountCodePoints(deal) < kDealLength) return DealTextFault::TooShort;
  THoldingMasks walked{};
  if (const DealTextFault fault = WalkDealText(deal, walked, true); fault != DealTextFault::None) {
    return fault;
  }
  masks = walked;
  return DealTextFault::None;
}

DealTextFault DealCardsFault(std::string_view deal) {
  THoldingMasks masks{};
  return Walk<true>(deal, masks, true);
}

}  // namespace bridge
