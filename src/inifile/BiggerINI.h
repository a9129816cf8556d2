// BiggerINI: the sectioned key=value store that holds every game of a file.
//
// Contract:
// - A store owns its sections and their line lists (TStringList). Pointers to
//   line lists handed out (FindItemIndex, GetSectionItems, ReadSections) stay
//   valid until that section is erased or the store is cleared or destroyed.
// - Objects associated with lines or sections are never owned.
// - Section names and keys compare with ASCII case folding; names are stored
//   as first spelled. A line's key is the text before its first "="; a line
//   without "=" has no key and is never found by a key lookup.
// - Lookups remember where they last hit (FPrevIndex, FPrevSectionIndex) and
//   give the first match in a circular scan from there. A hash index of the
//   section names answers them without a pass over all sections.
// - Missing sections or keys are never errors. File errors throw EFileError,
//   list errors EListError, bad color texts EConvertError.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Decides which of two sections of one name survives a load: sl1 holds the
// lines of the earlier one, sl2 of the later; true keeps the earlier.
using TEraseSectionCallback =
    std::function<bool(const std::string& sectionName, TStringList& sl1, TStringList& sl2)>;

// Number in decimal with at least Digits digits, zero-filled after the sign.
std::string ZeroPad(int Number, int Digits);
// Same number of lines, each equal (case-sensitive) to its counterpart.
bool SameLines(const TStringList& A, const TStringList& B);

// The store's list of sections: names in order, each with its owned line list
// as associated object. Mutation goes through the store's operations so that
// the name index stays right; reading is open to everyone.
class TSectionList {
 public:
  TSectionList() = default;
  TSectionList(const TSectionList&) = delete;
  TSectionList& operator=(const TSectionList&) = delete;

  // Entry found by the last IndexOf; the next IndexOf starts there.
  int FPrevIndex = 0;

  int Count() const { return names_.Count(); }
  const std::string& Strings(int index) const { return names_.Strings(index); }
  const std::string& operator[](int index) const { return names_.Strings(index); }
  TObject* Objects(int index) const { return names_.Objects(index); }
  // The line list of entry index (throws EListError outside the list).
  TStringList* GetSectionItems(int index) const;
  // The names with their line lists as objects, read-only.
  const TStringList& AsStrings() const { return names_; }
  std::vector<TStringList::Entry>::const_iterator begin() const { return names_.begin(); }
  std::vector<TStringList::Entry>::const_iterator end() const { return names_.end(); }

  // First section named S (any letter case) scanning circularly from
  // FPrevIndex; a hit becomes FPrevIndex. -1 when none.
  int IndexOf(std::string_view S);
  // First section named S scanning circularly from start; FPrevIndex untouched.
  int FindFrom(std::string_view S, int start) const;
  // First entry whose text before its first "=" equals name.
  int IndexOfName(std::string_view name) const { return names_.IndexOfName(name); }
  // Keeps one section of each name; true when any was removed. Without a
  // callback the earliest survives.
  bool EraseDuplicates(const TEraseSectionCallback& callBackProc);

  bool Sorted() const { return names_.Sorted(); }
  // Switching sorted mode on sorts the sections by name.
  void SetSorted(bool sorted);

  // Adds a section with an empty line list (at the end, or at its sorted
  // place in sorted mode); returns its index.
  int AddSection(const std::string& name);
  // Removes the section and frees its line list.
  void Delete(int index);
  // Gives the section another name in place; refused in sorted mode.
  void Rename(int index, const std::string& name);
  void Clear();

 private:
  // Open addressing, one slot per section: a lookup touches one run of
  // slots and the names it compares, not a chain of nodes.
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t position = -1;  // -1: empty
  };

  static std::uint32_t HashName(std::string_view name);
  void IndexAdd(const std::string& name, int position);
  void IndexRemove(const std::string& name, int position);
  void ShiftPositions(int from, int by);
  void RebuildIndex();

  TStringList names_;
  std::vector<std::unique_ptr<TStringList>> lists_;  // owns the entries' objects
  std::vector<Slot> slots_;                          // size 0 or a power of two
};

class TBigIniFile : public TObject {
 public:
  explicit TBigIniFile(const std::string& aFileName);
  ~TBigIniFile() override = default;
  TBigIniFile(const TBigIniFile&) = delete;
  TBigIniFile& operator=(const TBigIniFile&) = delete;

  // Fields, in the order of their meaning; other units read and set them.
  TEraseSectionCallback FEraseSectionCallback;
  // Section of the last key lookup; always a valid index or 0.
  int FPrevSectionIndex = 0;
  bool FFlagClearOnReadSectionValues = false;
  bool FFlagDropCommentLines = false;
  bool FFlagFilterOutInvalid = false;
  bool FFlagDropWhiteSpace = false;
  bool FFlagDropApostrophes = false;
  bool FFlagTrimRight = false;
  TSectionList FSectionList;
  std::string ShortFileName;
  std::string FileName;
  bool FHasChanged = false;
  int FTextBufferSize = 28672;

  // Properties.
  const TSectionList& SectionNames() const { return FSectionList; }
  void SetEraseSectionCallback(TEraseSectionCallback cb) { FEraseSectionCallback = std::move(cb); }
  bool HasChanged() const { return FHasChanged; }
  int TextBufferSize() const { return FTextBufferSize; }

  // Virtual operations (typed readers and writers are in TypedValues.cpp).
  virtual void AppendFromFile(const std::string& aName);
  virtual void Clear();
  virtual void DeleteKey(const std::string& aSection, const std::string& aKey);
  virtual void EraseSection(const std::string& aSection);
  virtual bool HasSection(const std::string& aSection);
  virtual std::string ReadWideString(const std::string& aSection, const std::string& aKey,
                                     const std::string& aDefault);
  virtual void ReadAll(TStringList& aStrings);
  virtual bool ReadBool(const std::string& aSection, const std::string& aKey, bool aDefault);
  virtual TDateTime ReadDate(const std::string& aSection, const std::string& aKey,
                             TDateTime aDefault);
  virtual TDateTime ReadDateTime(const std::string& aSection, const std::string& aKey,
                                 TDateTime aDefault);
  virtual double ReadFloat(const std::string& aSection, const std::string& aKey, double aDefault);
  virtual int ReadInteger(const std::string& aSection, const std::string& aKey, int aDefault);
  virtual TRect ReadRect(const std::string& aSection, const std::string& aKey, TRect aDefault);
  virtual void ReadSection(const std::string& aSection, TStringList& aStrings);
  virtual void ReadSections(TStringList& aStrings);
  virtual void ReadSectionValues(const std::string& aSection, TStringList& aStrings);
  virtual std::string ReadString(const std::string& aSection, const std::string& aKey,
                                 const std::string& aDefault);
  virtual TDateTime ReadTime(const std::string& aSection, const std::string& aKey,
                             TDateTime aDefault);
  virtual bool SectionExists(const std::string& aSection);
  virtual void SetFileName(const std::string& aName);
  virtual bool ValueExists(const std::string& aSection, const std::string& aValue);
  virtual void WriteWideString(const std::string& aSection, const std::string& aKey,
                               const std::string& aValue);
  virtual void WriteBool(const std::string& aSection, const std::string& aKey, bool aValue);
  virtual void WriteDate(const std::string& aSection, const std::string& aKey, TDateTime aValue);
  virtual void WriteDateTime(const std::string& aSection, const std::string& aKey,
                             TDateTime aValue);
  virtual void WriteFloat(const std::string& aSection, const std::string& aKey, double aValue);
  virtual void WriteInteger(const std::string& aSection, const std::string& aKey, int aValue);
  virtual void WriteRect(const std::string& aSection, const std::string& aKey, TRect aValue);
  virtual void WriteSectionValues(const std::string& aSection, const TStringList& aStrings);
  virtual void WriteString(const std::string& aSection, const std::string& aKey,
                           const std::string& aValue);
  virtual void WriteTime(const std::string& aSection, const std::string& aKey, TDateTime aValue);

  // Frees every line list and empties the section list; FHasChanged stays.
  void ClearSectionList();
  // Loads INI text: sections, lines, the load flags, duplicate removal.
  void ConverttoINI(const TStringList& DataFile);
  // Writes ReadAll's lines to FileName.
  void SaveToFile();
  // Index of aKey's first line in aSection, or -1. FoundStringList is the
  // section's line list (created when CreateNew), else nullptr.
  int FindItemIndex(const std::string& aSection, const std::string& aKey, bool CreateNew,
                    TStringList*& FoundStringList);
};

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

// A named text compiled into the program (resource type "MyStrings").
struct TNamedText {
  std::string_view Name;
  std::string_view Bytes;
};
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kResNotFound = "Resource %s not found";

class TBiggerINIFile : public TBigIniFile {
 public:
  // Loads the file f when it names one; SortSections puts the section list
  // into sorted mode (FSortedSections stays false).
  TBiggerINIFile(const std::string& f, bool SortSections);

  bool FSortedSections = false;
  bool FlagSortedNames = false;
  bool FlagBlankBefore = false;
  TStringList InputData;
  // The section WriteINI writes into; the readers set it directly.
  std::string Section;
  bool FNoBlanks = true;
  bool FIncludeStatements = true;

  bool SortedSections() const { return FSortedSections; }
  void SetSortedSections(bool Value);

  virtual void RenameKey(const std::string& aSection, const std::string& OldKey,
                         const std::string& NewKey);
  virtual void RenameSection(const std::string& OldSection, const std::string& NewSection);
  // Fills Buffer from the hex pairs of the value; returns the units filled.
  virtual int ReadBinaryData(const std::string& aSection, const std::string& aKey,
                             std::span<std::uint16_t> Buffer);
  virtual TColor ReadColor(const std::string& aSection, const std::string& aKey, TColor aDefault);
  // Applies the stored description to aFont element by element; throws
  // EListError at the first missing element.
  virtual TFont& ReadFont(const std::string& aSection, const std::string& aKey, TFont& aFont);
  virtual void WriteObject(const std::string& aSection, const std::string& aKey,
                           const std::string& aValue, TObject* aObject);
  virtual void WriteBinaryData(const std::string& aSection, const std::string& aKey,
                               std::span<const std::uint16_t> Buffer);
  virtual void WriteColor(const std::string& aSection, const std::string& aKey, TColor aValue);
  virtual void WriteFont(const std::string& aSection, const std::string& aKey,
                         const TFont& aFont);
  virtual void WriteNumberedList(const std::string& aSection, const TStringList& aStrings);

  // Writes name=value (the bare name for an empty value) into Section;
  // an empty name writes nothing.
  void WriteINI(const std::string& name, const std::string& value);
  // Appends the store to NewSL with the line filters.
  void CopytoStrings(TStringList& NewSL);
  // Writes the store to FileName when it has changed.
  void FlushFile();
  // Loads the compiled-in text ResName; throws EResNotFound when missing.
  void LoadFromResource(const std::string& ResName);
  void ReadNumberedList(const std::string& aSection, TStringList& aStrings,
                        const std::string& Deflt);

 private:
  bool ShouldWriteLine(const std::string& line) const;
  void DeleteNumberedKeys(const std::string& aSection, int n);
};

// The compiled-in texts LoadFromResource can find.
std::span<const TNamedText> MyStringsResources();

}  // namespace bridge
