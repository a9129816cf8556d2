// Seats and vulnerability: the seat and side codes, their arithmetic, their
// texts and the reading of seat letters and vulnerability words.
//
// Contract: pure functions of their arguments. No routine throws; odd text
// falls back to the stated default (North, TVul::None).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace bridge {

enum class TVul : std::uint8_t { None, N_S, E_W, Both };

// Seats clockwise; nobidder: no seat.
enum class TBidHandtype : std::uint8_t { North, East, South, West, nobidder };
// The four seats North..West (a subrange of TBidHandtype: the same type).
using handtype = TBidHandtype;

// ---- code arithmetic --------------------------------------------------------

// The code of any value of the vocabulary's enumerations (seats, sides,
// calls, denominations).
template <typename E>
  requires std::is_enum_v<E>
constexpr int Ord(E e) {
  return static_cast<int>(e);
}

// 0..3 are the seats; anything else is nobidder.
constexpr handtype ToSeat(int n) {
  return (n >= 0 && n <= 3) ? static_cast<handtype>(n) : handtype::nobidder;
}
// 0..3; anything else is None.
constexpr TVul ToVul(int n) { return (n >= 0 && n <= 3) ? static_cast<TVul>(n) : TVul::None; }

// ---- tables -----------------------------------------------------------------

inline const std::array<std::string, 4> SeatLetters = {"N", "E", "S", "W"};
inline const std::array<std::string, 4> SeatNames = {"North", "East", "South", "West"};
inline const std::array<std::string, 4> VulNames = {"None", "NS", "EW", "All"};
inline const std::array<std::string, 2> SideNames = {"N-S", "E-W"};

// Seat names for the par and result texts: a copy of SeatNames, fixed before
// anything reads it and never changed.
const std::array<std::string, 4>& HandNames();

// The first letter of a seat's entry in HandNames ("N"); empty for nobidder.
std::string SeatInitial(handtype seat);
// The initials of a seat's side joined by "/": "N/S" for North or South,
// "E/W" for any other value.
std::string SideInitials(handtype seat);

// ---- seat arithmetic ----------------------------------------------------------

// Clockwise; nobidder has no neighbours and gives nobidder.
handtype NextSeat(handtype seat);
handtype PriorSeat(handtype seat);
handtype PartnerOf(handtype seat);
// East and West give E_W, every other value N_S.
TVul SideOfSeat(handtype seat);
// East and West give N_S, every other value E_W.
TVul OpponentSideOfSeat(handtype seat);
// 1 when the seats are opponents, 0 for partners or one seat twice.
std::uint8_t OnOtherSide(handtype seatA, handtype seatB);
// None: no; Both: yes; otherwise when vul is the seat's side.
bool IsVulnerable(TVul vul, handtype seat);

// ---- text forms --------------------------------------------------------------

// "N", "E", "S" or "W"; the empty text for nobidder.
std::string SeatLetter(handtype seat);
// "N"/"E"/"S"/"W" or "0".."3", whole text, any case; North otherwise.
handtype SeatFromStr(std::string_view s);
TVul VulFromStr(std::string_view s);

}  // namespace bridge
