#include "bridge/DealText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "bridge/Cards.h"
#include "bridge/Seats.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"

namespace bridge {

namespace {

constexpr std::string_view kDealSeats = "NESW";
constexpr std::size_t kSpades = 3;
constexpr std::size_t kCardsPerHand = 13;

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

// The seat before the one a deal text names: its first separator moves to it.
template <bool Capitals>
std::size_t SeatBeforeNamed(std::string_view deal) {
  const char first = Capitals ? UpChar(deal[0]) : deal[0];
  return (static_cast<std::size_t>(Ord(SeatFromStr(std::string_view(&first, 1)))) + 3) % 4;
}

// A separator's move: "." to the next lower suit (clubs to spades), a
// colon or a blank to the next seat's spades.
void MoveOn(unsigned char separator, std::size_t& seat, std::size_t& holding) {
  const std::size_t suit = holding % 4;
  if (separator == kNextSuit) {
    holding = seat * 4 + (suit == 0 ? kSpades : suit - 1);
  } else {
    seat = (seat + 1) % 4;
    holding = seat * 4 + kSpades;
  }
}

// The lenient walk of WalkDealText, every character classed by
// kDealByteClasses.
DealTextFault LenientWalk(std::string_view deal, THoldingMasks& masks) {
  if (deal.empty()) return DealTextFault::None;
  std::size_t seat = SeatBeforeNamed<false>(deal);
  std::size_t holding = seat * 4 + kSpades;
  const std::string_view hands = LeftCodePoints(deal, kDealLength);
  for (std::size_t i = 1; i < hands.size(); ++i) {
    const unsigned char code = kDealByteClasses<false>[static_cast<unsigned char>(hands[i])];
    if (code == kNoCard) continue;
    if (code != kNextSuit && code != kNextSeat) {
      masks[holding] |= 1 << code;
      continue;
    }
    MoveOn(code, seat, holding);
    masks[holding] = 0;
  }
  return DealTextFault::None;
}

// The strict walk, which every deal of a file takes at least twice (the
// deal index, then the parse): the holding being filled is kept apart from
// masks until a separator moves on, and a card repeated in it is noted
// without a branch. Every fault that the walk meets before its end is
// IllegalCard, and so is a holding reached a second time (it would be
// reached other than once), so the walk stops there. A byte of more than
// seven bits is no card, so the first kDealLength bytes hold every
// character it may read: the code points are not counted.
template <bool Capitals>
DealTextFault StrictWalk(std::string_view deal, THoldingMasks& masks) {
  if (deal.empty()) return DealTextFault::None;
  std::size_t seat = SeatBeforeNamed<Capitals>(deal);
  std::size_t holding = seat * 4 + kSpades;
  const std::size_t end = deal.size() < kDealLength ? deal.size() : kDealLength;
  // No card comes before the first separator.
  if (end > 1) {
    const unsigned char code = kDealByteClasses<Capitals>[static_cast<unsigned char>(deal[1])];
    if (code != kNextSuit && code != kNextSeat) return DealTextFault::IllegalCard;
  }
  unsigned reached = 0;  // bit per holding
  int held = 0;          // the cards of the holding being filled
  int repeated = 0;      // a card met twice in one holding
  bool filling = false;
  // Every byte between two separators is a card, so a holding's cards are
  // counted from the separators' places.
  std::size_t from = 1;
  std::array<std::size_t, 4> cards{};  // per seat
  for (std::size_t i = 1; i < end; ++i) {
    const unsigned char code = kDealByteClasses<Capitals>[static_cast<unsigned char>(deal[i])];
    if (static_cast<unsigned char>(code - 2) <= 12) {
      const int bit = 1 << code;
      repeated |= held & bit;
      held |= bit;
      continue;
    }
    if (code == kNoCard) return DealTextFault::IllegalCard;
    if (filling) {
      masks[holding] = held;
      cards[holding / 4] += i - from - 1;
    }
    from = i;
    MoveOn(code, seat, holding);
    const unsigned bit = 1u << holding;
    if ((reached & bit) != 0) return DealTextFault::IllegalCard;
    reached |= bit;
    held = 0;
    filling = true;
  }
  if (filling) {
    masks[holding] = held;
    cards[holding / 4] += end - from - 1;
  }
  if (reached != 0xFFFFu) return DealTextFault::IllegalCard;
  bool twice = repeated != 0;
  for (std::size_t s = 0; s < 4 && !twice; ++s) twice = Overlap(masks[s], masks[4 + s], masks[8 + s], masks[12 + s]);
  if (twice) return DealTextFault::CardTwice;
  for (std::size_t count : cards) {
    if (count != kCardsPerHand) return DealTextFault::HandNotThirteen;
  }
  return DealTextFault::None;
}

}  // namespace

DealTextFault WalkDealText(std::string_view deal, THoldingMasks& masks, bool strict) {
  return strict ? StrictWalk<false>(deal, masks) : LenientWalk(deal, masks);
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

DealTextFault DealCardsFault(std::string_view deal, THoldingMasks& masks) {
  THoldingMasks walked{};
  const DealTextFault fault = StrictWalk<true>(deal, walked);
  if (fault == DealTextFault::None) masks = walked;
  return fault;
}

DealTextFault DealCardsFault(std::string_view deal) {
  THoldingMasks masks{};
  return StrictWalk<true>(deal, masks);
}

bool HasSmallLetter(std::string_view text) {
  // Eight bytes at a time (a deal is looked at once per parse): a byte's
  // low seven bits plus a constant carry into its high bit exactly when
  // they reach the constant's complement, and never into the next byte.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  const auto small = [](std::uint64_t word) {
    const std::uint64_t low = word & ~kHighs;
    const std::uint64_t fromA = low + kOnes * (0x80 - 'a');
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);
    return ((fromA ^ pastZ) & ~word & kHighs) != 0;
  };
  const std::size_t n = text.size();
  if (n < sizeof(std::uint64_t)) {
    for (const char c : text) {
      if (c >= 'a' && c <= 'z') return true;
    }
    return false;
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i + sizeof word <= n; i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (small(word)) return true;
  }
  // The last eight bytes overlap the words before them.
  std::memcpy(&word, text.data() + n - sizeof word, sizeof word);
  return small(word);
}

bool ReadsAsCapitals(std::string_view deal) {
  return !deal.empty() && kDealSeats.find(deal[0]) != std::string_view::npos && !HasSmallLetter(deal);
}

}  // namespace bridge
