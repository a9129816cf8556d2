// The notes of a board section: the readers store note n under "Note" and its
// number in two digits ("Note01"); the game and the writer find them again
// here, one rule for what a note line is.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace bridge {

// Notes are numbered from 1; a board carries at most this many.
inline constexpr int kMaxNote = 32;

// "Note" + n in at least two digits.
std::string NoteKey(int n);

// The first line of each note number 1..kMaxNote among lines: a line whose
// name is "Note" (any letter case) and exactly two digits. Entry n points at
// that line (nullptr when there is none); entry 0 is unused. The pointers
// stay valid while lines is not changed.
using TNoteLines = std::array<const std::string*, kMaxNote + 1>;
TNoteLines FirstNoteLines(const TStringList& lines);
// The same of lines held as pointers (the game's lines as the writer reads
// them).
TNoteLines FirstNoteLines(std::span<const std::string* const> lines);
// The text of a note line found above (after "NoteNN=").
std::string_view NoteText(const std::string& line);

}  // namespace bridge
