#include "game/GameTags.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge::detail {

namespace {

constexpr std::size_t kLongestName = 18;
constexpr std::size_t kMostOfOneLength = 8;
constexpr std::uint8_t kNoTag = 0xFF;

// The tags by the length of their names: a line's name is told apart from
// the others of its length only.
struct TagsByLength {
  std::array<std::array<std::uint8_t, kMostOfOneLength>, kLongestName + 1> tags{};
  std::array<std::uint8_t, kLongestName + 1> count{};
};

constexpr TagsByLength MakeTagsByLength() {
  TagsByLength table;
  for (std::size_t t = 0; t < GameTagNames.size(); ++t) {
    const std::size_t n = GameTagNames[t].size();
    table.tags[n][table.count[n]++] = static_cast<std::uint8_t>(t);
  }
  return table;
}

constexpr TagsByLength kTagsByLength = MakeTagsByLength();

static_assert([] {
  for (std::string_view name : GameTagNames)
    if (name.size() > kLongestName) return false;
  for (std::uint8_t n : kTagsByLength.count)
    if (n > kMostOfOneLength) return false;
  return true;
}());

std::uint8_t TagOfName(std::string_view name, bool caseSensitive) {
  if (name.size() > kLongestName) return kNoTag;
  const auto& candidates = kTagsByLength.tags[name.size()];
  for (std::size_t i = 0; i < kTagsByLength.count[name.size()]; ++i) {
    const std::string_view tag = GameTagNames[candidates[i]];
    if (caseSensitive ? tag == name : SameText(tag, name)) return candidates[i];
  }
  return kNoTag;
}

}  // namespace

void GameTagValues::Read(const TStringList& lines) {
  for (std::string& value : values_) value.clear();
  std::uint32_t found = 0;
  static_assert(GameTagNames.size() <= 32);
  for (const auto& entry : lines) {
    const std::string_view text = entry.text;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    const std::uint8_t tag = TagOfName(text.substr(0, eq), lines.CaseSensitive());
    if (tag == kNoTag || (found & (1U << tag)) != 0) continue;
    found |= 1U << tag;
    values_[tag].assign(text.substr(eq + 1));
  }
}

}  // namespace bridge::detail
