// UTF-8 code point helpers. Text inside the program is UTF-8; rules that count
// characters or look at a character's code use these so that no cut lands
// inside a multi-byte sequence.
//
// Bytes that do not start a valid sequence (overlong forms, surrogates, values
// above U+10FFFF, stray continuation bytes, truncated sequences) count as one
// character each and read as U+FFFD; nothing here fails on odd bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bridge {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Length (1-4) of the valid UTF-8 sequence that starts at pos, with its code
// point in cp; 0 (cp untouched) when pos holds no valid sequence or is past
// the end.
int DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp);
// The code point at pos, advancing pos past it (past one byte when invalid,
// giving U+FFFD). pos must be below text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
// The code point that starts at byte position pos (U+FFFD when invalid), and
// optionally its length in bytes.
char32_t CodePointAt(std::string_view text, std::size_t pos, std::size_t* length = nullptr);

// Appends cp in UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(char32_t cp);

// The first byte above 0x7F at or after pos; text.size() when there is none.
// Game files are almost all ASCII, which every code page and UTF-8 hold as
// itself, so readers and writers copy the runs between such bytes whole.
std::size_t NextNonAscii(std::string_view text, std::size_t pos);

bool IsValidUtf8(std::string_view text);
std::size_t CountCodePoints(std::string_view text);
// The first n code points of text (all of it when shorter). A text of at
// most n bytes is whole, as every call and card cut to its length is: that
// answer is inline.
std::string_view CutCodePoints(std::string_view text, std::size_t n);
inline std::string_view LeftCodePoints(std::string_view text, std::size_t n) {
  return n >= text.size() ? text : CutCodePoints(text, n);
}

}  // namespace bridge
