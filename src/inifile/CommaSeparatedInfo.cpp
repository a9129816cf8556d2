#include <array>
#include <cstdint>

#include "inifile/BiggerINI.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

struct ColorName {
  TColor color;
  const char* name;
};

constexpr std::array<ColorName, 22> kColorNames{{
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"},         {clGreen, "clGreen"},
    {clOlive, "clOlive"},   {clNavy, "clNavy"},             {clPurple, "clPurple"},
    {clTeal, "clTeal"},     {clGray, "clGray"},             {clSilver, "clSilver"},
    {clRed, "clRed"},       {clLime, "clLime"},             {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"},       {clAqua, "clAqua"},
    {clWhite, "clWhite"},   {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},   {clMedGray, "clMedGray"},       {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

constexpr const char* kNotAnInteger = "'%s' is not a valid integer value";

}  // namespace

std::string ColorToString(TColor color) {
  for (const auto& c : kColorNames)
    if (c.color == color) return c.name;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s = "$";
  const auto bits = static_cast<std::uint32_t>(color);
  for (int shift = 28; shift >= 0; shift -= 4) s += kHex[(bits >> shift) & 0xF];
  return s;
}

TColor StringToColor(const std::string& text) {
  for (const auto& c : kColorNames)
    if (SameText(c.name, text)) return c.color;
  int value = 0;
  if (TryReadIntHex(text, value)) return value;
  const std::string_view format = kNotAnInteger;
  const size_t at = format.find("%s");
  const std::string msg = std::string(format.substr(0, at)) + text + std::string(format.substr(at + 2));
  throw EConvertError(msg);
}

void TCommaSeparatedInfo::SetElement(int index, const std::string& Value) {
  while (FValues.Count() <= index) FValues.Add("");
  FValues.SetString(index, Value);
}

int TCommaSeparatedInfo::GetInteger(int index) const { return StrToIntDef(GetElement(index), -1); }

void TCommaSeparatedInfo::SetInteger(int index, int Value) { SetElement(index, IntToStr(Value)); }

bool TCommaSeparatedInfo::GetBoolean(int index) const { return GetElement(index) == "True"; }

void TCommaSeparatedInfo::SetBoolean(int index, bool Value) {
  SetElement(index, Value ? "True" : "False");
}

// Colors were once stored as bare hexadecimal ("FF"), so that reading comes
// first; -1 sends names and other numbers on to the general conversion.
TColor TCommaSeparatedInfo::GetColor(int index) const {
  const std::string& element = GetElement(index);
  int value = -1;
  if (!TryReadIntHex("$" + element, value)) value = -1;
  if (value != -1) return value;
  try {
    return StringToColor(element);
  } catch (const EConvertError&) {
    return 0;
  }
}

void TCommaSeparatedInfo::SetColor(int index, TColor Value) { SetElement(index, ColorToString(Value)); }

TFontStyles TCSIFont::FontStyle() const {
  TFontStyles styles = 0;
  for (int bit = 0; bit < 4; ++bit)
    if (GetBoolean(2 + bit)) styles |= static_cast<TFontStyles>(1 << bit);
  return styles;
}

void TCSIFont::SetFontStyle(TFontStyles v) {
  for (int bit = 0; bit < 4; ++bit) SetBoolean(2 + bit, (v >> bit) & 1);
}

}  // namespace bridge
