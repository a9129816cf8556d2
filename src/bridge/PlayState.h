// The play state that the LIN reader and the game object share while a play
// is followed: the trick so far, the contract's trump, the played cards, and
// the status of a hand for a player.
//
// Contract: the play-state variables below are unit state for the one thread
// of the program; nothing here locks.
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

// ---- play state (all start as 0, false, North or empty) ----------------------

// The card that wins the current trick so far, its suit and its seat (who
// leads to the next trick); the LIN reader sets them for each trick.
extern int WinningCard;
extern std::uint8_t WinningSuit;
extern handtype WinningSeat;
// Denomination of the contract being played; 4 is no trump.
extern std::uint8_t TrumpSuit;
// Index into the scoring names "IMP", "MP", "Rubber", "Match".
extern std::uint8_t ScoringMode;
extern bool MatchInProgress;
extern handtype UserSeat;

struct TPlayedCard {
  int Card = 0;
  std::uint8_t Seat = 0;
};
extern std::uint8_t PlayedCount;
extern std::array<TPlayedCard, 53> PlayedCards;

// Whether card (of suit) beats WinningCard/WinningSuit under trump (4: none).
bool CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump);

}  // namespace bridge
