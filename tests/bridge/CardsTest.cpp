/*
 * Tests the card encoding, in which a card is a rank bit ORed with a suit number 0..3, and hand
 * texts built from per-suit rank masks. The tests cover rank, suit and card texts in both
 * directions, whole deals written from a chosen seat, and out-of-range input.
 */
#include "bridge/Cards.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

// Ranks start at bit 2, so a suit of 0..3 fits in bits 0 and 1. For example, Card(14, 3) is 16384
// | 3 = 16387.
constexpr int Card(int rank, int suit) { return (1 << rank) | suit; }

TEST(CardsTest, CardCodes) {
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
  // The last case has no rank bit, so its rank reads as 0 and prints as '0'.
  for (const auto& c : cases) {
    EXPECT_EQ(CardRank(c.card), c.rank) << "case " << c.text;
    EXPECT_EQ(CardSuit(c.card), c.suit) << "case " << c.text;
    EXPECT_EQ(CardToStr(c.card), c.text) << "case " << c.text;
    EXPECT_EQ(CardToPBN(c.card), c.pbn) << "case " << c.text;
  }
  EXPECT_EQ(CardToStr(Card(20, 1)), "?D");  // no rank character: no read past the table
}

TEST(CardsTest, RankBitFromStr) {
  struct Case {
    const char* text;
    int bit;
  } cases[] = {{"2", 2},  {"9", 9},  {"10", 10}, {"T", 10}, {"J", 11}, {"Q", 12},
               {"K", 13}, {"A", 14}, {"t", 9},   {"Z", 9},  {"KA", 13}, {"0", 0}};
  // "10" and "T" both give bit 10, and a longer text such as "KA" uses its first character.
  for (const auto& c : cases) EXPECT_EQ(RankBitFromStr(c.text), 1 << c.bit) << "case " << c.text;
  for (const char* bad : {"", "*", "-", "1.5"}) {
    try {
      // Text that is empty or not an integer throws ERankConvertError with the message checked
      // below.
      RankBitFromStr(bad);
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const ERankConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

TEST(CardsTest, RanksToStr) {
  EXPECT_EQ(RanksToStr((1 << 14) | (1 << 13) | (1 << 10) | (1 << 2)), "AKT2");
  EXPECT_EQ(RanksToStr(0), "");
  // Only bits 2..14 are ranks, so bits 0, 1 and 15 produce no text.
  EXPECT_EQ(RanksToStr(0b11 | (1 << 15)), "");
}

TEST(CardsTest, SuitTexts) {
  struct SuitCase {
    const char* text;
    int suit;
  } suits[] = {{"C", 0}, {"Diamonds", 1}, {"H", 2}, {"S", 3}, {"s", 4}, {"N", 4}, {"", 4}};
  // An uppercase first letter picks the suit, and anything else, empty text included, gives 4.
  for (const auto& c : suits) EXPECT_EQ(SuitFromStr(c.text), c.suit) << "case " << c.text;
  EXPECT_EQ(SuitFromChar('H'), 2);
  EXPECT_EQ(SuitFromChar('h'), 4);
}

TEST(CardsTest, DealToStr) {
  TDealHands full{};
  // North holds all the clubs, East the diamonds, South the hearts, West the spades.
  for (int seat = 0; seat < 4; ++seat) full[seat][seat] = 0x7FFC;
  const std::string text = DealToStr(handtype::East, full);
  EXPECT_EQ(text,
            "E:..AKQJT98765432. .AKQJT98765432.. AKQJT98765432... ...AKQJT98765432");
  // Two prefix characters, 52 cards, 12 dots and 3 spaces give 69.
  EXPECT_EQ(text.size(), 69u);

  TDealHands partial{};
  partial[0][3] = (1 << 14) | (1 << 13);
  partial[2][0] = 1 << 2;
  // Hands are written in turn from the named seat, so here North comes first and South's club 2
  // comes third.
  EXPECT_EQ(DealToStr(handtype::North, partial), "N:AK... ... ...2 ... ");
}

TEST(CardsTest, RankCharactersBothWays) {
  struct Case {
    char c;
    int rank;
  } cases[] = {{'2', 2}, {'9', 9}, {'T', 10}, {'J', 11}, {'Q', 12}, {'K', 13}, {'A', 14},
               {'t', 0}, {'1', 0}, {'0', 0}, {'X', 0}, {'*', 0}, {'\xC3', 0}, {'\0', 0}};
  // Only uppercase T, J, Q, K, A and the digits 2..9 read as ranks, and any other character gives
  // 0.
  for (const Case& c : cases) {
    EXPECT_EQ(RankFromChar(c.c), c.rank) << "case " << c.c;
    if (c.rank != 0) {
      EXPECT_EQ(RankChar(c.rank), c.c) << "case " << c.c;
    }
  }
  // Ranks no card has: none at all, the small-card mark, out of range.
  EXPECT_EQ(RankChar(0), '0');
  EXPECT_EQ(RankChar(1), 'X');
  EXPECT_EQ(RankChar(15), '?');
  EXPECT_EQ(RankChar(-1), '?');
}

}  // namespace
}  // namespace bridge
