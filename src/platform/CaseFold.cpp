#include "platform/CaseFold.h"

namespace bridge {

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // most compared bytes are equal as they stand
    const auto x = static_cast<unsigned char>(FoldChar(a[i]));
    const auto y = static_cast<unsigned char>(FoldChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::uint64_t TextHash(std::string_view s, bool caseSensitive) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : s) {
    h ^= static_cast<unsigned char>(caseSensitive ? c : FoldChar(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

std::string UpperCase(std::string_view s) {
  std::string r;
  AppendUpperCase(r, s);
  return r;
}

void AppendUpperCase(std::string& r, std::string_view s) {
  const std::size_t from = r.size();
  r.append(s);
  char* const upper = r.data() + from;
  for (std::size_t i = 0; i < s.size(); ++i) upper[i] = UpChar(upper[i]);
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = FoldChar(c);
  return r;
}

int CompareStr(std::string_view a, std::string_view b) {
  const int c = a.compare(b);  // char_traits<char>::compare orders as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace bridge
