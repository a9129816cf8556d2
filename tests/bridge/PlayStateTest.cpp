#include "bridge/PlayState.h"

#include <gtest/gtest.h>

#include "bridge/Cards.h"

namespace bridge {
namespace {

constexpr int Card(int rank, int suit) { return (1 << rank) | suit; }

TEST(PlayStateTest, CardWinsTrick) {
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
    TTrickState trick;
    trick.WinningCard = c.winningCard;
    trick.WinningSuit = static_cast<std::uint8_t>(c.winningSuit);
    EXPECT_EQ(trick.CardWinsTrick(c.card, static_cast<std::uint8_t>(c.suit),
                                  static_cast<std::uint8_t>(c.trump)),
              c.wins)
        << "card " << CardToStr(c.card) << " against " << CardToStr(c.winningCard);
  }
}

}  // namespace
}  // namespace bridge
