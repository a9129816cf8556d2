// The play state of a hand being followed: the trick so far and its trump
// (TTrickState, which the LIN reader keeps while it counts tricks), and what a
// host program that plays hands tells a game file (TPlayState: the scoring
// mode, whether a match is in progress, the user's seat, the cards played).
//
// Contract: plain values owned by the object that follows the play (a reader's
// working object, a game file); nothing here is shared between objects, so two
// files can be converted at once.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "bridge/Seats.h"

namespace bridge {

enum class ThdStatus : std::uint8_t { hsNone, hsSeen, hsPlayed };

// Set of ThdStatus, bit i for ordinal i.
class TStatusSET {
 public:
  constexpr TStatusSET() = default;
  constexpr TStatusSET(std::initializer_list<ThdStatus> items) {
    for (ThdStatus s : items) Include(s);
  }
  constexpr bool Contains(ThdStatus s) const { return (bits_ & Bit(s)) != 0; }
  constexpr void Include(ThdStatus s) { bits_ = static_cast<std::uint8_t>(bits_ | Bit(s)); }
  constexpr void Exclude(ThdStatus s) { bits_ = static_cast<std::uint8_t>(bits_ & ~Bit(s)); }
  constexpr std::uint8_t Bits() const { return bits_; }
  constexpr bool operator==(const TStatusSET&) const = default;

 private:
  static constexpr std::uint8_t Bit(ThdStatus s) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(s));
  }
  std::uint8_t bits_ = 0;
};

// The trick being followed: the card that wins it so far, its suit and its
// seat (who leads to the next trick), and the contract's trump.
struct TTrickState {
  int WinningCard = 0;
  std::uint8_t WinningSuit = 0;
  handtype WinningSeat = handtype::North;
  // Denomination of the contract being played; 4 is no trump.
  std::uint8_t TrumpSuit = 0;

  // Whether card (of suit) beats WinningCard/WinningSuit under trump (4: none):
  // a higher card of the winning suit, or a trump over a non-trump.
  bool CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump) const;
};

struct TPlayedCard {
  int Card = 0;
  std::uint8_t Seat = 0;
};

// What a host program that plays hands tells its game file. The converter
// plays nothing, so these keep their start values there.
struct TPlayState {
  // Index into the scoring names "IMP", "MP", "Rubber", "Match".
  std::uint8_t ScoringMode = 0;
  bool MatchInProgress = false;
  handtype UserSeat = handtype::North;
  // The cards played so far, in play order; PlayedCount of them are in use.
  std::uint8_t PlayedCount = 0;
  std::array<TPlayedCard, 53> PlayedCards{};
};

}  // namespace bridge
