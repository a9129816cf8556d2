// PruneForQuorvel: the target program reads only the supported tags and the
// notes, so every other key the readers stored (comments, NAG lists, other
// tables, extra tags) goes before the file is written.
#include "output/Prune.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "game/Game.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr std::string_view kNotePrefix = "NOTE";

// The supported tags in capitals, sorted, for a binary search.
const std::array<std::string, SupportedTags.size()>& AllowedNames() {
  static const std::array<std::string, SupportedTags.size()> names = [] {
    std::array<std::string, SupportedTags.size()> upper;
    std::transform(SupportedTags.begin(), SupportedTags.end(), upper.begin(),
                   [](std::string_view t) { return UpperCase(t); });
    std::sort(upper.begin(), upper.end());
    return upper;
  }();
  return names;
}

constexpr std::size_t kLongestTag =
    std::max_element(SupportedTags.begin(), SupportedTags.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();

// A line without "=" is a key stored without a value: it has no name and stays.
bool KeepLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return true;
  const std::string_view name = line.substr(0, eq);
  if (name.size() > kNotePrefix.size() && StartsWithText(name, kNotePrefix)) {
    return true;
  }
  if (name.size() > kLongestTag) return false;
  // Capitals in a buffer on the stack: this runs once for every line of the file.
  std::array<char, kLongestTag> buffer{};
  std::transform(name.begin(), name.end(), buffer.begin(), UpChar);
  const auto& allowed = AllowedNames();
  return std::binary_search(allowed.begin(), allowed.end(), std::string_view(buffer.data(), name.size()),
                            std::less<>());
}

}  // namespace

void PruneForQuorvel(TBridgeINI& game) {
  // Works on each section's own lines: every line of a key that goes is
  // removed, which is what deleting the key once per such line comes to.
  for (int s = 0; s < game.FSectionList.Count(); ++s) {
    TStringList& lines = *game.FSectionList.GetSectionItems(s);
    for (int i = lines.Count() - 1; i >= 0; --i) {
      if (KeepLine(lines.Strings(i))) continue;
      lines.Delete(i);
      game.FHasChanged = true;
    }
  }
}

}  // namespace bridge
