/*
 * Checks seat arithmetic, side and vulnerability lookups, and the parsing of seat and
 * vulnerability names, each against a table of expected results.
 */
#include "bridge/Seats.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

// nobidder maps to itself under NextSeat, PriorSeat and PartnerOf, yet is placed on the N/S side.
TEST(SeatsTest, SeatArithmetic) {
  using H = handtype;
  struct Case {
    H seat, next, prior, partner;
    TVul side, opponents;
  } cases[] = {
      {H::North, H::East, H::West, H::South, TVul::N_S, TVul::E_W},
      {H::East, H::South, H::North, H::West, TVul::E_W, TVul::N_S},
      {H::South, H::West, H::East, H::North, TVul::N_S, TVul::E_W},
      {H::West, H::North, H::South, H::East, TVul::E_W, TVul::N_S},
      {H::nobidder, H::nobidder, H::nobidder, H::nobidder, TVul::N_S, TVul::E_W},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextSeat(c.seat), c.next) << "seat " << Ord(c.seat);
    EXPECT_EQ(PriorSeat(c.seat), c.prior) << "seat " << Ord(c.seat);
    EXPECT_EQ(PartnerOf(c.seat), c.partner) << "seat " << Ord(c.seat);
    EXPECT_EQ(SideOfSeat(c.seat), c.side) << "seat " << Ord(c.seat);
    EXPECT_EQ(OpponentSideOfSeat(c.seat), c.opponents) << "seat " << Ord(c.seat);
  }
  // OnOtherSide gives 1 only for opponents; partners and the same seat both give 0.
  EXPECT_EQ(OnOtherSide(H::North, H::East), 1);
  EXPECT_EQ(OnOtherSide(H::West, H::East), 0);
  EXPECT_EQ(OnOtherSide(H::South, H::South), 0);
  struct VulCase {
    TVul vul;
    H seat;
    bool vulnerable;
  } vuls[] = {{TVul::None, H::North, false}, {TVul::Both, H::West, true},
              {TVul::N_S, H::South, true},   {TVul::N_S, H::East, false},
              {TVul::E_W, H::West, true},    {TVul::E_W, H::North, false}};
  for (const auto& c : vuls) {
    EXPECT_EQ(IsVulnerable(c.vul, c.seat), c.vulnerable)
        << "vul " << Ord(c.vul) << " seat " << Ord(c.seat);
  }
}

TEST(SeatsTest, SeatTexts) {
  using H = handtype;
  struct SeatCase {
    const char* text;
    H seat;
  } seats[] = {{"N", H::North}, {"e", H::East}, {"w", H::West}, {"2", H::South},
               {"3", H::West},  {"X", H::North}, {"", H::North}, {"NE", H::North},
               {"s", H::South}, {"1", H::East},  {"4", H::North}, {"E ", H::North}};
  // Only one character counts: a seat letter in either case, or a digit 1 to 3 for East, South and
  // West; anything else, including "4", empty text, "NE" and a trailing space, falls back to
  // North.
  for (const auto& c : seats) EXPECT_EQ(SeatFromStr(c.text), c.seat) << "case " << c.text;
  EXPECT_EQ(SeatLetter(H::West), "W");
  // A seat outside the four has no letter.
  EXPECT_EQ(SeatLetter(H::nobidder), "");
}

TEST(SeatsTest, VulFromStr) {
  struct Case {
    const char* text;
    TVul vul;
  } cases[] = {
      {"None", TVul::None}, {"Love", TVul::None}, {"none", TVul::None}, {"-", TVul::None},
      {"Neither", TVul::None}, {"NS", TVul::N_S}, {"n-s", TVul::N_S}, {"N/S", TVul::N_S},
      {"NS ", TVul::None},  {"ew", TVul::E_W},    {"E-W", TVul::E_W},  {"E/Wxyz", TVul::E_W},
      {"Both", TVul::Both}, {"All", TVul::Both},  {"ALLE", TVul::Both}, {"", TVul::None},
      {"bOt", TVul::Both},  {"N", TVul::None},    {"\xC3\x89W", TVul::None}, {"Ns\xC3\x89", TVul::None},
  };
  // Matching ignores letter case and takes several spellings, and text after E/W or All still
  // matches, as does a short bOt; yet "NS " with a trailing space, a lone N, text with non-ASCII
  // bytes and empty text all give None.
  for (const auto& c : cases) EXPECT_EQ(VulFromStr(c.text), c.vul) << "case " << c.text;
}

// HandNames() must start equal to the fixed SeatNames table.
TEST(SeatsTest, HandNamesStartAsSeatNames) { EXPECT_EQ(HandNames(), SeatNames); }

}  // namespace
}  // namespace bridge
