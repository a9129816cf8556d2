// The par contract of a double-dummy trick table and its display text.
//
// The search is a fixed sequence of comparisons (best contract of each side,
// outbidding, up to two doubled sacrifices and one answer), not a bidding
// search; its orders and tie-breaks define par in this program.
#pragma once

#include <array>
#include <string>

#include "bridge/Calls.h"
#include "bridge/Seats.h"

namespace bridge {

// Tricks per seat and denomination of a double-dummy table: [seat][denomination],
// seat-major like the 20 integers of the file form (index seat * 5 + denomination).
using THandTrumpArray = std::array<std::array<int, 5>, 4>;

struct tDDOutput {
  TBid ParBid = TBid::Pass;        // a doubled code for a sacrifice
  handtype ParDec = handtype::North;
  int ParMade = 0;                 // declarer's tricks in the par denomination
  int ParNSScore = 0;              // North-South score of the par contract
  int ParResult = 0;               // ParMade - (level + 6)
};

// Counts outside 0..13 in the table are taken as 0 or 13.
void ParContract(const THandTrumpArray& tricks, handtype dealer, TVul vul, tDDOutput& out);

// The declarer part of a par text: "N/S" or "E/W" when declarer's partner
// takes as many tricks in the denomination (either may declare); else
// declarer's initial with showDeclarer, or nothing.
std::string ParDeclarerText(const THandTrumpArray& tricks, handtype dec, int denomination,
                            bool showDeclarer);

// Display text of a result of ParContract ("4~S N/S", "5~HX E/W -2", "Pass").
void ParContractText(const THandTrumpArray& tricks, const tDDOutput& out, bool showDeclarer,
                     TVul vul, std::string& text);

}  // namespace bridge
