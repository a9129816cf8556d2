// ASCII case folding: the one rule for "without regard to letter case".
// Bytes outside A-Z / a-z (UTF-8 sequences included) compare as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bridge {

constexpr char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char UpChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// <0, 0 or >0, comparing folded bytes as unsigned values.
int CompareText(std::string_view a, std::string_view b);
// CompareText(a, b) == 0. Inline: tag names, seats and section names are
// compared by the million, most of them only a few bytes long.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}
// A hash of s under the rule above (names equal letter case aside hash
// alike), or of its bytes as they stand when caseSensitive: the name indexes
// of lists and of the store's sections hash with it.
std::uint64_t TextHash(std::string_view s, bool caseSensitive = false);
// Whether s begins with prefix, letter case aside ("starts with" that is
// case-sensitive is std::string_view::starts_with).
bool StartsWithText(std::string_view s, std::string_view prefix);
std::string UpperCase(std::string_view s);
// Appends s in capitals to r.
void AppendUpperCase(std::string& r, std::string_view s);
std::string LowerCase(std::string_view s);
// Byte comparison as unsigned values (the case-sensitive order).
int CompareStr(std::string_view a, std::string_view b);

}  // namespace bridge
