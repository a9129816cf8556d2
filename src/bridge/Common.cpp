/*
 * Defines the play state that the LIN reader and the game object share, together with card, seat,
 * vulnerability, rank and contract-text routines. CardWinsTrick reads WinningCard and WinningSuit,
 * so they must describe the current trick before a card is tested. Contract texts use the code
 * arithmetic of BidCodes.h.
 */
#include "bridge/Common.h"

#include "bridge/BidCodes.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"

namespace bridge {

int WinningCard = 0;
std::uint8_t WinningSuit = 0;
handtype WinningSeat = handtype::North;
std::uint8_t TrumpSuit = 0;
std::uint8_t ScoringMode = 0;
bool MatchInProgress = false;
handtype UserSeat = handtype::North;
std::uint8_t PlayedCount = 0;
std::array<TPlayedCard, 53> PlayedCards{};

namespace {
// Indexed by the rank itself: 0 shows "0", 1 "X" and 2..14 "2" up to "A", so rank 10 is index 10,
// "T".
constexpr std::string_view kRankChars = "0X23456789TJQKA";
constexpr std::string_view kRankLetters = "TJQKA";

std::string RankChar(int rank) {
  if (rank < 0 || rank >= static_cast<int>(kRankChars.size())) return "?";
  return std::string(1, kRankChars[static_cast<std::size_t>(rank)]);
}
}  // namespace

// ---- seats ------------------------------------------------------------------

TVul OpponentSideOfSeat(handtype seat) {
  return (seat == handtype::East || seat == handtype::West) ? TVul::N_S : TVul::E_W;
}

std::uint8_t OnOtherSide(handtype seatA, handtype seatB) {
  // Seats whose ordinals add up to an odd number count as opponents; this works only if partners'
  // ordinals share their parity.
  return static_cast<std::uint8_t>((Ord(seatA) + Ord(seatB)) & 1);
}

bool IsVulnerable(TVul vul, handtype seat) {
  if (vul == TVul::None) return false;
  if (vul == TVul::Both) return true;
  return vul == SideOfSeat(seat);
}

// ---- cards ------------------------------------------------------------------

int CardRank(int card) {
  const auto bits = static_cast<unsigned>(card);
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

int RankBitFromStr(std::string_view s) {
  // "10" sorts before "9" and is read as a number; a text after "9" found in "TJQKA" at position p
  // gives bit p + 9, and no match gives bit 9.
  if (CompareStr(s, "9") > 0) {
    const auto at = kRankLetters.find(s);
    const int position = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    return 1 << (position + 9);
  }
  int number = 0;
  if (!TryReadInt(s, number)) {
    throw ERankConvertError(ReplaceAll(kNotAValidInteger, "%s", s));
  }
  // A shift by the number itself, wrapped to the 32 bits of the result.
  return static_cast<int>(1u << (static_cast<unsigned>(number) & 31u));
}

bool CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump) {
  // A card wins by following the winning suit with a higher number, so the rank decides, or by
  // trumping a non-trump winner. Once a trump wins, a later trump must be higher. Trump 4 matches
  // no suit 0..3.
  return (card > WinningCard && suit == WinningSuit) || (suit == trump && suit != WinningSuit);
}

// ---- text forms --------------------------------------------------------------

std::string SeatLetter(handtype seat) {
  return seat == handtype::nobidder ? std::string() : SeatLetters[Ord(seat)];
}

handtype SeatFromStr(std::string_view s) {
  // Seat letters are tried before digits; a text matching neither reads as North, just like "N".
  int seat = TextIndex(s, SeatLetters);
  if (seat < 0) seat = TextIndex(s, {"0", "1", "2", "3"});
  return seat < 0 ? handtype::North : ToSeat(seat);
}

int SuitFromStr(std::string_view s) {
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

std::string BidCodeToStr(int code) {
  switch (code) {
    case 0: return "XX";
    case 1: return "X";
    case 2: return "P";
    default: break;
  }
  // Code 22 gives level (22 - 3) / 5 + 1 = 4 and denomination (22 - 3) % 5 = 4, so "4NT".
  if (code < 3 || code > kSevenNT) return "??";
  return IntToStr(CodeLevel(code)) + SuitTexts[static_cast<std::size_t>(CodeTrump(code))];
}

std::string ContractCodeToStr(int code) {
  if (code > 73) return BidCodeToStr(code - kRedoubledOffset) + "XX";
  // 57 is 21 doubled, "4S" plus "X"; 93 is 21 redoubled, "4SXX".
  if (code >= 38) return BidCodeToStr(code - kDoubledOffset) + "X";
  return BidCodeToStr(code);
}

std::string BidToStr(TBid bid) { return BidCodeToStr(Ord(bid)); }

std::string ContractToStr(TBid bid) { return ContractCodeToStr(Ord(bid)); }

// ---- board sections ----------------------------------------------------------

int HandNoFromStr(std::string_view s) {
  if (s.empty()) return -1;
  // "_000012.3" loses its underscore, keeps at most 20 characters and is cut before the dot to
  // "000012", which reads as 12.
  if (s[0] == '_') s = LeftCodePoints(s.substr(1), 20);
  if (const auto dot = s.find('.'); dot != std::string_view::npos && dot >= 1) s = s.substr(0, dot);
  return StrToIntDef(s, -1);
}

}  // namespace bridge
