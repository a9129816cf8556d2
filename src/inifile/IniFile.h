// TBigIniFile: the sectioned key=value store, its sections, keys and typed values.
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

#include <string>
#include <string_view>

#include "inifile/SectionList.h"
#include "inifile/TypedValues.h"
#include "platform/StringList.h"

namespace bridge {

// What a writer knows of a key before writing it: Absent spares the search of
// the section's lines (see TBiggerINIFile::WriteINI).
enum class KeyPresence : unsigned char { Unknown, Absent };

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

  // Operations on sections and keys (typed readers and writers are in
  // TypedValues.cpp). None is virtual: nothing derived from the store
  // changes what they do.
  void AppendFromFile(const std::string& aName);
  void Clear();
  void DeleteKey(const std::string& aSection, const std::string& aKey);
  void EraseSection(const std::string& aSection);
  bool HasSection(const std::string& aSection);
  std::string ReadWideString(const std::string& aSection, const std::string& aKey,
                                     const std::string& aDefault);
  void ReadAll(TStringList& aStrings);
  bool ReadBool(const std::string& aSection, const std::string& aKey, bool aDefault);
  TDateTime ReadDate(const std::string& aSection, const std::string& aKey,
                             TDateTime aDefault);
  TDateTime ReadDateTime(const std::string& aSection, const std::string& aKey,
                                 TDateTime aDefault);
  double ReadFloat(const std::string& aSection, const std::string& aKey, double aDefault);
  int ReadInteger(const std::string& aSection, const std::string& aKey, int aDefault);
  TRect ReadRect(const std::string& aSection, const std::string& aKey, TRect aDefault);
  void ReadSection(const std::string& aSection, TStringList& aStrings);
  void ReadSections(TStringList& aStrings);
  void ReadSectionValues(const std::string& aSection, TStringList& aStrings);
  // The line list ReadSectionValues copies, found as it finds it (the
  // section list's remembered index moves alike), for a reader that needs
  // no copy; nullptr when the section is missing.
  const TStringList* SectionLines(const std::string& aSection);
  std::string ReadString(const std::string& aSection, const std::string& aKey,
                                 const std::string& aDefault);
  TDateTime ReadTime(const std::string& aSection, const std::string& aKey,
                             TDateTime aDefault);
  bool SectionExists(const std::string& aSection);
  void SetFileName(const std::string& aName);
  bool ValueExists(const std::string& aSection, const std::string& aValue);
  void WriteWideString(const std::string& aSection, const std::string& aKey,
                               const std::string& aValue);
  void WriteBool(const std::string& aSection, const std::string& aKey, bool aValue);
  void WriteDate(const std::string& aSection, const std::string& aKey, TDateTime aValue);
  void WriteDateTime(const std::string& aSection, const std::string& aKey,
                             TDateTime aValue);
  void WriteFloat(const std::string& aSection, const std::string& aKey, double aValue);
  void WriteInteger(const std::string& aSection, const std::string& aKey, int aValue);
  void WriteRect(const std::string& aSection, const std::string& aKey, TRect aValue);
  void WriteSectionValues(const std::string& aSection, const TStringList& aStrings);
  void WriteString(const std::string& aSection, const std::string& aKey,
                           const std::string& aValue);
  void WriteTime(const std::string& aSection, const std::string& aKey, TDateTime aValue);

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

 protected:
  // WriteString; with Absent the caller vouches that no line of the section
  // has aKey as its name, and the line is appended without a search.
  void WriteKeyLine(const std::string& aSection, std::string_view aKey, std::string_view aValue,
                    KeyPresence presence);
  // The line list of aSection, made at the end when missing, found as
  // WriteKeyLine finds it (FPrevSectionIndex moves alike).
  TStringList& SectionForWriting(const std::string& aSection) { return *FindSection(aSection, true); }
  // WriteKeyLine's write of a non-empty key into lines, a section's list
  // that SectionForWriting gave.
  void PutKeyLine(TStringList& lines, std::string_view aKey, std::string_view aValue, KeyPresence presence);

 private:
  // The line list of aSection (made at the end when CreateNew), else nullptr;
  // moves FPrevSectionIndex as FindItemIndex does.
  TStringList* FindSection(const std::string& aSection, bool CreateNew);
};

}  // namespace bridge
