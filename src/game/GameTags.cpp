#include "game/GameTags.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge::detail {

namespace {

constexpr std::uint8_t kNoTag = 0xFF;
constexpr std::size_t kSlots = 128;

// A slot for each tag from its name's length and first and last letters,
// letter case aside: the lines of a game are read by the million, and a
// line's name is then compared with one tag's only.
constexpr std::size_t SlotOf(std::string_view name) {
  return (name.size() + 5 * static_cast<unsigned char>(FoldChar(name.front())) +
          3 * static_cast<unsigned char>(FoldChar(name.back()))) %
         kSlots;
}

struct TagSlots {
  std::array<std::uint8_t, kSlots> tag{};
  bool apart = true;  // no two tags share a slot
};

constexpr TagSlots MakeTagSlots() {
  TagSlots slots;
  slots.tag.fill(kNoTag);
  for (std::size_t t = 0; t < GameTagNames.size(); ++t) {
    std::uint8_t& slot = slots.tag[SlotOf(GameTagNames[t])];
    if (slot != kNoTag) slots.apart = false;
    slot = static_cast<std::uint8_t>(t);
  }
  return slots;
}

constexpr TagSlots kTagSlots = MakeTagSlots();
static_assert(kTagSlots.apart, "choose other factors for SlotOf");

std::uint8_t TagOfName(std::string_view name, bool caseSensitive) {
  if (name.empty()) return kNoTag;
  const std::uint8_t tag = kTagSlots.tag[SlotOf(name)];
  if (tag == kNoTag) return kNoTag;
  const std::string_view tagName = GameTagNames[tag];
  return (caseSensitive ? tagName == name : SameText(tagName, name)) ? tag : kNoTag;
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
