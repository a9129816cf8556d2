// Seats and vulnerability: seat arithmetic, seat texts and vulnerability words.
#include "bridge/Seats.h"

#include <cstdint>
#include <string_view>

#include "bridge/TextRoutines.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"

namespace bridge {

const std::array<std::string, 4>& HandNames() {
  // Made on first use, once, whichever thread asks first.
  static const std::array<std::string, 4> names = SeatNames;
  return names;
}

std::string SeatInitial(handtype seat) {
  if (seat == handtype::nobidder) return std::string();
  return std::string(LeftCodePoints(HandNames()[static_cast<std::size_t>(Ord(seat))], 1));
}

std::string SideInitials(handtype seat) {
  const bool northSouth = seat == handtype::North || seat == handtype::South;
  return SeatInitial(northSouth ? handtype::North : handtype::East) + "/" +
         SeatInitial(northSouth ? handtype::South : handtype::West);
}

// ---- seat arithmetic ----------------------------------------------------------

handtype NextSeat(handtype seat) {
  if (seat == handtype::nobidder) return seat;
  return ToSeat((Ord(seat) + 1) % 4);
}

handtype PriorSeat(handtype seat) {
  if (seat == handtype::nobidder) return seat;
  return ToSeat((Ord(seat) + 3) % 4);
}

handtype PartnerOf(handtype seat) { return NextSeat(NextSeat(seat)); }

TVul SideOfSeat(handtype seat) {
  return (seat == handtype::East || seat == handtype::West) ? TVul::E_W : TVul::N_S;
}

TVul OpponentSideOfSeat(handtype seat) {
  return (seat == handtype::East || seat == handtype::West) ? TVul::N_S : TVul::E_W;
}

std::uint8_t OnOtherSide(handtype seatA, handtype seatB) {
  return static_cast<std::uint8_t>((Ord(seatA) + Ord(seatB)) & 1);
}

bool IsVulnerable(TVul vul, handtype seat) {
  if (vul == TVul::None) return false;
  if (vul == TVul::Both) return true;
  return vul == SideOfSeat(seat);
}

// ---- text forms --------------------------------------------------------------

std::string SeatLetter(handtype seat) {
  return seat == handtype::nobidder ? std::string() : SeatLetters[Ord(seat)];
}

// Every seat's letter and number is one character: each game's declarer
// and dealer are read here, without comparing texts.
handtype SeatFromStr(std::string_view s) {
  if (s.size() != 1) return handtype::North;
  const char c = UpChar(s[0]);
  for (std::size_t seat = 0; seat < SeatLetters.size(); ++seat) {
    if (c == SeatLetters[seat][0] || s[0] == static_cast<char>('0' + seat)) return ToSeat(static_cast<int>(seat));
  }
  return handtype::North;
}

namespace {

// Two or three ASCII bytes in capitals as one number, the first byte highest.
constexpr std::uint32_t ShortKey(std::string_view text) {
  std::uint32_t key = 0;
  for (const char c : text) key = key << 8 | static_cast<unsigned char>(UpChar(c));
  return key;
}

}  // namespace

TVul VulFromStr(std::string_view s) {
  // The words are told by their first three characters, letter case aside;
  // every game is scored, so they are compared as one number each.
  const std::string_view head = LeftCodePoints(s, 3);
  if (head.size() < 2 || head.size() > 3) return TVul::None;
  switch (ShortKey(head)) {
    case ShortKey("NS"): case ShortKey("N/S"): case ShortKey("N-S"): return TVul::N_S;
    case ShortKey("EW"): case ShortKey("E/W"): case ShortKey("E-W"): return TVul::E_W;
    case ShortKey("BOT"): case ShortKey("ALL"): return TVul::Both;
    default: return TVul::None;
  }
}

}  // namespace bridge
