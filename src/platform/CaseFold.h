// ASCII case folding: the one rule for "without regard to letter case".
// Bytes outside A-Z / a-z (UTF-8 sequences included) compare as they are.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bridge {

constexpr char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char UpChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// <0, 0 or >0, comparing folded bytes as unsigned values.
int CompareText(std::string_view a, std::string_view b);
namespace detail {

// The letters A-Z of eight bytes get their 0x20 bit; no other byte changes.
// A byte's low seven bits plus a constant carry into its high bit exactly
// when they reach the constant's complement, and never into the next byte.
constexpr std::uint64_t FoldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  const std::uint64_t low = word & ~kHighs;
  const std::uint64_t fromA = low + kOnes * (0x80 - 'A');
  const std::uint64_t pastZ = low + kOnes * (0x80 - 'Z' - 1);
  const std::uint64_t letters = (fromA ^ pastZ) & ~word & kHighs;
  return word | (letters >> 2);
}

inline std::uint64_t Load64(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline std::uint64_t Load32(const char* p) {
  std::uint32_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Bytes equal one by one, letter case aside. Folding changes no bit but
// 0x20 of a byte, so words that differ in any other bit differ folded too,
// and are told apart without folding: most words compared differ so (the
// store's section names, counters alike to their last digits).
inline bool SameWords(std::uint64_t x, std::uint64_t y) {
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  return x == y || (((x ^ y) & ~kCaseBits) == 0 && FoldWord(x) == FoldWord(y));
}

}  // namespace detail

// CompareText(a, b) == 0. Inline: tag names, seats and section names are
// compared by the million, most of them only a few bytes long. Eight or four
// bytes at a time, the last ones loaded overlapping those before rather than
// in a loop over a tail: the store's section names are zero-padded counters,
// equal up to their last digits, and a byte at a time cost a turn of the
// loop for each.
inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* const p = a.data();
  const char* const q = b.data();
  if (n >= sizeof(std::uint64_t)) {
    for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t))
      if (!detail::SameWords(detail::Load64(p + i), detail::Load64(q + i))) return false;
    const std::size_t last = n - sizeof(std::uint64_t);
    return detail::SameWords(detail::Load64(p + last), detail::Load64(q + last));
  }
  if (n >= sizeof(std::uint32_t)) {
    const std::size_t last = n - sizeof(std::uint32_t);
    return detail::SameWords((detail::Load32(p) << 32) | detail::Load32(p + last),
                             (detail::Load32(q) << 32) | detail::Load32(q + last));
  }
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i] && FoldChar(p[i]) != FoldChar(q[i])) return false;
  return true;
}
// The n bytes at a and at b equal, exactly: SameText's twin that keeps
// letter case, for names compared where they stand (a line's name is the
// start of the line). In overlapping words rather than a call to memcmp,
// which cost more than the comparison of a name of a few bytes.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  if (n >= sizeof(std::uint64_t)) {
    for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t))
      if (detail::Load64(a + i) != detail::Load64(b + i)) return false;
    const std::size_t last = n - sizeof(std::uint64_t);
    return detail::Load64(a + last) == detail::Load64(b + last);
  }
  if (n >= sizeof(std::uint32_t)) {
    const std::size_t last = n - sizeof(std::uint32_t);
    return detail::Load32(a) == detail::Load32(b) && detail::Load32(a + last) == detail::Load32(b + last);
  }
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}
inline bool SameBytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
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

// Which of a fixed list of names a name is, letter case aside: the tag
// tables ask it of every line of every game. Names is a namespace-scope
// std::array of std::string_view; the table is built at compile time with
// open addressing keyed by the length and the folded first and last letters,
// so that nearly every name costs one folded comparison, where a search of a
// list took several and a capitalised copy.
template <const auto& Names>
class FoldedNameIndex {
 public:
  // The index of name in Names (the first of equal names), -1 for any other
  // name; caseSensitive compares the bytes as they stand.
  static int Find(std::string_view name, bool caseSensitive = false) {
    if (name.empty()) return -1;
    for (std::size_t slot = SlotOf(name); kTable[slot] != kEmpty; slot = (slot + 1) % kSlots) {
      const std::string_view candidate = Names[kTable[slot]];
      if (caseSensitive ? candidate == name : SameText(candidate, name)) return kTable[slot];
    }
    return -1;
  }

 private:
  static_assert(Names.size() > 0 && Names.size() < 0xFF, "indexes fit a byte beside the empty mark");
  // At most a quarter full: a miss then mostly ends at its first slot.
  static constexpr std::size_t kSlots = std::bit_ceil(4 * Names.size());
  static constexpr std::uint8_t kEmpty = 0xFF;

  static constexpr std::size_t SlotOf(std::string_view name) {
    const auto first = static_cast<unsigned char>(FoldChar(name.front()));
    const auto last = static_cast<unsigned char>(FoldChar(name.back()));
    // These factors keep apart every name of the tag tables.
    return (name.size() + first * 5 + last * 3) % kSlots;
  }

  static constexpr std::array<std::uint8_t, kSlots> Build() {
    std::array<std::uint8_t, kSlots> table{};
    table.fill(kEmpty);
    for (std::size_t i = 0; i < Names.size(); ++i) {
      std::size_t slot = SlotOf(Names[i]);
      while (table[slot] != kEmpty) slot = (slot + 1) % kSlots;
      table[slot] = static_cast<std::uint8_t>(i);
    }
    return table;
  }

  static constexpr std::array<std::uint8_t, kSlots> kTable = Build();
};

}  // namespace bridge
