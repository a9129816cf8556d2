// The par contract of a double-dummy trick table and its display text.
#include "bridge/ParContract.h"

#include <algorithm>
#include <utility>

#include "bridge/BidCodes.h"
#include "bridge/Calls.h"
#include "bridge/ContractScore.h"
#include "bridge/Seats.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

constexpr int kPass = 2;
constexpr int kUndoubled = 0;
constexpr int kDoubled = 1;
// Scan order of the denominations within a seat: no trump first.
constexpr std::array<int, 5> kScanOrder = {4, 3, 2, 1, 0};

// What one side can do, as the scan of the table finds it. Bids are codes.
struct SideRecord {
  int bestBid = kPass;
  int bestScore = 0;  // from the side's own view
  handtype bestSeat = handtype::North;
  int maxTricks = 0;
  int maxDenomination = 0;
  int maxBid = kPass;  // Pass while maxTricks is below 7
  handtype maxSeat = handtype::North;
};

struct ParSearch {
  THandTrumpArray tricks{};
  TVul vul = TVul::None;
  SideRecord ns;
  SideRecord ew;
};

// A table read from a file may hold counts that no deal allows; holding them
// to 0..13 keeps every code the search builds a call.
THandTrumpArray ClampTricks(const THandTrumpArray& in) {
  THandTrumpArray out = in;
  for (auto& row : out) {
    for (int& t : row) t = std::clamp(t, 0, 13);
  }
  return out;
}

int Tricks(const THandTrumpArray& tricks, handtype seat, int denomination) {
  return tricks[static_cast<std::size_t>(Ord(seat))][static_cast<std::size_t>(denomination)];
}

bool IsEastWest(handtype seat) { return SideOfSeat(seat) == TVul::E_W; }

int Score(int code, int doubled, handtype declarer, int tricks, TVul vul) {
  return ContractScore(ToBid(code), doubled, declarer, tricks, IsVulnerable(vul, declarer));
}

void ConsiderMaxTricks(SideRecord& r, handtype seat, int d, int t, int code) {
  if (t > r.maxTricks || (t == r.maxTricks && CodeTrump(r.maxBid) < d)) {
    r.maxTricks = t;
    r.maxDenomination = d;
    r.maxBid = t >= 7 ? code : kPass;
    r.maxSeat = seat;
  }
}

void ConsiderBestScore(SideRecord& r, handtype seat, int t, int code, TVul vul) {
  int sc = Score(code, kUndoubled, seat, t, vul);
  if (IsEastWest(seat)) sc = -sc;
  if (sc > r.bestScore || (sc == r.bestScore && code > r.bestBid)) {
    r.bestBid = code;
    r.bestScore = sc;
    r.bestSeat = seat;
  }
}

void ScanTable(ParSearch& p) {
  p.ew.bestSeat = p.ew.maxSeat = handtype::East;
  for (int s = 0; s < 4; ++s) {
    const handtype seat = ToSeat(s);
    SideRecord& r = IsEastWest(seat) ? p.ew : p.ns;
    for (int d : kScanOrder) {
      const int t = Tricks(p.tricks, seat, d);
      const int code = BidCode(std::max(t - 6, 1), d);
      ConsiderMaxTricks(r, seat, d, t, code);
      ConsiderBestScore(r, seat, t, code, p.vul);
    }
  }
}

void SettleEqualBids(ParSearch& p, handtype dealer) {
  if (p.ns.bestBid != p.ew.bestBid) return;
  SideRecord& other = IsEastWest(dealer) ? p.ns : p.ew;
  if (other.bestBid != kPass) other.bestBid -= 1;
  other.bestScore = 0;
}

void Outbid(ParSearch& p) {
  if (p.ew.bestBid > p.ns.bestBid && p.ns.maxBid > p.ew.bestBid) {
    p.ns.bestBid = p.ns.maxBid;
    p.ns.bestScore = Score(p.ns.maxBid, kUndoubled, handtype::North, p.ns.maxTricks, p.vul);
  } else if (p.ns.bestBid > p.ew.bestBid && p.ew.maxBid > p.ns.bestBid) {
    p.ew.bestBid = p.ew.maxBid;
    p.ew.bestScore = -Score(p.ew.maxBid, kUndoubled, handtype::East, p.ew.maxTricks, p.vul);
  }
}

// The lowest bid in the denomination of from that the step rule reaches
// above over.
int BidAbove(int from, int over) { return from + 5 * ((over - from) / 5 + 1); }

// Whether a North-South score improves on current for one side: North-South
// want the higher figure, East-West the lower.
bool Improves(bool forNS, int current, int candidate) {
  return forNS ? candidate > current : candidate < current;
}

void SetResult(tDDOutput& out, int code, int nsScore, handtype seat, int made) {
  out.ParBid = ToBid(code);
  out.ParNSScore = nsScore;
  out.ParDec = seat;
  out.ParMade = made;
}

// Doubled sacrifices by opp, and own's answer in between.
void Sacrifice(const ParSearch& p, const SideRecord& own, const SideRecord& opp, bool ownIsNS,
               tDDOutput& out) {
  if (opp.maxBid == kPass) return;
  const handtype oppSeat = ownIsNS ? handtype::East : handtype::South;
  const int s = BidAbove(opp.maxBid, own.bestBid);
  if (s > kSevenNT) return;
  const int sp = Score(s, kDoubled, oppSeat, opp.maxTricks, p.vul);
  if (!Improves(!ownIsNS, out.ParNSScore, sp)) return;
  SetResult(out, s + kDoubledOffset, sp, opp.maxSeat, opp.maxTricks);
  if (own.maxBid <= s) return;
  const handtype ownSeat = ownIsNS ? handtype::North : handtype::East;
  const int q = Score(own.maxBid, kUndoubled, ownSeat, own.maxTricks, p.vul);
  if (!Improves(ownIsNS, out.ParNSScore, q)) return;
  SetResult(out, own.maxBid, q, own.maxSeat, own.maxTricks);
  const int s2 = BidAbove(opp.maxBid, own.maxBid);
  if (s2 > kSevenNT) return;
  const int sp2 = Score(s2, kDoubled, oppSeat, opp.maxTricks, p.vul);
  if (Improves(!ownIsNS, out.ParNSScore, sp2)) {
    SetResult(out, s2 + kDoubledOffset, sp2, opp.maxSeat, opp.maxTricks);
  }
}

}  // namespace

void ParContract(const THandTrumpArray& tricks, handtype dealer, TVul vul, tDDOutput& out) {
  ParSearch p;
  p.tricks = ClampTricks(tricks);
  p.vul = vul;
  ScanTable(p);
  SettleEqualBids(p, dealer);
  Outbid(p);
  const bool ownIsNS = p.ns.bestBid > p.ew.bestBid;
  const SideRecord& own = ownIsNS ? p.ns : p.ew;
  const SideRecord& opp = ownIsNS ? p.ew : p.ns;
  SetResult(out, own.bestBid, ownIsNS ? own.bestScore : -own.bestScore, own.bestSeat, 0);
  out.ParMade = Tricks(p.tricks, out.ParDec, CodeTrump(own.bestBid));
  Sacrifice(p, own, opp, ownIsNS, out);
  out.ParResult = out.ParMade - (BidLevel(out.ParBid) + 6);
}


// ---- display text ----------------------------------------------------------------

std::string ParDeclarerText(const THandTrumpArray& tricks, handtype dec, int denomination,
                            bool showDeclarer) {
  if (dec == handtype::nobidder) return "";
  const handtype partner = PartnerOf(dec);
  if (Tricks(tricks, partner, denomination) == Tricks(tricks, dec, denomination)) {
    return SideInitials(partner);
  }
  return showDeclarer ? SeatInitial(dec) : "";
}

namespace {

// The text of one contract code: "3~N N/S +1", "5~HX E/W -2", "Pass". Unlike
// the result texts, a par text marks only the level and the denomination,
// and shows "X" when the par contract goes down (a doubled sacrifice) rather
// than by its code.
std::string ContractText(int code, bool markDown, const std::string& declarerText, int made) {
  const std::string contract = ContractCodeToStr(code);
  if (contract.empty() || contract == "?") return contract;
  if (contract[0] == 'P') return "Pass";
  std::string marked = MarkDenomination(std::string_view(contract).substr(0, 2));
  if (markDown) marked += "X";
  const long long diff = static_cast<long long>(made) - 6 - CodeLevel(code);
  return ContractDisplayText(marked, declarerText, diff, "");
}

bool IsGame(int code) {
  constexpr std::array<int, 5> kGames = {17, 20, 21, 23, 24};  // 3NT 4H 4S 5C 5D
  return std::find(kGames.begin(), kGames.end(), code) != kGames.end();
}

struct OpponentsBest {
  int tricks = 0;
  int denomination = 0;
  handtype seat = handtype::North;
};

// Declarer's left-hand opponent, then his partner, clubs to no trump; the
// later of equal counts wins.
OpponentsBest BestOfOpponents(const THandTrumpArray& tricks, handtype dec) {
  const handtype left = NextSeat(dec);
  OpponentsBest best{-1, 0, left};
  for (handtype seat : {left, PartnerOf(left)}) {
    for (int d = 0; d < 5; ++d) {
      if (Tricks(tricks, seat, d) >= best.tricks) best = {Tricks(tricks, seat, d), d, seat};
    }
  }
  return best;
}

// How many levels a making part score drops because the opponents cannot
// push it (a negative count raises it).
int LevelsToDrop(const THandTrumpArray& tricks, const tDDOutput& out, TVul vul) {
  const int code = Ord(out.ParBid);
  const int level = CodeLevel(code);
  const OpponentsBest opp = BestOfOpponents(tricks, out.ParDec);
  int x = 5 * (opp.tricks - 6) + opp.denomination;
  if (x < 2) x = 1;
  const int steps = (code + 2 - x) / 5;
  const int vDec = IsVulnerable(vul, out.ParDec) ? 1 : 0;
  const int vOpp = IsVulnerable(vul, opp.seat) ? 1 : 0;
  if (code == Ord(TBid::fourNT) || code == Ord(TBid::fiveNT)) {
    return std::min(level - 3, steps - vDec + vOpp - 2);
  }
  if (code == Ord(TBid::fiveH) || code == Ord(TBid::fiveS)) {
    return std::min(1, steps - vDec + vOpp - 2);
  }
  if (vOpp == 1 || code == Ord(TBid::twoC) || code == Ord(TBid::twoD)) {
    return std::min(steps, level - 1);
  }
  return std::min(steps - 1, level - 1);
}

}  // namespace

void ParContractText(const THandTrumpArray& tricks, const tDDOutput& out, bool showDeclarer,
                     TVul vul, std::string& text) {
  const THandTrumpArray table = ClampTricks(tricks);
  const int code = Ord(out.ParBid);
  const std::string declarerText =
      ParDeclarerText(table, out.ParDec, CodeTrump(code), showDeclarer);
  text = ContractText(code, out.ParResult < 0, declarerText, out.ParMade);
  if (text.empty() || text == "Pass" || text == "?") return;
  const int level = CodeLevel(code);
  if (out.ParResult >= 0 && level >= 2 && level <= 5 && !IsGame(code)) {
    const int lowered = code - 5 * LevelsToDrop(table, out, vul);
    text = ContractText(lowered, false, declarerText, out.ParMade);
  }
}

}  // namespace bridge
