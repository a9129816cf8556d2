// Suit symbols in notes and comments: the prefixes some programs write before
// a suit letter ("@s", "!h", "~d") become the escape "\S", "\H", "\D".
//
// Contract: pure functions; ConvertSuitSymbols changes only the given lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace bridge {

// Prefix + suit letter (either case) becomes the escape "\" + upper-case letter.
std::string ConvertSuitPrefix(std::string_view s, std::string_view prefix);
// Converts every line in place; true when any line changed.
bool ConvertSuitSymbols(TStringList& lines);
// Whether ConvertSuitSymbols may change a text: every rewrite starts at one
// of a few characters, which most texts hold none of.
bool MaySpellSuits(std::string_view text);

}  // namespace bridge
