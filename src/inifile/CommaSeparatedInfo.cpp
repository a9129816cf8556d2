// One stored value as comma-separated elements, and its font layout.
#include "inifile/CommaSeparatedInfo.h"

#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/Numbers.h"

namespace bridge {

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
