/*
 * Checks the card, rank, seat, suit, bid and hand-number helpers of bridge/Common.h against tables
 * of cases, each run in a loop that tags a failure with the case's text. Card codes are built by
 * the local Card helper, so the tests fix the code layout as much as the helpers. CardWinsTrick
 * reads the shared WinningCard and WinningSuit globals rather than arguments, so its test sets
 * them before each call and zeroes them afterwards.
 */
#include "bridge/Common.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

// A card code is the rank's bit ORed with the suit number; ranks run 2..14, so bits 0 and 1 stay
// free for suits 0..3, e.g. Card(14, 3) = 16384 | 3 = 16387 and Card(2, 0) = 4.
constexpr int Card(int rank, int suit) { return (1 << rank) | suit; }

TEST(CommonTest, CardCodes) {
  struct Case {
    int card;
    int rank;
    int suit;
    const char* text;
    const char* pbn;
  } cases[] = {
      {Card(14, 3), 14, 3, "AS", "SA"}, {Card(10, 1), 10, 1, "TD", "DT"},
      {Card(2, 0), 2, 0, "2C", "C2"},   {Card(12, 2), 12, 2, "QH", "HQ"},
      {3, 0, 3, "0S", "S0"},
  };
  // The last case, code 3, has no rank bit at all: its rank reads as 0 and its texts show '0' for
  // the rank.
  for (const auto& c : cases) {
    EXPECT_EQ(CardRank(c.card), c.rank) << "case " << c.text;
    EXPECT_EQ(CardSuit(c.card), c.suit) << "case " << c.text;
    EXPECT_EQ(CardToStr(c.card), c.text) << "case " << c.text;
    EXPECT_EQ(CardToPBN(c.card), c.pbn) << "case " << c.text;
  }
  EXPECT_EQ(CardToStr(Card(20, 1)), "?D");  // no rank character: no read past the table
}

TEST(CommonTest, RankBitFromStr) {
  struct Case {
    const char* text;
    int bit;
  } cases[] = {{"2", 2},  {"9", 9},  {"10", 10}, {"T", 10}, {"J", 11}, {"Q", 12},
               {"K", 13}, {"A", 14}, {"t", 9},   {"Z", 9},  {"KA", 13}, {"0", 0}};
  // Both "10" and "T" give bit 10, "KA" gives the king's bit 13, and "0" gives bit 0; "t" and "Z"
  // are pinned at bit 9.
  for (const auto& c : cases) EXPECT_EQ(RankBitFromStr(c.text), 1 << c.bit) << "case " << c.text;
  // Each of these texts must throw ERankConvertError, whose message quotes the text in single
  // quotes.
  for (const char* bad : {"", "*", "-", "1.5"}) {
    try {
      RankBitFromStr(bad);
      // Reached only when the call returned instead of throwing.
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const ERankConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

// A trump of 4 is outside suits 0..3, so those cases are played with no trump suit.
TEST(CommonTest, CardWinsTrick) {
  struct Case {
    int winningCard;
    int winningSuit;
    int card;
    int suit;
    int trump;
    bool wins;
  } cases[] = {
      {Card(12, 1), 1, Card(10, 1), 1, 4, false},  // lower card of the suit led
      {Card(12, 1), 1, Card(13, 1), 1, 4, true},   // higher card of the suit led
      {Card(12, 1), 1, Card(14, 2), 2, 4, false},  // discard, no trump
      {Card(14, 1), 1, Card(2, 3), 3, 3, true},    // any trump over a non-trump
      {Card(10, 3), 3, Card(2, 3), 3, 3, false},   // lower trump over a trump
      {Card(10, 3), 3, Card(14, 0), 0, 3, false},  // discard over a trump
  };
  for (const auto& c : cases) {
    // CardWinsTrick compares against these globals, so they must hold the current winner before
    // the call.
    WinningCard = c.winningCard;
    WinningSuit = static_cast<std::uint8_t>(c.winningSuit);
    EXPECT_EQ(CardWinsTrick(c.card, static_cast<std::uint8_t>(c.suit),
                            static_cast<std::uint8_t>(c.trump)),
              c.wins)
        << "card " << CardToStr(c.card) << " against " << CardToStr(c.winningCard);
  }
  // Zeroed so that later tests do not start with this test's winning card.
  WinningCard = 0;
  WinningSuit = 0;
}

TEST(CommonTest, SeatAndSuitTexts) {
  using H = handtype;
  struct SeatCase {
    const char* text;
    H seat;
  } seats[] = {{"N", H::North}, {"e", H::East}, {"w", H::West}, {"2", H::South},
               {"3", H::West},  {"X", H::North}, {"", H::North}, {"NE", H::North}};
  // Letters are read case-insensitively and digits 2 and 3 name South and West; an unknown letter,
  // an empty text and the two-letter "NE" all give North.
  for (const auto& c : seats) EXPECT_EQ(SeatFromStr(c.text), c.seat) << "case " << c.text;
  EXPECT_EQ(SeatLetter(H::West), "W");
  EXPECT_EQ(SeatLetter(H::nobidder), "");

  struct SuitCase {
    const char* text;
    int suit;
  } suits[] = {{"C", 0}, {"Diamonds", 1}, {"H", 2}, {"S", 3}, {"s", 4}, {"N", 4}, {"", 4}};
  for (const auto& c : suits) EXPECT_EQ(SuitFromStr(c.text), c.suit) << "case " << c.text;
  EXPECT_EQ(SuitFromChar('H'), 2);
  // The single-character form is case-sensitive in the same way: 'h' gives 4.
  EXPECT_EQ(SuitFromChar('h'), 4);
}

TEST(CommonTest, BidAndContractTexts) {
  struct Case {
    TBid bid;
    const char* bidText;
    const char* contractText;
  } cases[] = {
      {TBid::Rdbl, "XX", "XX"},         {TBid::Dbl, "X", "X"},
      {TBid::Pass, "P", "P"},           {TBid::oneC, "1C", "1C"},
      {TBid::threeNT, "3NT", "3NT"},    {TBid::sevenS, "7S", "7S"},
      {TBid::biderror, "??", "PX"},     {TBid::oneCX, "??", "1CX"},
      {TBid::fourSX, "??", "4SX"},      {TBid::sevenNTX, "??", "7NTX"},
      {TBid::biderrorX, "??", "PXX"},   {TBid::oneCXX, "??", "1CXX"},
      {TBid::sixHXX, "??", "6HXX"},     {TBid::biderrorXX, "??", "??XX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BidToStr(c.bid), c.bidText) << "code " << Ord(c.bid);
    EXPECT_EQ(ContractToStr(c.bid), c.contractText) << "code " << Ord(c.bid);
  }
}

// A leading underscore is skipped and reading stops at '.', so "_000012.3" gives 12; texts without
// leading digits give -1, a sign is kept, and a 21-digit run gives -1.
TEST(CommonTest, HandNoFromStr) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {{"000007", 7},     {"_000012.3", 12}, {".5", -1},  {"", -1},
               {"12.", 12},       {"abc", -1},       {"_", -1},   {"-3", -3},
               {"_123456789012345678901", -1}, {"_00000000000000000012345", 12}};
  for (const auto& c : cases) EXPECT_EQ(HandNoFromStr(c.text), c.number) << "case " << c.text;
}

}  // namespace
}  // namespace bridge
