// Typed values of the store: dates and times, rectangles, colors and fonts,
// the texts they are written as, and the error a bad color text raises.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace bridge {

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A color as a 32-bit value: 0x00BBGGRR, with the high byte for special values.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// value as the letters of format spell it: y, m, d for the date, h, n (or m
// right after an hour) and s for the time, runs of two or more padded to two
// digits ("yyyy" the whole year); "/" stands for the date separator of the
// format settings, any other character for itself. WriteDate is this with
// the short date format.
std::string FormatDateTime(std::string_view format, TDateTime value);

// A text that is neither a color name nor a number.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The color's name when it has one, else "$" and 8 upper-case hex digits.
std::string ColorToString(TColor color);
// A color name (any letter case), or a decimal or "$"-hexadecimal number;
// anything else throws EConvertError.
TColor StringToColor(const std::string& text);

// Font styles as bits: bold 1, italic 2, underline 4, strike-out 8.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// What a stored font description holds; pitch 0 default, 1 variable, 2 fixed.
struct TFont {
  std::string Name;
  int Size = 0;
  TFontStyles Style = 0;
  TColor Color = clBlack;
  int Charset = 0;
  int Pitch = 0;
  friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace bridge
