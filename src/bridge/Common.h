// Card codes, contract texts, seat letters and the trick state that the LIN
// reader and the game object share while a play is followed.
//
// Card number: (1 << rank) | suit, rank 2..14 (10 ten .. 14 ace), suit 0 clubs,
// 1 diamonds, 2 hearts, 3 spades; within a suit a higher card has the higher
// number. Holdings are rank bit sets (bits 2..14).
//
// Contract: the play-state variables below are unit state for the one thread
// of the program; nothing here locks. Only RankBitFromStr throws.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/MyUtils.h"

namespace bridge {

// ---- tables -----------------------------------------------------------------

inline const std::array<std::string, 5> SuitTexts = {"C", "D", "H", "S", "NT"};
inline const std::array<std::string, 2> SideNames = {"N-S", "E-W"};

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

// ---- seats ------------------------------------------------------------------

// East and West give N_S, every other value E_W.
TVul OpponentSideOfSeat(handtype seat);
// 1 when the seats are opponents, 0 for partners or one seat twice.
std::uint8_t OnOtherSide(handtype seatA, handtype seatB);
// None: no; Both: yes; otherwise when vul is the seat's side.
bool IsVulnerable(TVul vul, handtype seat);

// ---- cards ------------------------------------------------------------------

// The lowest set bit from bit 2 upwards; 0 when there is none.
int CardRank(int card);
int CardSuit(int card);
// Rank then suit ("AS", "TD").
std::string CardToStr(int card);
// Suit then rank ("SA").
std::string CardToPBN(int card);

// Raised when a rank text is neither a letter above "9" nor a decimal number.
// Callers that meet rank text in a file turn it into a reported error of the
// file.
class ERankConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "'%s' is not a valid integer value"
inline constexpr const char* kNotAValidInteger = "'%s' is not a valid integer value";

// The rank bit a rank text names: "2".."9" and "10" by number, "T" to "A" by
// letter; a text above "9" that is no rank letter gives bit 9.
// Throws ERankConvertError for any other text (the empty text, "*").
int RankBitFromStr(std::string_view s);

// Whether card (of suit) beats WinningCard/WinningSuit under trump (4: none).
bool CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump);

// ---- text forms --------------------------------------------------------------

// "N", "E", "S" or "W"; the empty text for nobidder.
std::string SeatLetter(handtype seat);
// "N"/"E"/"S"/"W" or "0".."3", whole text, any case; North otherwise.
handtype SeatFromStr(std::string_view s);
// First character "C" 0, "D" 1, "H" 2, "S" 3; anything else 4.
int SuitFromStr(std::string_view s);
int SuitFromChar(char c);
// "1C" .. "7NT", "XX", "X", "P"; "??" for every other value.
std::string BidToStr(TBid bid);
// BidToStr of the undoubled value followed by "X" or "XX" ("4SX").
std::string ContractToStr(TBid bid);

// ---- board sections ----------------------------------------------------------

// The hand number in a section name ("000007" 7, "_000012.3" 12); -1 when none.
int HandNoFromStr(std::string_view s);

}  // namespace bridge
