// Calls and contracts: the TBid codes and their arithmetic, denominations,
// the texts of calls and contracts, and the reading of calls, contracts and
// auctions from the free text that game files carry.
//
// Contract: pure functions of their arguments. No routine throws; odd text
// falls back to the stated default (biderror, the unchanged text).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bridge/Seats.h"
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

// Denomination; NoBid: no contract.
enum class tAllTrump : std::uint8_t { club, diamond, heart, spade, NT, NoBid };
// The denominations club..NT (a subrange of tAllTrump: the same type).
using tTrump = tAllTrump;

// ---- code arithmetic (on plain integers: bridge/BidCodes.h) -------------------

inline constexpr int kBidCount = 111;

// Codes outside 0..110 give biderror.
constexpr TBid ToBid(int code) {
  return (code >= 0 && code < kBidCount) ? static_cast<TBid>(code) : TBid::biderror;
}
// 0..4 are the denominations; anything else is NoBid.
constexpr tAllTrump ToTrump(int n) {
  return (n >= 0 && n <= 4) ? static_cast<tAllTrump>(n) : tAllTrump::NoBid;
}

// The contract bid of level 1..7 in a denomination club..NT.
constexpr TBid MakeBid(int level, tTrump denomination) {
  return ToBid(3 + 5 * (level - 1) + Ord(denomination));
}
constexpr bool IsContractBid(TBid bid) { return Ord(bid) >= 3 && Ord(bid) <= 37; }
// The doubled (+36) and redoubled (+72) codes of a value 3..38.
constexpr TBid DoubledBid(TBid bid) { return ToBid(Ord(bid) + 36); }
constexpr TBid RedoubledBid(TBid bid) { return ToBid(Ord(bid) + 72); }

// The undoubled value of a doubled or redoubled code; 38 and 74 give Pass.
TBid UndoubledBid(TBid bid);
// 1..7 for a contract (doubled or not); 0 for every other code.
int BidLevel(TBid bid);
// The denomination of a contract (doubled or not); NT for every other code.
tTrump BidTrump(TBid bid);
// club gives NT, any other the previous denomination.
tTrump PriorTrump(tTrump t);

// ---- texts ------------------------------------------------------------------

// The denominations' texts in calls, clubs..no trump.
inline const std::array<std::string, 5> SuitTexts = {"C", "D", "H", "S", "NT"};

// "1C" .. "7NT", "XX", "X", "P"; "??" for every other value.
std::string BidToStr(TBid bid);
// BidToStr of the undoubled value followed by "X" or "XX" ("4SX").
std::string ContractToStr(TBid bid);
// ---- display texts of contracts ----------------------------------------------------
// In a display text a "~" after the level marks the denomination for the
// display layer, and the "T" of "NT" is dropped so that the letter alone
// names it: "4S" shows as "4~S", "3NT" as "3~N", "4SX" as "4~SX". Every
// display text is the marked contract, a blank, the declarer's text and the
// difference to the contract ("4~S N +1", "3~N N/S -2"); they differ only in
// what they mark and how a contract made exactly shows.

// The first character, "~", then at most ten further characters; a "T" that
// then stands fourth is removed. The empty text stays empty.
std::string MarkDenomination(std::string_view contract);
// " +1" or " -2" after a contract; `exact` when it made exactly (the result
// text shows " =", the par texts nothing).
std::string ResultDiffText(long long diff, std::string_view exact);
// marked + " " + declarer + ResultDiffText(diff, exact).
std::string ContractDisplayText(std::string_view marked, std::string_view declarer, long long diff,
                                std::string_view exact);
// "3N..." as "3NT...": some programs write no trump as the letter alone.
std::string WithTAfterN(std::string_view text);

// Display text of a played contract ("4~S N +1"). Declarer should be a seat.
std::string ContractResultStr(std::string_view contract, handtype declarer, int tricks);

// ---- reading calls, contracts and auctions ---------------------------------------

// How many characters the call at the start of a stored token takes: "Pass"
// 4, "X" 1 (but "XX" 2), a level and "NT" 3, a play's unknown card "-" before
// its annotation 1, anything else 2; a token of one character or none is all
// call. What follows is its note reference and NAGs.
std::size_t CallLength(std::string_view token);

// The call a call text names, tolerating note references, NAG suffixes and
// parentheses; only values 0..38 (never a doubled code).
TBid BidFromStr(std::string_view s);
// A contract text: Bid from the text before the first "X"; Doubled 0, 1 or 2.
void SplitContract(std::string_view s, TBid& bid, int& doubled);

// Which entries end an auction list (the first seat, then the calls). The
// two readings differ, and the files written so far rely on both:
enum class TAuctionEnd : std::uint8_t {
  // Reading a file: the last entry "AP", "*" or "+", or at least four calls
  // of which the last three begin with "P", so that a pass carrying a note
  // reference or a NAG ("Pass=1=", "Pass$1") still passes.
  WhileReading,
  // Writing a stored auction, whose passes are spelled "Pass": the last
  // entry exactly "AP", or at least three calls of which the last three
  // begin with "Pass" (the seat and three passes end it too).
  AsStored,
};
bool AuctionEnded(std::span<const std::string> calls, TAuctionEnd rule = TAuctionEnd::WhileReading);
bool AuctionEnded(std::span<const std::string_view> calls, TAuctionEnd rule = TAuctionEnd::WhileReading);
bool AuctionEnded(const TStringList& calls, TAuctionEnd rule = TAuctionEnd::WhileReading);
bool AuctionEnded(const CommaTextItems& calls, TAuctionEnd rule = TAuctionEnd::WhileReading);
// The first player of the last bidder's side to name the final denomination;
// firstSeat when the auction has no bid.
handtype DeclarerFromAuction(const TStringList& calls, handtype firstSeat);

}  // namespace bridge
