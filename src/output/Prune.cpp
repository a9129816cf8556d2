// PruneForQuorvel: the target program reads only the supported tags and the
// notes, so every other key the readers stored (comments, NAG lists, other
// tables, extra tags) goes before the file is written.
#include "output/Prune.h"

#include <cstddef>
#include <string_view>

#include "game/Game.h"
#include "output/SupportedTags.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr std::string_view kNotePrefix = "NOTE";

// A line without "=" is a key stored without a value: it has no name and stays.
bool KeepLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return true;
  const std::string_view name = line.substr(0, eq);
  if (name.size() > kNotePrefix.size() && StartsWithText(name, kNotePrefix)) return true;
  return SupportedTagIndex(name) >= 0;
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
