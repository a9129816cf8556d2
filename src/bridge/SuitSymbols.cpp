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

bool ConvertSuitSymbols(TStringList& lines) {
  bool changed = false;
  for (int i = 0; i < lines.Count(); ++i) {
    // Every rewrite below starts at one of these characters; most lines
    // hold none and are left without building a copy.
    if (lines[i].find_first_of("@~!\\") == std::string::npos) continue;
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
