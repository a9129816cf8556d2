#include "game/GameTags.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge::detail {

void GameTagValues::Read(const TStringList& lines, GameTagSet wanted) {
  for (std::string& value : values_) value.clear();
  wanted_ = wanted & kAllGameTags;
  found_ = 0;
  // A tag found, or not wanted, takes no later line; the walk ends when
  // every wanted tag is found, so a wanted tag not found has no line.
  GameTagSet done = ~wanted & kAllGameTags;
  const bool caseSensitive = lines.CaseSensitive();
  if (caseSensitive != placesCaseSensitive_) {
    places_ = NamesByPlace<int>();
    placesCaseSensitive_ = caseSensitive;
  }
  int line = -1;
  for (const auto& entry : lines) {
    ++line;
    if (done == kAllGameTags) break;
    const std::string_view text = entry.text;
    std::size_t nameLength = 0;
    const int tag = TagAt(static_cast<std::size_t>(line), text, caseSensitive, nameLength);
    if (tag < 0) continue;
    const GameTagSet bit = GameTagSet{1} << tag;
    if ((done & bit) != 0) continue;
    done |= bit;
    values_[static_cast<std::size_t>(tag)].assign(text.substr(nameLength + 1));
    lines_[static_cast<std::size_t>(tag)] = line;
  }
  found_ = done & wanted_;
}

void GameTagValues::SetLineOf(GameTag tag, int line) {
  const GameTagSet bit = TagSet({tag});
  found_ &= ~bit;
  wanted_ &= ~bit;
  if (line == kNotRead) return;
  wanted_ |= bit;
  if (line == kAbsent) return;
  found_ |= bit;
  lines_[static_cast<std::size_t>(tag)] = line;
}

}  // namespace bridge::detail
