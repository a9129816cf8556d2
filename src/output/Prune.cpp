// PruneForQuorvel: the target program reads only the supported tags and the
// notes, so every other key the readers stored (comments, NAG lists, other
// tables, extra tags) goes before the file is written.
#include "output/Prune.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "output/SupportedTags.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr std::string_view kNotePrefix = "NOTE";

bool KeepName(std::string_view name) {
  if (name.size() > kNotePrefix.size() && StartsWithText(name, kNotePrefix)) return true;
  return SupportedTagIndex(name) >= 0;
}

// What was decided for the name of the line at one place of a section.
struct PlaceVerdict {
  bool decided = false;
  std::string name;
  bool keep = false;
};

// A line without "=" is a key stored without a value: it has no name and
// stays. The games of a file nearly always hold the same tags in the same
// order, so a line is first compared, byte for byte, with the name decided
// at its place in the section before. That name holds no "=": a line that
// starts with it and an "=" has it for its name.
bool KeepLine(std::string_view line, PlaceVerdict& known) {
  const std::size_t n = known.name.size();
  if (known.decided && line.size() > n && line[n] == '=' && line.starts_with(known.name)) return known.keep;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return true;
  const std::string_view name = line.substr(0, eq);
  known.decided = true;
  known.name.assign(name);
  known.keep = KeepName(name);
  return known.keep;
}

}  // namespace

void PruneForQuorvel(TBridgeINI& game) {
  // Works on each section's own lines: every line of a key that goes is
  // removed, which is what deleting the key once per such line comes to.
  std::vector<PlaceVerdict> verdicts;
  for (int s = 0; s < game.FSectionList.Count(); ++s) {
    TStringList& lines = *game.FSectionList.GetSectionItems(s);
    const auto count = static_cast<std::size_t>(lines.Count());
    if (verdicts.size() < count) verdicts.resize(count);
    // From the last line back, so that a place is the line's place as read.
    for (int i = lines.Count() - 1; i >= 0; --i) {
      if (KeepLine(lines.Strings(i), verdicts[static_cast<std::size_t>(i)])) continue;
      lines.Delete(i);
      game.FHasChanged = true;
    }
  }
}

}  // namespace bridge
