// PruneForQuorvel: the target program reads only the supported tags and the
// notes, so every other key the readers stored (comments, NAG lists, other
// tables, extra tags) goes before the file is written.
#include "output/Prune.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "game/Game.h"
#include "platform/NamesByPlace.h"
#include "output/SupportedTags.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr std::string_view kNotePrefix = "NOTE";

bool KeepName(std::string_view name) {
  if (name.size() > kNotePrefix.size() && StartsWithText(name, kNotePrefix)) return true;
  return SupportedTagIndex(name) >= 0;
}

}  // namespace

void PruneForQuorvel(TBridgeINI& game) {
  // Works on each section's own lines: every line of a key that goes is
  // removed, which is what deleting the key once per such line comes to.
  NamesByPlace<bool> keep;
  for (int s = 0; s < game.FSectionList.Count(); ++s) {
    TStringList& lines = *game.FSectionList.GetSectionItems(s);
    // From the last line back, so that a place is the line's place as read.
    // Lines are read through the list's iterator: an indexed read checks
    // its index, and every line of a file is read here.
    for (int i = lines.Count() - 1; i >= 0; --i) {
      // A line without "=" is a key stored without a value: it has no name
      // and stays.
      const std::string& text = lines.begin()[i].text;
      const auto* name = keep.Find(static_cast<std::size_t>(i), text, KeepName);
      if (name == nullptr || name->verdict) continue;
      lines.Delete(i);
      game.FHasChanged = true;
    }
  }
}

}  // namespace bridge
