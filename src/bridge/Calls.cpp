// Calls and contracts: code arithmetic, their texts, and the reading of calls,
// contracts and auctions.
#include "bridge/Calls.h"

#include <algorithm>

#include "bridge/BidCodes.h"
#include "bridge/TextRoutines.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"
#include "platform/Trim.h"

namespace bridge {

// ---- code arithmetic ----------------------------------------------------------

TBid UndoubledBid(TBid bid) { return ToBid(UndoubledCode(Ord(bid))); }

int BidLevel(TBid bid) { return CodeLevel(Ord(bid)); }

tTrump BidTrump(TBid bid) { return ToTrump(CodeTrump(Ord(bid))); }

tTrump PriorTrump(tTrump t) {
  return t == tTrump::club ? tTrump::NT : ToTrump(Ord(t) - 1);
}

// ---- texts ------------------------------------------------------------------

std::string BidCodeToStr(int code) {
  switch (code) {
    case 0: return "XX";
    case 1: return "X";
    case 2: return "P";
    default: break;
  }
  if (code < 3 || code > kSevenNT) return "??";
  return IntToStr(CodeLevel(code)) + SuitTexts[static_cast<std::size_t>(CodeTrump(code))];
}

std::string ContractCodeToStr(int code) {
  if (code > 73) return BidCodeToStr(code - kRedoubledOffset) + "XX";
  if (code >= 38) return BidCodeToStr(code - kDoubledOffset) + "X";
  return BidCodeToStr(code);
}

std::string BidToStr(TBid bid) { return BidCodeToStr(Ord(bid)); }

std::string ContractToStr(TBid bid) { return ContractCodeToStr(Ord(bid)); }

// ---- display texts of contracts ----------------------------------------------------

std::string MarkDenomination(std::string_view contract) {
  const std::string_view first = LeftCodePoints(contract, 1);
  if (first.empty()) return std::string();
  std::string rest(LeftCodePoints(contract.substr(first.size()), 10));
  const std::size_t restFirst = LeftCodePoints(rest, 1).size();
  if (rest.size() > restFirst && rest[restFirst] == 'T') rest.erase(restFirst, 1);
  std::string text(first);
  text += '~';
  text += rest;
  return text;
}

// Built piece by piece: g++ 12 at -O3 falsely warns about "literal" + std::string.
std::string ResultDiffText(long long diff, std::string_view exact) {
  if (diff == 0) return std::string(exact);
  std::string text = diff > 0 ? " +" : " ";
  text += IntToStr(diff);
  return text;
}

std::string ContractDisplayText(std::string_view marked, std::string_view declarer, long long diff,
                                std::string_view exact) {
  std::string text(marked);
  text += ' ';
  text += declarer;
  text += ResultDiffText(diff, exact);
  return text;
}

std::string WithTAfterN(std::string_view text) {
  std::string result(text.substr(0, 2));
  result += 'T';
  result.append(text.substr(text.size() < 2 ? text.size() : 2));
  return result;
}

std::string ContractResultStr(std::string_view contract, handtype declarer, int tricks) {
  if (contract.empty() || contract == "?") return std::string(contract);
  // A pass keeps its text as it is.
  const std::string marked = contract[0] == 'P' ? std::string(contract) : MarkDenomination(contract);
  TBid bid;
  int doubled;
  SplitContract(contract, bid, doubled);
  if (bid == TBid::Rdbl || bid == TBid::Dbl || bid == TBid::Pass) return marked;
  const long long diff = static_cast<long long>(tricks) - 6 - BidLevel(bid);
  return ContractDisplayText(marked, SeatInitial(declarer), diff, "");
}

// ---- reading calls and contracts ----------------------------------------------------

namespace {

// Before a call text is read, what programs write around the call goes: the
// "~" display marker, everything from a "*" or a "$" (NAG) on, and a note
// reference from its "(" or "=" on; a text that opens with "(" or "=" is the
// call inside, up to a ")" at the end. False when that ")" is missing: such a
// text names no call. s is cut in place; only a "~" to remove makes a copy,
// into spare. Most texts hold none of these marks, and one look at their few
// bytes spares the searches.
bool StripCallAnnotations(std::string_view& s, std::string& spare) {
  const auto isMark = [](char c) { return c == '~' || c == '*' || c == '$' || c == '(' || c == '='; };
  if (std::none_of(s.begin(), s.end(), isMark)) return true;
  if (const auto tilde = s.find('~'); tilde != std::string_view::npos) {
    spare.assign(s).erase(tilde, 1);
    s = spare;
  }
  if (const auto star = s.find('*'); star != std::string_view::npos) s = s.substr(0, star);
  if (const auto nag = s.find('$'); nag != std::string_view::npos) s = s.substr(0, nag);
  auto mark = s.find('(');
  if (mark == std::string_view::npos) mark = s.find('=');
  if (mark == std::string_view::npos) return true;
  if (mark > 0) {
    s = s.substr(0, mark);
    return true;
  }
  s.remove_prefix(1);
  if (s.empty() || s.back() != ')') return false;
  s.remove_suffix(1);
  return true;
}

// Denomination of the second character of a contract bid; the codes 192-195
// and 200 are the suit symbols of the card fonts some programs write with.
int DenominationOfChar(char32_t c) {
  switch (c) {
    case 'C': case 'c': case 0xC0: return 0;
    case 'D': case 'd': case 0xC1: return 1;
    case 'H': case 'h': case 0xC2: return 2;
    case 'S': case 's': case 0xC3: return 3;
    case 'N': case 'n': case 0xC8: return 4;
    default: return -1;
  }
}

TBid ContractBidFromText(std::string_view s) {
  std::size_t firstLength = 0;
  const char32_t first = CodePointAt(s, 0, &firstLength);
  if (firstLength >= s.size()) return TBid::biderror;  // fewer than two characters
  const int denomination = DenominationOfChar(CodePointAt(s, firstLength));
  if (denomination < 0) return TBid::biderror;
  const int level = (first >= '0' && first <= '9') ? static_cast<int>(first - '0') : 1;
  const int steps = std::max(level - 1, 0);
  // An eight- or nine-level bid names no call.
  if (steps > 6) return TBid::biderror;
  return ToBid(3 + denomination + 5 * steps);
}

}  // namespace

TBid BidFromStr(std::string_view text) {
  std::string spare;
  if (!StripCallAnnotations(text, spare)) return TBid::biderror;
  const std::string_view s = TrimControls(text);
  if (s.empty() || s[0] == 'P' || s == "aP" || s[0] == '-') return TBid::Pass;
  if (s[0] == 'D' || s == "X" || s == "XD" || s == "DX") return TBid::Dbl;
  if (s == "XX" || s[0] == 'R' || s == "eR") return TBid::Rdbl;
  return ContractBidFromText(s);
}

void SplitContract(std::string_view s, TBid& bid, int& doubled) {
  const auto x = s.find('X');
  if (x == std::string_view::npos) {
    doubled = 0;
    bid = BidFromStr(s);
    return;
  }
  bid = BidFromStr(s.substr(0, x));
  doubled = s.find("XX") != std::string_view::npos ? 2 : 1;
}

std::size_t CallLength(std::string_view token) {
  // A byte is at most one character, and an ASCII byte with more after it
  // makes two: only a token led by a multi-byte character is counted. Every
  // call and card of a play or auction comes through here.
  if (token.size() <= 1) return token.size();
  if (static_cast<unsigned char>(token[0]) >= 0x80) {
    if (const std::size_t characters = CountCodePoints(token); characters <= 1) return characters;
  }
  // A card not known, with its note reference ("-=2="); "--" is one item.
  if (token[0] == '-' && std::string_view("=$!?").find(token[1]) != std::string_view::npos) return 1;
  if (token.size() >= 3 && token.substr(1, 2) == "NT") return 3;
  if (token[0] == 'X' && token[1] != 'X') return 1;
  if (token.starts_with("Pass")) return 4;
  return 2;
}

// ---- auctions --------------------------------------------------------------------

namespace {

// at(i) gives entry i of a list of n entries.
template <typename At>
bool EndedAuction(std::size_t n, At at, TAuctionEnd rule) {
  if (n == 0) return false;
  const std::string_view last = at(n - 1);
  const bool reading = rule == TAuctionEnd::WhileReading;
  if (last == "AP" || (reading && (last == "*" || last == "+"))) return true;
  // The seat and four calls, or (as stored) the seat and three.
  if (n < (reading ? 5u : 4u)) return false;
  for (std::size_t i = n - 3; i < n; ++i) {
    const std::string_view call = at(i);
    // A pass keeps its note reference and NAGs ("Pass=1=", "Pass$1"): it is
    // still a pass, and an auction it ends is not marked unfinished.
    if (reading ? !call.starts_with('P') : !call.starts_with("Pass")) return false;
  }
  return true;
}

}  // namespace

bool AuctionEnded(std::span<const std::string> calls, TAuctionEnd rule) {
  return EndedAuction(calls.size(), [&](std::size_t i) -> std::string_view { return calls[i]; }, rule);
}

bool AuctionEnded(std::span<const std::string_view> calls, TAuctionEnd rule) {
  return EndedAuction(calls.size(), [&](std::size_t i) { return calls[i]; }, rule);
}

bool AuctionEnded(const TStringList& calls, TAuctionEnd rule) {
  return EndedAuction(static_cast<std::size_t>(calls.Count()),
                      [&](std::size_t i) -> std::string_view { return calls[static_cast<int>(i)]; },
                      rule);
}

bool AuctionEnded(const CommaTextItems& calls, TAuctionEnd rule) {
  return EndedAuction(calls.Count(), [&](std::size_t i) { return calls[i]; }, rule);
}

handtype DeclarerFromAuction(const TStringList& calls, handtype firstSeat) {
  int firstCall = 0;
  int firstCaller = Ord(firstSeat) % 4;
  if (calls.Count() > 0 && calls[0].size() == 1) {
    const int seat = TextIndex(calls[0], SeatLetters);
    if (seat >= 0) {
      firstCall = 1;
      firstCaller = seat;
    }
  }
  handtype declarer = firstSeat;
  tTrump denomination = tTrump::NT;
  bool found = false;
  for (int i = calls.Count() - 1; i >= firstCall; --i) {
    // The end markers "AP" and "+" and unreadable calls read as biderror;
    // they are no bids.
    const TBid bid = BidFromStr(calls[i]);
    if (!IsContractBid(bid)) continue;
    const handtype caller = ToSeat((firstCaller + (i - firstCall)) % 4);
    if (!found) {
      found = true;
      denomination = BidTrump(bid);
      declarer = caller;
    } else if (BidTrump(bid) == denomination && caller == PartnerOf(declarer)) {
      declarer = caller;
    }
  }
  return declarer;
}

}  // namespace bridge
