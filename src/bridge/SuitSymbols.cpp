// Suit symbols in notes and comments: prefixes before a suit letter become escapes.
#include "bridge/SuitSymbols.h"

#include "bridge/TextRoutines.h"
#include "platform/CaseFold.h"

namespace bridge {

std::string ConvertSuitPrefix(std::string_view s, std::string_view prefix) {
  std::string out(s);
  for (char letter : std::string_view("CDHSN")) {
    const std::string escape = std::string("\\") + letter;
    out = ReplaceAll(out, std::string(prefix) + FoldChar(letter), escape);
    out = ReplaceAll(out, std::string(prefix) + letter, escape);
  }
  return out;
}

bool MaySpellSuits(std::string_view text) { return text.find_first_of("@~!\\") != std::string_view::npos; }

bool ConvertSuitSymbols(TStringList& lines) {
  bool changed = false;
  for (int i = 0; i < lines.Count(); ++i) {
    // Most lines are left without building a copy.
    if (!MaySpellSuits(lines[i])) continue;
    std::string line = ConvertSuitPrefix(lines[i], "@");
    line = ConvertSuitPrefix(line, "~");
    line = ConvertSuitPrefix(line, "!");
    line = ReplaceAll(line, "\\n ", "\\NT ");
    line = ReplaceAll(line, "\\nt ", "\\NT ");
    if (line != lines[i]) {
      lines.SetString(i, line);
      changed = true;
    }
  }
  return changed;
}

}  // namespace bridge
