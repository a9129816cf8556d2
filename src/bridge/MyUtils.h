// The bridge vocabulary: calls and contracts, seats, denominations,
// vulnerability, the seat/suit/vulnerability text tables, seat and call
// arithmetic, and the parsers of the free text that game files carry (calls,
// contracts, vulnerability words, auctions, deals).
//
// Contract: every routine here is a pure function of its arguments except the
// two unit variables HandNames and CardFontName (set at program start) and the
// font stand-in below. No routine throws; odd text falls back to the stated
// default (biderror, TVul::None, North, -1, the unchanged text).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/StringList.h"

namespace bridge {

// A call or a contract. Layout: 0-2 redouble, double, pass; 3-37 the contract
// bids, 3 + 5 * (level - 1) + denomination; 38 not a call; 39-74 the same 36
// values doubled (+36); 75-110 redoubled (+72).
enum class TBid : std::uint8_t {
  Rdbl, Dbl, Pass, oneC, oneD, oneH, oneS, oneNT, twoC, twoD, twoH, twoS, twoNT, threeC, threeD,
  threeH, threeS, threeNT, fourC, fourD, fourH, fourS, fourNT, fiveC, fiveD, fiveH, fiveS,
  fiveNT, sixC, sixD, sixH, sixS, sixNT, sevenC, sevenD, sevenH, sevenS, sevenNT, biderror,
  oneCX, oneDX, oneHX, oneSX, oneNTX, twoCX, twoDX, twoHX, twoSX, twoNTX, threeCX, threeDX,
  threeHX, threeSX, threeNTX, fourCX, fourDX, fourHX, fourSX, fourNTX, fiveCX, fiveDX, fiveHX,
  fiveSX, fiveNTX, sixCX, sixDX, sixHX, sixSX, sixNTX, sevenCX, sevenDX, sevenHX, sevenSX,
  sevenNTX, biderrorX, oneCXX, oneDXX, oneHXX, oneSXX, oneNTXX, twoCXX, twoDXX, twoHXX, twoSXX,
  twoNTXX, threeCXX, threeDXX, threeHXX, threeSXX, threeNTXX, fourCXX, fourDXX, fourHXX, fourSXX,
  fourNTXX, fiveCXX, fiveDXX, fiveHXX, fiveSXX, fiveNTXX, sixCXX, sixDXX, sixHXX, sixSXX,
  sixNTXX, sevenCXX, sevenDXX, sevenHXX, sevenSXX, sevenNTXX, biderrorXX
};

enum class TVul : std::uint8_t { None, N_S, E_W, Both };

// Denomination; NoBid: no contract.
enum class tAllTrump : std::uint8_t { club, diamond, heart, spade, NT, NoBid };
// The denominations club..NT (a subrange of tAllTrump: the same type).
using tTrump = tAllTrump;

// Seats clockwise; nobidder: no seat.
enum class TBidHandtype : std::uint8_t { North, East, South, West, nobidder };
// The four seats North..West (a subrange of TBidHandtype: the same type).
using handtype = TBidHandtype;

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

// Tricks per seat and denomination of a double-dummy table: [seat][denomination],
// seat-major like the 20 integers of the file form (index seat * 5 + denomination).
using THandTrumpArray = std::array<std::array<int, 5>, 4>;

// A deal as rank bit sets [seat][suit], suits clubs, diamonds, hearts, spades;
// bit r set when the card of rank r (2..14) is held.
using TDealHands = std::array<std::array<int, 4>, 4>;

// Days since 1899-12-30, the fraction the time of day (the store uses the same).
using TDateTime = double;

// ---- code arithmetic --------------------------------------------------------

template <typename E>
  requires std::is_enum_v<E>
constexpr int Ord(E e) {
  return static_cast<int>(e);
}

inline constexpr int kBidCount = 111;

// Codes outside 0..110 give biderror.
constexpr TBid ToBid(int code) {
  return (code >= 0 && code < kBidCount) ? static_cast<TBid>(code) : TBid::biderror;
}
// 0..3 are the seats; anything else is nobidder.
constexpr handtype ToSeat(int n) {
  return (n >= 0 && n <= 3) ? static_cast<handtype>(n) : handtype::nobidder;
}
// 0..4 are the denominations; anything else is NoBid.
constexpr tAllTrump ToTrump(int n) {
  return (n >= 0 && n <= 4) ? static_cast<tAllTrump>(n) : tAllTrump::NoBid;
}
// 0..3; anything else is None.
constexpr TVul ToVul(int n) { return (n >= 0 && n <= 3) ? static_cast<TVul>(n) : TVul::None; }

// The contract bid of level 1..7 in a denomination club..NT.
constexpr TBid MakeBid(int level, tTrump denomination) {
  return ToBid(3 + 5 * (level - 1) + Ord(denomination));
}
constexpr bool IsContractBid(TBid bid) { return Ord(bid) >= 3 && Ord(bid) <= 37; }
// The doubled (+36) and redoubled (+72) codes of a value 3..38.
constexpr TBid DoubledBid(TBid bid) { return ToBid(Ord(bid) + 36); }
constexpr TBid RedoubledBid(TBid bid) { return ToBid(Ord(bid) + 72); }

// ---- tables -----------------------------------------------------------------

inline const std::array<std::string, 4> SeatLetters = {"N", "E", "S", "W"};
inline const std::array<std::string, 4> SeatNames = {"North", "East", "South", "West"};
// Indexed by tAllTrump: the last entry stands for NoBid.
inline const std::array<std::string, 6> SuitLetters = {"C", "D", "H", "S", "N", ""};
inline const std::array<std::string, 4> VulNames = {"None", "NS", "EW", "All"};

// Published for other programs of the library; nothing in this one reads them.
extern const std::array<std::string, 18> LanguageNames;
extern const std::array<std::string, 36> HonourLettersJQKA;
extern const std::array<std::string, 32> HonourLettersAKQJ;

// ---- unit variables -----------------------------------------------------------

// Seat names for the par and result texts: a copy of SeatNames made at start.
extern std::array<std::string, 4> HandNames;
// The card-symbol font: the preferred font's name in capitals when it is
// installed, otherwise "SYMBOL". Chosen at start; ChooseCardFontName redoes it.
extern std::string CardFontName;

// Stand-in for the window system's list of installed screen fonts (empty until
// a front end fills it) and the setting that names the preferred card font.
std::vector<std::string>& InstalledFontNames();
std::string& PreferredCardFontName();
// Sets CardFontName from the two above.
void ChooseCardFontName();

// ---- seat and call arithmetic ----------------------------------------------------

// Clockwise; nobidder has no neighbours and gives nobidder.
handtype NextSeat(handtype seat);
handtype PriorSeat(handtype seat);
handtype PartnerOf(handtype seat);
// East and West give E_W, every other value N_S.
TVul SideOfSeat(handtype seat);

// The undoubled value of a doubled or redoubled code; 38 and 74 give Pass.
TBid UndoubledBid(TBid bid);
// 1..7 for a contract (doubled or not); 0 for every other code.
int BidLevel(TBid bid);
// The denomination of a contract (doubled or not); NT for every other code.
tTrump BidTrump(TBid bid);
// club gives NT, any other the previous denomination.
tTrump PriorTrump(tTrump t);

// The rank characters of the bits 14 down to 2 ("AKT2").
std::string RanksToStr(int bits);

// ---- calls, contracts, vulnerability ------------------------------------------

// The call a call text names, tolerating note references, NAG suffixes and
// parentheses; only values 0..38 (never a doubled code).
TBid BidFromStr(std::string_view s);
// A contract text: Bid from the text before the first "X"; Doubled 0, 1 or 2.
void SplitContract(std::string_view s, TBid& bid, int& doubled);
// Display text of a played contract ("4~S N +1"). Declarer should be a seat.
std::string ContractResultStr(std::string_view contract, handtype declarer, int tricks);
TVul VulFromStr(std::string_view s);

// ---- auctions and deals --------------------------------------------------------

// An auction list: an optional leading seat letter, then the call texts.
bool AuctionEnded(const TStringList& calls);
// The first player of the last bidder's side to name the final denomination;
// firstSeat when the auction has no bid.
handtype DeclarerFromAuction(const TStringList& calls, handtype firstSeat);
// PBN deal text from firstSeat clockwise, at most 69 characters.
std::string DealToStr(handtype firstSeat, const TDealHands& hands);

// ---- notes and comments ---------------------------------------------------------

// Prefix + suit letter (either case) becomes the escape "\" + upper-case letter.
std::string ConvertSuitPrefix(std::string_view s, std::string_view prefix);
// Converts every line in place; true when any line changed.
bool ConvertSuitSymbols(TStringList& lines);

// ---- general text --------------------------------------------------------------

// Every occurrence of find, left to right, never inside an inserted repl.
// flag has no effect.
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl,
                       bool flag = false);
// Index of the first value equal to s (ASCII case folding); -1 when none.
int TextIndex(std::string_view s, std::initializer_list<std::string_view> values);
int TextIndex(std::string_view s, std::span<const std::string> values);
// Blanks to at least width characters, then one more blank at the end.
std::string PadText(std::string_view s, int width, bool padLeft);
// Accepts either decimal mark; defaultValue when unreadable.
double FloatFromStr(std::string_view s, double defaultValue);
// a - b when positive, else 0.
int Surplus(int a, int b);
// Last-write time as a local date-time, seconds cut down to an even number;
// 0 when the file cannot be opened for reading.
TDateTime FileTimeStamp(const std::string& fileName);

}  // namespace bridge
