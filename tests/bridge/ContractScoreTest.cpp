/*
 * Checks ContractScore over a table of contracts, doubling levels (0 undoubled, 1 doubled, 2
 * redoubled), declarers, tricks taken and vulnerability, with every score seen from North-South,
 * so an East or West declarer flips the sign. A second test feeds extreme integers and expects the
 * result to stay inside int range instead of wrapping.
 */
#include "bridge/ContractScore.h"

#include <gtest/gtest.h>

#include <climits>

namespace bridge {
namespace {

TEST(ContractScoreTest, ContractScore) {
  using H = handtype;
  // Example: 4H doubled with 6 tricks is four down; not vulnerable that costs 100 + 200 + 200 +
  // 300 = 800, and with North declaring the score is -800.
  struct Case {
    TBid bid;
    int doubled;
    H declarer;
    int tricks;
    bool vulnerable;
    int score;
  } cases[] = {
      {TBid::fourS, 0, H::North, 10, false, 420},
      {TBid::fourS, 0, H::East, 10, false, -420},
      {TBid::threeNT, 0, H::South, 9, false, 400},
      {TBid::threeNT, 0, H::South, 10, false, 430},
      {TBid::threeNT, 0, H::South, 9, true, 600},
      {TBid::oneNT, 1, H::North, 7, false, 180},
      {TBid::twoS, 1, H::North, 8, false, 470},       // doubling makes it a game
      {TBid::sevenNT, 2, H::North, 13, true, 2980},
      {TBid::fourH, 1, H::North, 6, false, -800},
      {TBid::fourH, 1, H::North, 6, true, -1100},
      {TBid::fourH, 2, H::North, 6, false, -1600},
      {TBid::fourH, 1, H::West, 5, false, 1100},     // five down, for North-South
      {TBid::fourH, 1, H::North, 8, true, -500},
      {TBid::sixC, 0, H::North, 12, true, 1370},
      {TBid::twoH, 0, H::South, 8, false, 110},
      {TBid::oneC, 0, H::South, 9, false, 110},
      {TBid::threeNT, 0, H::West, 8, false, 50},
      {TBid::fourS, 0, H::North, 8, true, -200},
      {TBid::oneS, 1, H::North, 9, false, 360},
      {TBid::oneS, 2, H::North, 9, true, 1520},
      {TBid::sixSX, 0, H::East, 12, false, -980},     // only level and denomination of the code
      {TBid::Pass, 2, H::East, 13, true, 0},
      {TBid::Dbl, 0, H::North, 6, false, 60},         // no contract: level 0, no trump
  };
  for (const auto& c : cases) {
    // Any mismatch reports the bid code, doubling, seat number, tricks and vulnerability of the
    // case.
    EXPECT_EQ(ContractScore(c.bid, c.doubled, c.declarer, c.tricks, c.vulnerable), c.score)
        << "code " << Ord(c.bid) << " x" << c.doubled << " seat " << Ord(c.declarer) << " tricks "
        << c.tricks << (c.vulnerable ? " vul" : "");
  }
}

TEST(ContractScoreTest, AbsurdInputsStayInRange) {
  // An INT_MAX doubling level and INT_MIN tricks saturate exactly at INT_MIN for North and, sign
  // flipped, INT_MAX for East.
  EXPECT_EQ(ContractScore(TBid::oneC, INT_MAX, handtype::North, INT_MIN, true), INT_MIN);
  EXPECT_EQ(ContractScore(TBid::oneC, INT_MAX, handtype::East, INT_MIN, true), INT_MAX);
  // Even with INT_MAX tricks a redoubled grand slam must stay positive.
  EXPECT_GT(ContractScore(TBid::sevenNT, 2, handtype::North, INT_MAX, true), 0);
}

}  // namespace
}  // namespace bridge
