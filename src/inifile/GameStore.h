// TBiggerINIFile: the store that holds every game of a file, with the
// readers' target section, numbered lists, colors, fonts and binary values.
//
// Contract: as for TBigIniFile (inifile/IniFile.h); LoadFromResource throws
// EResNotFound (inifile/Resources.h) for a name that is not compiled in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "inifile/IniFile.h"
#include "inifile/Resources.h"
#include "inifile/TypedValues.h"
#include "platform/StringList.h"

namespace bridge {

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

  void RenameKey(const std::string& aSection, const std::string& OldKey,
                         const std::string& NewKey);
  void RenameSection(const std::string& OldSection, const std::string& NewSection);
  // Fills Buffer from the hex pairs of the value; returns the units filled.
  int ReadBinaryData(const std::string& aSection, const std::string& aKey,
                             std::span<std::uint16_t> Buffer);
  TColor ReadColor(const std::string& aSection, const std::string& aKey, TColor aDefault);
  // Applies the stored description to aFont element by element; throws
  // EListError at the first missing element.
  TFont& ReadFont(const std::string& aSection, const std::string& aKey, TFont& aFont);
  void WriteObject(const std::string& aSection, const std::string& aKey,
                           const std::string& aValue, TObject* aObject);
  void WriteBinaryData(const std::string& aSection, const std::string& aKey,
                               std::span<const std::uint16_t> Buffer);
  void WriteColor(const std::string& aSection, const std::string& aKey, TColor aValue);
  void WriteFont(const std::string& aSection, const std::string& aKey,
                         const TFont& aFont);
  void WriteNumberedList(const std::string& aSection, const TStringList& aStrings);

  // Writes name=value (the bare name for an empty value) into Section;
  // an empty name writes nothing. A reader that made Section and wrote every
  // line of it passes Absent for a name it has not written (no name holding
  // "="): the line is appended without a search of the section.
  void WriteINI(std::string_view name, std::string_view value,
                KeyPresence presence = KeyPresence::Unknown);
  // The line list WriteINI writes into now, found as WriteINI finds it;
  // valid until that section is erased or the store cleared. A reader that
  // writes a run of lines into one section holds it, and writes through the
  // WriteINI below: the search for the section was a sixth of each write.
  TStringList& WritableSectionLines() { return SectionForWriting(Section); }
  // WriteINI into lines, which WritableSectionLines gave for the present Section.
  void WriteINI(TStringList& lines, std::string_view name, std::string_view value, KeyPresence presence) {
    if (!name.empty()) PutKeyLine(lines, name, value, presence);
  }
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

}  // namespace bridge
