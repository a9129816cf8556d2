// One stored value as a list of comma-separated elements (TCommaSeparatedInfo)
// and its font layout (TCSIFont).
#pragma once

#include <string>

#include "inifile/TypedValues.h"
#include "platform/StringList.h"

namespace bridge {

// One value as a list of comma-separated elements, numbered from 0.
class TCommaSeparatedInfo : public TObject {
 public:
  TStringList FValues;

  std::string GetValue() const { return FValues.CommaText(); }
  void SetValue(const std::string& Value) { FValues.SetCommaText(Value); }
  // Throws EListError "List index out of bounds (%d)" past the last element.
  const std::string& GetElement(int index) const { return FValues.Strings(index); }
  // Appends empty elements until index exists, then sets it.
  void SetElement(int index, const std::string& Value);
  // Decimal; -1 when unreadable.
  int GetInteger(int index) const;
  void SetInteger(int index, int Value);
  // Exactly "True" reads as true.
  bool GetBoolean(int index) const;
  void SetBoolean(int index, bool Value);
  // "$" + element as a number first (so 255 is 0x255), then a color name or
  // number; 0 when neither.
  TColor GetColor(int index) const;
  void SetColor(int index, TColor Value);
};

// Font layout: name, size, bold, italic, underline, strike-out, color,
// character set, pitch.
class TCSIFont : public TCommaSeparatedInfo {
 public:
  std::string FontName() const { return GetElement(0); }
  void SetFontName(const std::string& v) { SetElement(0, v); }
  int FontSize() const { return GetInteger(1); }
  void SetFontSize(int v) { SetInteger(1, v); }
  TFontStyles FontStyle() const;
  void SetFontStyle(TFontStyles v);
  TColor FontColor() const { return GetColor(6); }
  void SetFontColor(TColor v) { SetColor(6, v); }
  int FontCharset() const { return GetInteger(7); }
  void SetFontCharset(int v) { SetInteger(7, v); }
  int FontPitch() const { return GetInteger(8); }
  void SetFontPitch(int v) { SetInteger(8, v); }
};

}  // namespace bridge
