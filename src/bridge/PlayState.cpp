// The play state shared while a play is followed, and the trick rule.
#include "bridge/PlayState.h"

namespace bridge {

int WinningCard = 0;
std::uint8_t WinningSuit = 0;
handtype WinningSeat = handtype::North;
std::uint8_t TrumpSuit = 0;
std::uint8_t ScoringMode = 0;
bool MatchInProgress = false;
handtype UserSeat = handtype::North;
std::uint8_t PlayedCount = 0;
std::array<TPlayedCard, 53> PlayedCards{};

bool CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump) {
  return (card > WinningCard && suit == WinningSuit) || (suit == trump && suit != WinningSuit);
}

}  // namespace bridge
