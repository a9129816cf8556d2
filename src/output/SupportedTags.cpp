#include "output/SupportedTags.h"

#include <array>
#include <cstddef>

#include "game/Game.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

// An open-addressing table of the supported tags, keyed by length and
// folded first and last letter: nearly every name then costs one folded
// comparison, where a binary search of the capitalised name took five
// comparisons and a copy, once for every line of a file.
constexpr std::size_t kSlots = 64;
static_assert(SupportedTags.size() < kSlots / 2, "the table stays sparse");

constexpr std::size_t SlotOf(std::string_view name) {
  const auto first = static_cast<unsigned char>(FoldChar(name.front()));
  const auto last = static_cast<unsigned char>(FoldChar(name.back()));
  return (name.size() * 7 + first * 3 + last) % kSlots;
}

constexpr std::array<signed char, kSlots> BuildTable() {
  std::array<signed char, kSlots> table{};
  table.fill(-1);
  for (std::size_t tag = 0; tag < SupportedTags.size(); ++tag) {
    std::size_t slot = SlotOf(SupportedTags[tag]);
    while (table[slot] >= 0) slot = (slot + 1) % kSlots;
    table[slot] = static_cast<signed char>(tag);
  }
  return table;
}

constexpr std::array<signed char, kSlots> kTable = BuildTable();

}  // namespace

int SupportedTagIndex(std::string_view name) {
  if (name.empty()) return -1;
  for (std::size_t slot = SlotOf(name); kTable[slot] >= 0; slot = (slot + 1) % kSlots) {
    const int tag = kTable[slot];
    if (SameText(SupportedTags[static_cast<std::size_t>(tag)], name)) return tag;
  }
  return -1;
}

}  // namespace bridge
