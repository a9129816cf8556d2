// Reading a PBN deal text ("N:AKQJ.T98.765.432 ...") into the rank bits of
// the sixteen holdings, by the one rule the game parser and the double-dummy
// solver share.
//
// Contract: pure functions; nothing throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/Cards.h"

namespace bridge {

// Rank bits (bit r for rank r, 2..14) by seat * 4 + suit; suits clubs,
// diamonds, hearts, spades.
using THoldingMasks = std::array<int, 16>;

enum class DealTextFault : std::uint8_t {
  None,
  NoSeat,           // the first character is not N, E, S or W
  TooShort,         // fewer than kDealLength characters
  IllegalCard,      // see WalkDealText's strict walk
  CardTwice,        // one card in two places, in one hand or in two
  HandNotThirteen,  // every card once, but a hand of other than 13
};

// Walks the hands of a deal text: a colon or a blank moves to the next seat
// (starting one seat before the named one, so that the colon reaches it) and
// to spades, a "." to the next lower suit, each clearing the holding it
// reaches. A strict walk fails (IllegalCard) at a character that is no rank,
// at a rank outside a reached holding, and when the text does not reach each
// of the 16 holdings exactly once (a missing or extra separator would leave a
// holding of the game read before); then at a card met twice (CardTwice) and
// at a hand of other than 13 cards (HandNotThirteen). A lenient walk skips
// such characters and never fails. Only the first kDealLength characters
// count. masks keeps the holdings the walk does not reach; a failed strict
// walk may have changed some.
DealTextFault WalkDealText(std::string_view deal, THoldingMasks& masks, bool strict);

// The checks of a game's deal, in the parser's order: the seat letter, the
// length, the strict walk. On None, masks holds the sixteen holdings; on a
// fault it is left as it was.
DealTextFault ReadDealText(std::string_view deal, THoldingMasks& masks);

// The strict walk over the deal in capitals: some programs write the ranks in
// small letters, and they are still the cards. On None, masks holds the
// sixteen holdings; on a fault it is left as it was.
DealTextFault DealCardsFault(std::string_view deal, THoldingMasks& masks);
DealTextFault DealCardsFault(std::string_view deal);

// Whether some byte of text is a small letter a-z: a deal without one is
// its own capitals.
bool HasSmallLetter(std::string_view text);

// Whether ReadDealText reads a deal of kDealLength characters as
// DealCardsFault does, holdings and all: its seat letter is a capital one
// and no rank is written in a small letter.
bool ReadsAsCapitals(std::string_view deal);

}  // namespace bridge
