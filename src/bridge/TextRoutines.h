// General text routines of the vocabulary: replacing, looking up and padding
// texts, reading a figure with either decimal mark, and the hand number in a
// board section's name.
//
// Contract: pure functions of their arguments (FloatFromStr also reads the
// process-wide decimal separator); none throws.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace bridge {

// Every occurrence of find, left to right, never inside an inserted repl.
// flag has no effect.
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl,
                       bool flag = false);
// Index of the first value equal to s (ASCII case folding); -1 when none.
int TextIndex(std::string_view s, std::initializer_list<std::string_view> values);
int TextIndex(std::string_view s, std::span<const std::string> values);
// Appends s to out blanked to at least width characters, then one more
// blank. Appended, not returned: a result table makes three cells a row.
void AppendPadded(std::string& out, std::string_view s, int width, bool padLeft);
// Accepts either decimal mark; defaultValue when unreadable.
double FloatFromStr(std::string_view s, double defaultValue);
// a - b when positive, else 0.
int Surplus(int a, int b);

// The hand number in a section name ("000007" 7, "_000012.3" 12); -1 when none.
int HandNoFromStr(std::string_view s);

}  // namespace bridge
