// ASCII case folding: the one rule for "without regard to letter case".
// Bytes outside A-Z / a-z (UTF-8 sequences included) compare as they are.
#pragma once

#include <string>
#include <string_view>

namespace bridge {

constexpr char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char UpChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// <0, 0 or >0, comparing folded bytes as unsigned values.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Whether s begins with prefix, letter case aside ("starts with" that is
// case-sensitive is std::string_view::starts_with).
bool StartsWithText(std::string_view s, std::string_view prefix);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Byte comparison as unsigned values (the case-sensitive order).
int CompareStr(std::string_view a, std::string_view b);

}  // namespace bridge
