#include "game/GameTags.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge::detail {

void GameTagValues::Read(const TStringList& lines, GameTagSet wanted) {
  for (std::string& value : values_) value.clear();
  // A tag found, or not wanted, takes no later line; the walk ends when
  // every wanted tag is found.
  GameTagSet done = ~wanted & kAllGameTags;
  for (const auto& entry : lines) {
    if (done == kAllGameTags) break;
    const std::string_view text = entry.text;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    const int tag = FoldedNameIndex<GameTagNames>::Find(text.substr(0, eq), lines.CaseSensitive());
    if (tag < 0) continue;
    const GameTagSet bit = GameTagSet{1} << tag;
    if ((done & bit) != 0) continue;
    done |= bit;
    values_[static_cast<std::size_t>(tag)].assign(text.substr(eq + 1));
  }
}

}  // namespace bridge::detail
