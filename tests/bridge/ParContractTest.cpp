/*
 * Checks that ParContract turns a table of double-dummy trick counts, a dealer and a vulnerability
 * into the par bid, declarer, tricks made, North-South score and result, and that ParContractText
 * renders that outcome as text. Each case builds its table with Table, may change one South count
 * with WithSouth, runs ParContract into a fresh tDDOutput, then passes the same table and output
 * to ParContractText.
 */
#include "bridge/ParContract.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

using Row = std::array<int, 5>;  // clubs, diamonds, hearts, spades, no trump

// Indices 0 and 2 take the N/S row and 1 and 3 the E/W row, with index 2 as South, so both members
// of a side take equal tricks in every denomination.
THandTrumpArray Table(Row ns, Row ew) { return {ns, ew, ns, ew}; }

// Lowering one partner's count makes the declarer's seat matter: in the partner short case South
// takes 9 spades against North's 10, and the text then names N alone instead of N/S.
THandTrumpArray WithSouth(THandTrumpArray t, int denomination, int tricks) {
  t[2][denomination] = tricks;
  return t;
}

// One expected outcome: the five par fields of tDDOutput, then the text ParContractText must give
// with declarer letters on.
struct ParCase {
  const char* name;
  THandTrumpArray tricks;
  handtype dealer;
  TVul vul;
  TBid parBid;
  handtype parDec;
  int parMade;
  int parNSScore;
  int parResult;
  const char* text;
};

TEST(ParContractTest, ParContractAndText) {
  using H = handtype;
  const Row ns1 = {7, 6, 5, 10, 8}, ew1 = {6, 7, 8, 3, 5};
  const Row ns4 = {9, 6, 5, 6, 7}, ew4 = {4, 7, 6, 6, 5};
  // Worked scores: 4~S making 10 is 420 non-vulnerable and 620 vulnerable; 5~HX by non-vulnerable
  // East taking 9 is two down doubled, 300 to N/S. The text may name a lower contract with
  // overtricks of equal score, as 3~C N/S +1 for a ParBid of fourC worth 130.
  const ParCase cases[] = {
      {"game", Table(ns1, ew1), H::North, TVul::None, TBid::fourS, H::North, 10, 420, 0,
       "4~S N/S"},
      {"game vulnerable", Table(ns1, ew1), H::North, TVul::Both, TBid::fourS, H::North, 10, 620,
       0, "4~S N/S"},
      {"partner short", WithSouth(Table(ns1, ew1), 3, 9), H::North, TVul::None, TBid::fourS,
       H::North, 10, 420, 0, "4~S N"},
      {"sacrifice", Table({7, 6, 4, 10, 8}, {6, 7, 9, 3, 5}), H::North, TVul::N_S, TBid::fiveHX,
       H::East, 9, 300, -2, "5~HX E/W -2"},
      {"part score", Table(ns4, ew4), H::North, TVul::None, TBid::threeC, H::North, 9, 110, 0,
       "3~C N/S"},
      {"part score lowered", Table(ns4, ew4), H::North, TVul::E_W, TBid::threeC, H::North, 9,
       110, 0, "2~C N/S +1"},
      {"lowered when not vulnerable", Table({10, 5, 5, 5, 5}, {3, 7, 5, 5, 5}), H::North,
       TVul::None, TBid::fourC, H::North, 10, 130, 0, "3~C N/S +1"},
      {"nobody makes anything", Table({6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}), H::North, TVul::None,
       TBid::Pass, H::East, 6, 0, 0, "Pass"},
      // Equal best bids: the dealer's side keeps its bid, the other side saves.
      {"dealer North keeps", Table({5, 5, 8, 5, 5}, {5, 5, 8, 5, 5}), H::North, TVul::None,
       TBid::threeHX, H::East, 8, 100, -1, "3~HX E/W -1"},
      {"dealer East keeps", Table({5, 5, 8, 5, 5}, {5, 5, 8, 5, 5}), H::East, TVul::None,
       TBid::threeHX, H::North, 8, -100, -1, "3~HX N/S -1"},
      // A sacrifice in clubs, answered in diamonds, against which no second sacrifice pays.
      {"answer", Table({4, 11, 4, 10, 6}, {9, 2, 5, 3, 5}), H::North, TVul::None, TBid::fiveD,
       H::North, 11, 400, 0, "5~D N/S"},
      {"second sacrifice", Table({4, 11, 4, 10, 6}, {10, 2, 5, 3, 5}), H::North, TVul::None,
       TBid::sixCX, H::East, 10, 300, -2, "6~CX E/W -2"},
  };
  for (const auto& c : cases) {
    tDDOutput out;
    ParContract(c.tricks, c.dealer, c.vul, out);
    // Ord prints the bid's numeric code, so a failure shows which TBid came out.
    EXPECT_EQ(out.ParBid, c.parBid) << c.name << ": code " << Ord(out.ParBid);
    EXPECT_EQ(out.ParDec, c.parDec) << c.name;
    EXPECT_EQ(out.ParMade, c.parMade) << c.name;
    EXPECT_EQ(out.ParNSScore, c.parNSScore) << c.name;
    EXPECT_EQ(out.ParResult, c.parResult) << c.name;
    // A non-empty start checks that ParContractText replaces the text instead of appending to it.
    std::string text = "stale";
    ParContractText(c.tricks, out, true, c.vul, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// With the flag false the declarer letters go, leaving the contract and its trailing space.
TEST(ParContractTest, DeclarerLetterOnlyWhenAsked) {
  const THandTrumpArray t = WithSouth(Table({7, 6, 5, 10, 8}, {6, 7, 8, 3, 5}), 3, 9);
  tDDOutput out;
  ParContract(t, handtype::North, TVul::None, out);
  std::string text;
  ParContractText(t, out, false, TVul::None, text);
  EXPECT_EQ(text, "4~S ");
}

// Counts above 13 or below 0 give the same par as a table held to 0..13: North's 99 clubs acts as
// 13, giving seven clubs making 13.
TEST(ParContractTest, CountsBeyondADealAreHeldToItsRange) {
  const THandTrumpArray wild = Table({99, -5, 0, 0, 0}, {-100, 0, 0, 0, 0});
  const THandTrumpArray held = Table({13, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  tDDOutput a, b;
  ParContract(wild, handtype::North, TVul::None, a);
  ParContract(held, handtype::North, TVul::None, b);
  EXPECT_EQ(a.ParBid, TBid::sevenC);
  EXPECT_EQ(a.ParBid, b.ParBid);
  EXPECT_EQ(a.ParMade, 13);
  EXPECT_EQ(a.ParNSScore, b.ParNSScore);
  std::string ta, tb;
  ParContractText(wild, a, true, TVul::None, ta);
  ParContractText(held, b, true, TVul::None, tb);
  EXPECT_EQ(ta, tb);
}

}  // namespace
}  // namespace bridge
