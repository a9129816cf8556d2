#include "game/GameTags.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge::detail {

void GameTagValues::Read(const TStringList& lines) {
  for (std::string& value : values_) value.clear();
  std::uint32_t found = 0;
  static_assert(GameTagNames.size() <= 32);
  for (const auto& entry : lines) {
    const std::string_view text = entry.text;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    const int tag = FoldedNameIndex<GameTagNames>::Find(text.substr(0, eq), lines.CaseSensitive());
    if (tag < 0 || (found & (1U << tag)) != 0) continue;
    found |= 1U << tag;
    values_[static_cast<std::size_t>(tag)].assign(text.substr(eq + 1));
  }
}

}  // namespace bridge::detail
