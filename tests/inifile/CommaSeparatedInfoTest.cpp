/*
 * Checks TCommaSeparatedInfo, a list of elements kept as one comma-joined text with integer,
 * boolean and color views by index. Also checks the color conversions between names, "$" hex and
 * numbers, and TCSIFont's fixed field order.
 */
#include <gtest/gtest.h>

#include "inifile/CommaSeparatedInfo.h"
#include "inifile/TypedValues.h"

namespace bridge {
namespace {

TEST(CommaSeparatedInfo, Elements) {
  TCommaSeparatedInfo csi;
  // Setting index 3 on an empty list pads it with empty elements first.
  csi.SetElement(3, "x");
  EXPECT_EQ(csi.GetValue(), ",,,x");
  csi.SetElement(1, "a b");
  csi.SetInteger(0, -4);
  // An element holding a blank is quoted in the joined text.
  EXPECT_EQ(csi.GetValue(), "-4,\"a b\",,x");
  EXPECT_EQ(csi.GetInteger(0), -4);
  // An empty element reads as -1.
  EXPECT_EQ(csi.GetInteger(3), -1);
  csi.SetBoolean(2, true);
  EXPECT_TRUE(csi.GetBoolean(2));
  csi.SetValue("true,False,");
  // Lower-case "true" reads as false.
  EXPECT_FALSE(csi.GetBoolean(0));
  EXPECT_EQ(csi.GetElement(2), "");  // a comma at the end gives a final empty element
  // Reading past the end throws EListError naming the index.
  try {
    csi.GetElement(3);
    FAIL() << "no error past the last element";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
}

TEST(CommaSeparatedInfo, Colors) {
  // Digits read as hex with or without "$", so "255" gives 0x255. Names match in any case, and
  // empty or unknown text gives 0.
  struct Case {
    const char* element;
    TColor expected;
  } cases[] = {
      {"clRed", clRed},   {"CLRED", clRed},     {"FF", 255},   {"255", 0x255},
      {"", 0},            {"nonsense", 0},      {"-1", -1},    {"$FF00000F", static_cast<TColor>(0xFF00000F)},
      {"clNone", clNone}, {"FFFFFFFF", 0},  // reads as -1, then fails as a name
  };
  for (const Case& c : cases) {
    TCommaSeparatedInfo csi;
    csi.SetElement(0, c.element);
    EXPECT_EQ(csi.GetColor(0), c.expected) << "case " << c.element;
  }
}

TEST(CommaSeparatedInfo, ColorTexts) {
  struct Case {
    TColor color;
    const char* text;
  } cases[] = {
      {clBlack, "clBlack"}, {clRed, "clRed"}, {clWhite, "clWhite"}, {0x123456, "$00123456"},
      {-1, "$FFFFFFFF"},    {clNone, "clNone"},
  };
  // Each color is written as its cl name or as "$" with eight hex digits, and StringToColor
  // reverses both. Unlike GetColor, it reads a bare "255" as decimal.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.color), c.text) << "case " << c.text;
    EXPECT_EQ(StringToColor(c.text), c.color) << "case " << c.text;
  }
  EXPECT_EQ(StringToColor("255"), 255);
  try {
    StringToColor("red");
    FAIL() << "no error for an unknown color";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'red' is not a valid integer value");
  }
}

TEST(CommaSeparatedInfo, FontLayout) {
  TCSIFont font;
  font.SetFontName("Courier New");
  font.SetFontSize(10);
  font.SetFontStyle(fsBold | fsStrikeOut);
  font.SetFontColor(clBlack);
  font.SetFontCharset(1);
  font.SetFontPitch(2);
  // The name comes quoted, then the size, four style flags with bold first and strikeout last,
  // then color, charset and pitch.
  EXPECT_EQ(font.GetValue(), "\"Courier New\",10,True,False,False,True,clBlack,1,2");
  TCSIFont back;
  back.SetValue(font.GetValue());
  EXPECT_EQ(back.FontName(), "Courier New");
  EXPECT_EQ(back.FontStyle(), fsBold | fsStrikeOut);
  EXPECT_EQ(back.FontPitch(), 2);
}

}  // namespace
}  // namespace bridge
