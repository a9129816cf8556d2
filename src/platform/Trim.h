// Trimming: what may surround a value and is cut off it. Two rules, named
// for what they cut, so that each caller says which one it means.
#pragma once

#include <string_view>

namespace bridge {

// Blanks (" ") only: a figure or a date cut out of a longer text keeps the
// blanks that stood around it, and nothing else may stand there.
std::string_view TrimBlanks(std::string_view s);
// Blanks and control characters (every byte up to " "): what files leave
// around tokens, notes and lines (tabs, carriage returns, stray NULs).
std::string_view TrimControls(std::string_view s);
std::string_view TrimControlsRight(std::string_view s);

}  // namespace bridge
