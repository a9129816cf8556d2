#include "platform/CodePoint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bridge {

namespace {

constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Sequence length announced by a lead byte, with the smallest code point that
// length may carry (anything below is an overlong form); 0 for a byte that
// cannot lead.
struct LeadInfo {
  int length;
  char32_t minimum;
  char32_t bits;
};

constexpr LeadInfo Lead(unsigned char b) {
  if (b < 0x80) return {1, 0, b};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, static_cast<char32_t>(b & 0x1F)};
  if (b >= 0xE0 && b <= 0xEF) return {3, 0x800, static_cast<char32_t>(b & 0x0F)};
  if (b >= 0xF0 && b <= 0xF4) return {4, 0x10000, static_cast<char32_t>(b & 0x07)};
  return {0, 0, 0};
}

}  // namespace

int DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
  if (pos >= text.size()) return 0;
  const LeadInfo lead = Lead(static_cast<unsigned char>(text[pos]));
  if (lead.length == 0 || text.size() - pos < static_cast<std::size_t>(lead.length)) return 0;
  char32_t value = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if (!IsContinuation(b)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < lead.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  cp = value;
  return lead.length;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t cp = kReplacementChar;
  const int n = DecodeUtf8(text, pos, cp);
  pos += n > 0 ? static_cast<std::size_t>(n) : 1;
  return cp;
}

char32_t CodePointAt(std::string_view text, std::size_t pos, std::size_t* length) {
  char32_t cp = kReplacementChar;
  const int n = DecodeUtf8(text, pos, cp);
  if (length) *length = n > 0 ? static_cast<std::size_t>(n) : 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(char32_t cp) {
  std::string r;
  AppendUtf8(r, cp);
  return r;
}

// Sixteen or eight bytes are tested at once: a block without a high bit is
// all ASCII. A file's text is checked whole, twice, for UTF-8.
std::size_t NextNonAscii(std::string_view text, std::size_t pos) {
#if defined(__SSE2__)
  for (; pos + 16 <= text.size(); pos += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    if (const int high = _mm_movemask_epi8(bytes); high != 0) return pos + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
  }
#endif
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  for (; pos + sizeof(std::uint64_t) <= text.size(); pos += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if ((word & kHighs) != 0) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

bool IsValidUtf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t pos = NextNonAscii(text, 0); pos < text.size(); pos = NextNonAscii(text, pos)) {
    const int n = DecodeUtf8(text, pos, cp);
    if (n == 0) return false;
    pos += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs of ASCII count a code point a byte; deals, calls and cards are all
// ASCII, and they are counted and cut by the hundred thousand.
std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t ascii = NextNonAscii(text, pos);
    count += ascii - pos;
    pos = ascii;
    if (pos < text.size()) {
      NextCodePoint(text, pos);
      ++count;
    }
  }
  return count;
}

// No character is shorter than a byte: only a text of more than n bytes is
// cut.
std::string_view CutCodePoints(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  std::size_t taken = 0;
  while (taken < n && pos < text.size()) {
    // No more than the code points still wanted can be ASCII bytes.
    const std::size_t wanted = std::min(n - taken, text.size() - pos);
    const std::size_t ascii = NextNonAscii(text.substr(0, pos + wanted), pos);
    taken += ascii - pos;
    pos = ascii;
    if (taken < n && pos < text.size()) {
      NextCodePoint(text, pos);
      ++taken;
    }
  }
  return text.substr(0, pos);
}

}  // namespace bridge
