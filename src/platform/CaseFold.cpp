#include "platform/CaseFold.h"

#include <cstring>

namespace bridge {

namespace {

using detail::FoldWord;
using detail::Load32;
using detail::Load64;

// The last 1 to 8 bytes of a text as one word, every byte in it: loads that
// overlap rather than a loop over a tail (0 for none).
std::uint64_t LastWord(const char* p, std::size_t n) {
  if (n == sizeof(std::uint64_t)) return Load64(p);
  if (n >= 4) return (Load32(p) << 32) | Load32(p + n - 4);
  if (n == 0) return 0;
  const auto byte = [p](std::size_t k) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])); };
  return (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1);
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  // Equal bytes are passed eight at a time first: sorted deals are long,
  // and the tables of one deal are equal from end to end.
  size_t i = 0;
  while (i + sizeof(std::uint64_t) <= n && Load64(a.data() + i) == Load64(b.data() + i))
    i += sizeof(std::uint64_t);
  for (; i < n; ++i) {
    if (a[i] == b[i]) continue;  // most compared bytes are equal as they stand
    const auto x = static_cast<unsigned char>(FoldChar(a[i]));
    const auto y = static_cast<unsigned char>(FoldChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

// TextHash under one case rule, so that no word's mixing asks it again.
template <bool kCaseSensitive>
std::uint64_t HashWords(const char* p, std::size_t n) {
  std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ (kCaseSensitive ? word : FoldWord(word))) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  };
  if (n <= sizeof(std::uint64_t)) {
    mix(LastWord(p, n));
  } else {
    // The last eight bytes overlap the words before them rather than leave
    // a tail of odd length, which cost a branch for each length.
    const char* const last = p + n - sizeof(std::uint64_t);
    for (; p < last; p += sizeof(std::uint64_t)) mix(Load64(p));
    mix(Load64(last));
  }
  // Indexes take their slot from the low bits, which a product alone leaves
  // alike for names that differ only in their last bytes ("000001",
  // "000002"): every bit is folded into them.
  h ^= h >> 32;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

// Eight bytes at a time: store keys and section names are hashed by the
// hundred thousand, and a byte at a time cost more than the lookups.
std::uint64_t TextHash(std::string_view s, bool caseSensitive) {
  return caseSensitive ? HashWords<true>(s.data(), s.size()) : HashWords<false>(s.data(), s.size());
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
