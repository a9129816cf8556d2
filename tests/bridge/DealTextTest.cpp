// The one reading of a deal text that the game parser, the deal index and
// the double-dummy solver share: which fault a bad deal is named by, and the
// holdings a good one gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bridge/DealText.h"

namespace bridge {
namespace {

const std::string kDeal =
    "N:AKQJ.T98.765.432 T987.AKQ.432.J65 6543.J7.AKQJ.T98 2.65432.T98.AKQ7";

std::string Replaced(std::size_t at, std::string_view by) {
  return std::string(kDeal).replace(at, by.size(), by);
}

TEST(DealTextTest, NamesTheFaultOfABadDeal) {
  struct Case {
    std::string deal;
    DealTextFault fault;
  };
  const Case cases[] = {
      {kDeal, DealTextFault::None},
      {"X" + kDeal.substr(1), DealTextFault::NoSeat},
      {"", DealTextFault::NoSeat},
      {kDeal.substr(0, 68), DealTextFault::TooShort},
      {Replaced(2, "AKQX"), DealTextFault::IllegalCard},
      // A separator lost: the walk is out of step, which is what it is named
      // by, although cards then also look repeated.
      {Replaced(18, "A987"), DealTextFault::IllegalCard},
      {Replaced(19, "A987"), DealTextFault::CardTwice},  // North's ace in East's hand
      {Replaced(2, "AKQQ"), DealTextFault::CardTwice},   // twice in one holding
      {Replaced(51, "7"), DealTextFault::CardTwice},     // South's and West's club seven
      {"N:AKQ.T98.765.432 JT987.AKQ.432.J65" + kDeal.substr(35), DealTextFault::HandNotThirteen},
  };
  for (const Case& c : cases) {
    THoldingMasks masks{};
    EXPECT_EQ(ReadDealText(c.deal, masks), c.fault) << "case " << c.deal;
  }
  // Small letters are ranks too where a file's cards are checked.
  EXPECT_EQ(DealCardsFault("n:akqj.t98" + kDeal.substr(10)), DealTextFault::None);
  EXPECT_EQ(DealCardsFault("n:akqq.t98" + kDeal.substr(10)), DealTextFault::CardTwice);
  EXPECT_EQ(DealCardsFault("n:akqx.t98" + kDeal.substr(10)), DealTextFault::IllegalCard);
}

TEST(DealTextTest, GivesTheHoldingsFromTheNamedSeat) {
  THoldingMasks fromNorth{};
  ASSERT_EQ(ReadDealText(kDeal, fromNorth), DealTextFault::None);
  // Spades are suit 3; North holds A K Q J of them (bits 14..11).
  EXPECT_EQ(fromNorth[0 * 4 + 3], (1 << 14) | (1 << 13) | (1 << 12) | (1 << 11));
  // The same hands written from East.
  THoldingMasks fromEast{};
  const std::string east = "E:T987.AKQ.432.J65 6543.J7.AKQJ.T98 2.65432.T98.AKQ7 AKQJ.T98.765.432";
  ASSERT_EQ(ReadDealText(east, fromEast), DealTextFault::None);
  EXPECT_EQ(fromEast, fromNorth);
  // A fault leaves the caller's holdings as they were.
  THoldingMasks kept{};
  kept[0] = 7;
  EXPECT_NE(ReadDealText(Replaced(2, "AKQX"), kept), DealTextFault::None);
  EXPECT_EQ(kept[0], 7);
}

// The index's walk of a deal stands for the parser's only where both read
// the same cards: the index reads small letters as capitals.
TEST(DealTextTest, TellsADealWrittenInCapitals) {
  struct Case {
    std::string deal;
    bool smallLetter;
    bool asCapitals;
  };
  const Case cases[] = {
      {kDeal, false, true},
      {"n" + kDeal.substr(1), true, false},
      {"X" + kDeal.substr(1), false, false},
      {Replaced(2, "a"), true, false},
      {Replaced(33, "t"), true, false},               // inside a word
      {kDeal.substr(0, 68) + "z", true, false},       // the last byte
      {Replaced(40, "`{@[\xc3\xa1\x7f"), false, true},  // just outside a-z, and bytes past ASCII
      {"a", true, false},
      {"Nz", true, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasSmallLetter(c.deal), c.smallLetter) << "case " << c.deal;
    EXPECT_EQ(ReadsAsCapitals(c.deal), c.asCapitals) << "case " << c.deal;
  }
  // Read as capitals, a deal gives what the parser's reading gives.
  THoldingMasks parsed{};
  THoldingMasks indexed{};
  ASSERT_EQ(ReadDealText(kDeal, parsed), DealTextFault::None);
  ASSERT_EQ(DealCardsFault(kDeal, indexed), DealTextFault::None);
  EXPECT_EQ(indexed, parsed);
}

}  // namespace
}  // namespace bridge
