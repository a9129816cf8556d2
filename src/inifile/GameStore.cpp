// TBiggerINIFile: the game store's writing, numbered lists, colors, fonts and binary values.
#include "inifile/GameStore.h"

#include <algorithm>
#include <set>
#include <vector>

#include "inifile/CommaSeparatedInfo.h"
#include "platform/CaseFold.h"
#include "platform/MessageFormat.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

namespace bridge {

// The base constructor has already loaded the file, leaving the section list unsorted; sorting is
// switched on only afterwards, and SetSorted(true) rebuilds the name index.
TBiggerINIFile::TBiggerINIFile(const std::string& f, bool SortSections) : TBigIniFile(f) {
  FSectionList.SetSorted(SortSections);
  FFlagClearOnReadSectionValues = true;
}

void TBiggerINIFile::SetSortedSections(bool Value) {
  FSortedSections = Value;
  FSectionList.SetSorted(Value);
}

void TBiggerINIFile::WriteINI(std::string_view name, std::string_view value,
                              KeyPresence presence) {
  // The empty-name check matters here: WriteKeyLine treats an empty key as a request to erase the
  // whole section.
  if (!name.empty()) WriteKeyLine(Section, name, value, presence);
}

void TBiggerINIFile::WriteObject(const std::string& aSection, const std::string& aKey,
                                 const std::string& aValue, TObject* aObject) {
  if (aKey.empty()) return;
  const std::string line = aKey + "=" + aValue;
  TStringList* lines = nullptr;
  const int i = FindItemIndex(aSection, aKey, true, lines);
  if (i < 0) {
    lines->AddObject(line, aObject);
  } else {
    lines->SetString(i, line);
    lines->SetObject(i, aObject);
  }
  // The store is marked changed even when the text and object were already the same, unlike
  // PutLine's equality check.
  FHasChanged = true;
}

// Worked case: a bare key written by WriteINI with an empty value, such as "Dealer", has no "="
// and is dropped when FIncludeStatements is false; a line of one blank is dropped while FNoBlanks
// holds.
bool TBiggerINIFile::ShouldWriteLine(const std::string& line) const {
  if (FNoBlanks && (line.empty() || line == " ")) return false;
  if (!FIncludeStatements && line.find('=') == std::string::npos) return false;
  return true;
}

void TBiggerINIFile::CopytoStrings(TStringList& NewSL) {
  for (int s = 0; s < FSectionList.Count(); ++s) {
    TStringList& lines = *FSectionList.GetSectionItems(s);
    if (lines.Empty()) continue;
    // The lines stay sorted afterwards: later writes to such a section insert
    // at the sorted place and may not replace a line in place.
    if (FlagSortedNames) lines.SetSorted(true);
    // The " " separator goes straight into NewSL, so FNoBlanks never filters it; every written
    // section except the one at index 0 gets one.
    if (FlagBlankBefore && s != 0) NewSL.Add(" ");
    NewSL.Add("[" + FSectionList.Strings(s) + "]");
    for (const auto& entry : lines)
      if (ShouldWriteLine(entry.text)) NewSL.Add(entry.text);
  }
}

void TBiggerINIFile::FlushFile() {
  // Nothing is written while the store is unchanged; with no FileName the changes are marked as
  // handled without writing.
  if (!FHasChanged) return;
  if (FileName.empty()) {
    FHasChanged = false;
    return;
  }
  std::vector<std::string> out;
  for (int s = 0; s < FSectionList.Count(); ++s) {
    TStringList& lines = *FSectionList.GetSectionItems(s);
    if (lines.Empty()) continue;
    if (FlagSortedNames) lines.SetSorted(true);
    out.push_back("[" + FSectionList.Strings(s) + "]");
    for (const auto& entry : lines)
      if (ShouldWriteLine(entry.text)) out.push_back(entry.text);
    out.emplace_back();
    // Unlike CopytoStrings, each list leaves sorted mode after being written, so later writes may
    // again replace lines in place.
    lines.SetSorted(false);
  }
  // The whole text is encoded in memory and written in one piece through a
  // temporary file, so FTextBufferSize has nothing left to tune.
  WriteTextFileLines(FileName, out);
  // Cleared only after the write returns, so a write that throws leaves the store marked as
  // changed.
  FHasChanged = false;
}

void TBiggerINIFile::LoadFromResource(const std::string& ResName) {
  for (const TNamedText& r : MyStringsResources()) {
    if (r.Name != ResName) continue;
    InputData.Clear();
    for (auto& line : SplitLines(DecodeText(r.Bytes))) InputData.Add(line);
    // The store is not cleared first: the resource's sections join those already held, and
    // ConverttoINI's duplicate removal then settles same-named sections. InputData keeps the
    // loaded lines afterwards.
    ConverttoINI(InputData);
    return;
  }
  throw EResNotFound(FormatMessage(kResNotFound, {ResName}));
}

void TBiggerINIFile::ReadNumberedList(const std::string& aSection, TStringList& aStrings,
                                      const std::string& Deflt) {
  // Appends without clearing aStrings. With Count=3 and no key "2", the result is the values of
  // "1", Deflt and "3"; a Count of 0 or below adds nothing.
  const int n = ReadInteger(aSection, "Count", 0);
  for (int i = 1; i <= n; ++i) aStrings.Add(ReadString(aSection, IntToStr(i), Deflt));
}

// Removes the first line of each key "1" to "n". The count comes from the
// file, so one pass over the section's lines does the work rather than a
// lookup per number: a damaged "Count=2000000000" must not take hours.
void TBiggerINIFile::DeleteNumberedKeys(const std::string& aSection, int n) {
  TStringList* lines = nullptr;
  // FindItemIndex is used only for the section's list; CreateNew is false, so a missing section is
  // not made.
  FindItemIndex(aSection, "Count", false, lines);
  if (!lines || n < 1) return;
  std::set<int> seen;
  std::vector<int> doomed;
  for (int i = 0; i < lines->Count(); ++i) {
    const std::string key = lines->Names(i);
    int v = 0;
    // Only the canonical decimal spelling counts ("01" fails the IntToStr check), and seen lets
    // one line per number go: with n=3 and keys "2", "2", "7", only the first "2" is removed.
    if (TryReadInt(key, v) && v >= 1 && v <= n && IntToStr(v) == key && seen.insert(v).second)
      doomed.push_back(i);
  }
  // Deleting from the highest index down keeps the collected indices valid.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) lines->Delete(*it);
  if (!doomed.empty()) FHasChanged = true;
}

void TBiggerINIFile::WriteNumberedList(const std::string& aSection, const TStringList& aStrings) {
  TStringList old;
  const int s = FSectionList.IndexOf(aSection);
  if (s >= 0) old.AddStrings(*FSectionList.GetSectionItems(s));
  const int n = ReadInteger(aSection, "Count", 0);
  WriteInteger(aSection, "Count", aStrings.Count());
  const bool changed = FHasChanged;
  DeleteNumberedKeys(aSection, n);
  for (int i = 0; i < aStrings.Count(); ++i)
    WriteString(aSection, IntToStr(i + 1), aStrings.Strings(i));
  // An earlier change keeps the flag set; otherwise the section is compared with its snapshot.
  // Count=2, 1=a, 2=b rewritten with a, b loses 1 and 2, gets them back at the end, matches, and
  // the flag ends false.
  if (changed) return;
  TStringList now;
  const int t = FSectionList.IndexOf(aSection);
  if (t >= 0) now.AddStrings(*FSectionList.GetSectionItems(t));
  FHasChanged = !SameLines(now, old);
}

TColor TBiggerINIFile::ReadColor(const std::string& aSection, const std::string& aKey,
                                 TColor aDefault) {
  return StringToColor(ReadString(aSection, aKey, ColorToString(aDefault)));
}

void TBiggerINIFile::WriteColor(const std::string& aSection, const std::string& aKey,
                                TColor aValue) {
  WriteString(aSection, aKey, ColorToString(aValue));
}

TFont& TBiggerINIFile::ReadFont(const std::string& aSection, const std::string& aKey,
                                TFont& aFont) {
  TCSIFont csi;
  csi.SetValue(ReadString(aSection, aKey, ""));
  // Fields are assigned in order, so an element that throws leaves the earlier fields of aFont
  // already changed.
  aFont.Name = csi.FontName();
  aFont.Size = csi.FontSize();
  aFont.Style = csi.FontStyle();
  aFont.Color = csi.FontColor();
  aFont.Charset = csi.FontCharset();
  aFont.Pitch = csi.FontPitch();
  return aFont;
}

void TBiggerINIFile::WriteFont(const std::string& aSection, const std::string& aKey,
                               const TFont& aFont) {
  TCSIFont csi;
  csi.SetFontName(aFont.Name);
  csi.SetFontSize(aFont.Size);
  csi.SetFontStyle(aFont.Style);
  csi.SetFontColor(aFont.Color);
  csi.SetFontCharset(aFont.Charset);
  csi.SetFontPitch(aFont.Pitch);
  WriteString(aSection, aKey, csi.GetValue());
}

void TBiggerINIFile::RenameSection(const std::string& OldSection, const std::string& NewSection) {
  // The comparison is exact: a change of letter case only still renames, since IndexOf finds the
  // section by its folded name.
  if (OldSection == NewSection) return;
  const int s = FSectionList.IndexOf(OldSection);
  if (s >= 0) FSectionList.Rename(s, NewSection);
}

void TBiggerINIFile::RenameKey(const std::string& aSection, const std::string& OldKey,
                               const std::string& NewKey) {
  if (OldKey == NewKey) return;
  TStringList* lines = nullptr;
  if (FindItemIndex(aSection, OldKey, false, lines) < 0) return;
  const std::string v = ReadString(aSection, OldKey, "");
  // Writing NewKey before the delete means an existing NewKey line takes the old value, and the
  // old line is removed afterwards.
  WriteString(aSection, NewKey, v);
  // A change of letter case only: the write above replaced the old line
  // itself, and deleting "the old key" now would remove the renamed line.
  if (!SameText(OldKey, NewKey)) DeleteKey(aSection, OldKey);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char f = FoldChar(c);
  return f >= 'a' && f <= 'f' ? f - 'a' + 10 : -1;
}

}  // namespace

int TBiggerINIFile::ReadBinaryData(const std::string& aSection, const std::string& aKey,
                                   std::span<std::uint16_t> Buffer) {
  const std::string value = ReadWideString(aSection, aKey, "");
  // Two characters make one unit and a trailing odd character is ignored: "4A1" into a buffer of 4
  // gives Buffer[0]=0x4A and returns 1. A missing key reads as empty and returns 0.
  const size_t n = std::min(value.size() / 2, Buffer.size());
  for (size_t i = 0; i < n; ++i) {
    const int hi = HexDigit(value[2 * i]), lo = HexDigit(value[2 * i + 1]);
    Buffer[i] = hi < 0 || lo < 0 ? 0 : static_cast<std::uint16_t>(hi * 16 + lo);
  }
  return static_cast<int>(n);
}

void TBiggerINIFile::WriteBinaryData(const std::string& aSection, const std::string& aKey,
                                     std::span<const std::uint16_t> Buffer) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string value;
  value.reserve(Buffer.size() * 2);
  for (const std::uint16_t unit : Buffer) {
    // Each unit becomes two digits, bits 4 to 7 then 0 to 3, in upper case; HexDigit reads either
    // case back.
    value += kHex[(unit >> 4) & 0xF];
    value += kHex[unit & 0xF];
  }
  WriteWideString(aSection, aKey, value);
}

}  // namespace bridge
