// Plain forms of characters outside the output code page.
#include "platform/PlainForm.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/CodePoint.h"

namespace bridge {
namespace {

TEST(PlainFormTest, KeepsTheMeaningOrGivesNothing) {
  const struct {
    char32_t cp;
    const char* plain;
  } cases[] = {
      {0x2663, "C"}, {0x2666, "D"}, {0x2665, "H"}, {0x2660, "S"},  // black suits
      {0x2667, "C"}, {0x2662, "D"}, {0x2661, "H"}, {0x2664, "S"},  // white suits
      {0x2212, "-"}, {0x2010, "-"}, {0x2015, "-"}, {0x201B, "'"}, {0x2033, "\""},
      {0x2009, " "}, {0x2192, "->"}, {0x2265, ">="},
      {0x0141, "L"}, {0x0142, "l"}, {0x0105, "a"}, {0x017C, "z"}, {0x0132, "IJ"},
      {0x0149, "'n"}, {0x017F, "s"}, {0x0219, "s"}, {0x01B0, "u"},
      // No plain form: written "?".
      {0x00FF, ""}, {0x0180, ""}, {0x4E2D, ""}, {0x1F600, ""}, {0x2668, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainForm(c.cp), c.plain) << "case U+" << std::hex << static_cast<unsigned>(c.cp);
    // Never longer than the character it stands for.
    std::string utf8;
    AppendUtf8(utf8, c.cp);
    EXPECT_LE(PlainForm(c.cp).size(), utf8.size()) << "case U+" << std::hex << static_cast<unsigned>(c.cp);
  }
}

// Every letter of Latin Extended-A has one, and it is ASCII.
TEST(PlainFormTest, EveryExtendedALetterIsAscii) {
  for (char32_t cp = 0x0100; cp < 0x0180; ++cp) {
    const std::string_view plain = PlainForm(cp);
    EXPECT_FALSE(plain.empty()) << "case U+" << std::hex << static_cast<unsigned>(cp);
    for (char c : plain) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
  }
}

}  // namespace
}  // namespace bridge
