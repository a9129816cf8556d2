// Parsers of the bridge texts that game files carry: calls, contracts,
// vulnerability words, auctions, deals and suit symbols in notes.
#include <algorithm>

#include "bridge/BidCodes.h"
#include "bridge/MyUtils.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

std::string_view TrimBlanksAndControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Steps 1-3 of reading a call: strip the display marker, the "*" and NAG
// tails and a note reference. False when a leading "(" or "=" is not closed
// by ")" at the end: such a text names no call.
bool StripCallAnnotations(std::string& s) {
  if (const auto tilde = s.find('~'); tilde != std::string::npos) s.erase(tilde, 1);
  if (const auto star = s.find('*'); star != std::string::npos) s.resize(star);
  if (const auto nag = s.find('$'); nag != std::string::npos) s.resize(nag);
  auto mark = s.find('(');
  if (mark == std::string::npos) mark = s.find('=');
  if (mark == std::string::npos) return true;
  if (mark > 0) {
    s.resize(mark);
    return true;
  }
  s.erase(0, 1);
  if (s.empty() || s.back() != ')') return false;
  s.pop_back();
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
  std::string raw(text);
  if (!StripCallAnnotations(raw)) return TBid::biderror;
  const std::string_view s = TrimBlanksAndControls(raw);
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

std::string ContractResultStr(std::string_view contract, handtype declarer, int tricks) {
  if (contract.empty() || contract == "?") return std::string(contract);
  std::string result(contract);
  if (contract[0] != 'P') {
    const std::string_view first = LeftCodePoints(contract, 1);
    std::string rest(LeftCodePoints(contract.substr(first.size()), 10));
    // "3NT" shows as "3~N": the letter alone marks the denomination.
    const std::size_t restFirst = LeftCodePoints(rest, 1).size();
    if (rest.size() > restFirst && rest[restFirst] == 'T') rest.erase(restFirst, 1);
    result = std::string(first) + "~" + rest;
  }
  TBid bid;
  int doubled;
  SplitContract(contract, bid, doubled);
  if (bid == TBid::Rdbl || bid == TBid::Dbl || bid == TBid::Pass) return result;
  const long long diff = static_cast<long long>(tricks) - 6 - BidLevel(bid);
  result += ' ';
  if (declarer != handtype::nobidder) result += SeatNames[Ord(declarer)].substr(0, 1);
  if (diff > 0) result += " +";
  if (diff < 0) result += " ";
  if (diff != 0) result += IntToStr(diff);
  return result;
}

TVul VulFromStr(std::string_view s) {
  const std::string head = UpperCase(LeftCodePoints(s, 3));
  switch (TextIndex(head, {"NON", "LOV", "NEI", "NS", "N/S", "N-S", "EW", "E/W", "E-W",
                           "BOT", "ALL"})) {
    case 3: case 4: case 5: return TVul::N_S;
    case 6: case 7: case 8: return TVul::E_W;
    case 9: case 10: return TVul::Both;
    default: return TVul::None;
  }
}

// ---- auctions --------------------------------------------------------------------

bool AuctionEnded(const TStringList& calls) {
  const int n = calls.Count();
  if (n == 0) return false;
  const std::string& last = calls[n - 1];
  if (last == "AP" || last == "*" || last == "+") return true;
  if (n < 5) return false;
  for (int i = n - 3; i < n; ++i) {
    if (calls[i].empty() || calls[i][0] != 'P') return false;
  }
  return true;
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

// ---- deals -----------------------------------------------------------------------

std::string DealToStr(handtype firstSeat, const TDealHands& hands) {
  constexpr std::size_t kDealTextLength = 69;
  std::string out = firstSeat == handtype::nobidder ? "" : SeatLetters[Ord(firstSeat)];
  out += ':';
  const int first = Ord(firstSeat) % 4;
  for (int k = 0; k < 4; ++k) {
    const auto& hand = hands[static_cast<std::size_t>((first + k) % 4)];
    out += RanksToStr(hand[3]) + "." + RanksToStr(hand[2]) + "." + RanksToStr(hand[1]) + "." +
           RanksToStr(hand[0]) + " ";
  }
  if (out.size() > kDealTextLength) out.resize(kDealTextLength);
  return out;
}

// ---- suit symbols in notes -------------------------------------------------------

std::string ConvertSuitPrefix(std::string_view s, std::string_view prefix) {
  std::string out(s);
  for (char letter : std::string_view("CDHSN")) {
    const std::string escape = std::string("\\") + letter;
    out = ReplaceAll(out, std::string(prefix) + FoldChar(letter), escape);
    out = ReplaceAll(out, std::string(prefix) + letter, escape);
  }
  return out;
}

bool ConvertSuitSymbols(TStringList& lines) {
  bool changed = false;
  for (int i = 0; i < lines.Count(); ++i) {
    // Every rewrite below starts at one of these characters; most lines
    // hold none and are left without building a copy.
    if (lines[i].find_first_of("@~!\\") == std::string::npos) continue;
    std::string line = ConvertSuitPrefix(lines[i], "@");
    line = ConvertSuitPrefix(line, "~");
    line = ConvertSuitPrefix(line, "!");
    line = ReplaceAll(line, "\\n ", "\\NT ");
    line = ReplaceAll(line, "\\nt ", "\\NT ");
    if (line != lines[i]) {
      lines.SetString(i, line);
      changed = true;
    }
  }
  return changed;
}

}  // namespace bridge
