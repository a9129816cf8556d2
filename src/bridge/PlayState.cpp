// The trick rule of the play state.
#include "bridge/PlayState.h"

namespace bridge {

bool TTrickState::CardWinsTrick(int card, std::uint8_t suit, std::uint8_t trump) const {
  return (card > WinningCard && suit == WinningSuit) || (suit == trump && suit != WinningSuit);
}

}  // namespace bridge
