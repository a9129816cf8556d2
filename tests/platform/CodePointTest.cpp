/*
 * Checks the UTF-8 helpers: counting code points, cutting a text to its first n code points,
 * decoding one code point at a byte offset with its length, encoding, and validating. A malformed
 * byte, such as 0xFF or a continuation byte with no lead, counts as one replacement character
 * wherever it appears.
 */
#include "platform/CodePoint.h"

#include <gtest/gtest.h>

#include <string>

namespace bridge {
namespace {

TEST(CodePointTest, CountCutAndLook) {
  // "é" 2 bytes, "€" 3 bytes, U+1F600 4 bytes; "\xFF" and a lone continuation
  // byte are one (replacement) character each.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\x80z";
  // 7 = a, é, €, the four-byte character, 0xFF, the lone 0x80 and z, spread over 13 bytes.
  EXPECT_EQ(CountCodePoints(text), 7u);
  struct Case {
    std::size_t n;
    std::string left;
  } cuts[] = {{0, ""},
              {1, "a"},
              {2, "a\xC3\xA9"},
              {3, "a\xC3\xA9\xE2\x82\xAC"},
              {4, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
              {5, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF"},
              {99, text}};
  for (const auto& c : cuts) EXPECT_EQ(LeftCodePoints(text, c.n), c.left) << "case " << c.n;

  // Runs of ASCII longer than a machine word, cut inside a run and at the
  // multi-byte character between two runs.
  const std::string runs = "0123456789abc\xC3\xA9" "defghijklmnopq";
  // 13 ASCII characters, é, then 14 more: 28 code points in 29 bytes.
  EXPECT_EQ(CountCodePoints(runs), 28u);
  // A cut of 14 ends after both bytes of é, never between them; npos, like 99 above, keeps the
  // whole text.
  const Case runCuts[] = {{9, "012345678"},
                          {13, "0123456789abc"},
                          {14, "0123456789abc\xC3\xA9"},
                          {23, "0123456789abc\xC3\xA9" "defghijkl"},
                          {std::string::npos, runs}};
  for (const auto& c : runCuts) EXPECT_EQ(LeftCodePoints(runs, c.n), c.left) << "run case " << c.n;

  // Offset 2 is the second byte of é, not a character start, so it reads as one replacement
  // character; offsets 10 and 11 are 0xFF and the lone 0x80.
  struct Look {
    std::size_t pos;
    char32_t cp;
    std::size_t length;
  } looks[] = {{0, U'a', 1},
               {1, 0xE9, 2},
               {2, kReplacementChar, 1},
               {3, 0x20AC, 3},
               {6, 0x1F600, 4},
               {10, kReplacementChar, 1},
               {11, kReplacementChar, 1},
               {12, U'z', 1}};
  for (const auto& c : looks) {
    std::size_t length = 0;
    EXPECT_EQ(CodePointAt(text, c.pos, &length), c.cp) << "case " << c.pos;
    EXPECT_EQ(length, c.length) << "case " << c.pos;
  }
}

TEST(CodePointTest, EncodeAndValidate) {
  struct Case {
    char32_t cp;
    std::string utf8;
  } cases[] = {{0, std::string(1, '\0')},
               {0x7F, "\x7F"},
               {0x80, "\xC2\x80"},
               {0x7FF, "\xDF\xBF"},
               {0x800, "\xE0\xA0\x80"},
               {0xFFFF, "\xEF\xBF\xBF"},
               {0x10000, "\xF0\x90\x80\x80"},
               {0x10FFFF, "\xF4\x8F\xBF\xBF"},
               {0xD800, "\xEF\xBF\xBD"},
               {0x110000, "\xEF\xBF\xBD"}};
  for (const auto& c : cases) {
    const auto code = static_cast<unsigned long>(c.cp);
    EXPECT_EQ(EncodeUtf8(c.cp), c.utf8) << "case " << std::hex << code;
    EXPECT_TRUE(IsValidUtf8(c.utf8)) << "case " << std::hex << code;
    // The surrogate 0xD800 and 0x110000, past the last code point, both encode as the replacement
    // character, so decoding cannot give them back.
    const bool encodable = c.cp != 0xD800 && c.cp != 0x110000;
    if (encodable) {
      EXPECT_EQ(CodePointAt(c.utf8, 0), c.cp) << "case " << std::hex << code;
    }
  }
  for (const char* bad : {"\xC0\x80", "\xE0\x9F\xBF", "\xED\xB0\x80", "\xF4\x90\x80\x80",
                          "\xF0\x90\x80", "\x80", "\xC3(", "\xF8\x88\x80\x80\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << "case " << bad;
}

}  // namespace
}  // namespace bridge
