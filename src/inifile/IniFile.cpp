// TBigIniFile: loading, saving and the key and section operations of the store.
#include "inifile/IniFile.h"

#include <filesystem>
#include <system_error>

#include "platform/Trim.h"

namespace bridge {

namespace {

// Folder of the running program, with its trailing separator; where a store
// named without a folder lives.
std::string FindProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, a dummy leaf under the current directory makes parent_path give
  // that directory itself; if that fails too, the folder ends up as "/".
  if (ec) exe = std::filesystem::current_path(ec) / "x";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Every game store begins without a name, and a conversion makes one per
// file: a stat and a readlink each. The program does not move while it runs;
// the static is made once, whichever thread comes first.
const std::string& ProgramFolder() {
  static const std::string folder = FindProgramFolder();
  return folder;
}

bool IsHeaderLine(const std::string& line) {
  // There is no trimming: " [A]" and "[A] " are not headers, while "[]" is one, with an empty
  // section name.
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Hand-edited INI files put blanks round the "=" ("key = value").
void StripBlanksAroundEquals(std::string& line) {
  size_t eq = line.find('=');
  // Only blanks at the first "=" go: "key \t= value" becomes "key=value". When the "=" ends up at
  // position 0, as in " = x", the blanks after it stay.
  while (eq != std::string::npos && eq >= 1 && IsBlankOrTab(line[eq - 1])) {
    line.erase(eq - 1, 1);
    --eq;
  }
  if (eq == std::string::npos || eq == 0) return;
  while (eq + 1 < line.size() && IsBlankOrTab(line[eq + 1])) line.erase(eq + 1, 1);
}

// ... and quote their values (key="value" or key='value').
void StripValueQuotes(std::string& line) {
  const size_t eq = line.find('=');
  // At least two characters must follow "=", so a lone quote is not taken as both its opening and
  // its closing: key="v" becomes key=v, while key=" stays.
  if (eq == std::string::npos || eq == 0 || line.size() - eq - 1 < 2) return;
  const char q = line[eq + 1];
  if ((q != '"' && q != '\'') || line.back() != q) return;
  line.pop_back();
  line.erase(eq + 1, 1);
}

}  // namespace

TBigIniFile::TBigIniFile(const std::string& aFileName) {
  Clear();
  SetFileName(aFileName);
  // An empty ShortFileName, from an empty name or one ending in "/", loads nothing.
  if (!ShortFileName.empty()) AppendFromFile(FileName);
  // Cleared after loading, so duplicate removal during the load does not count as a change.
  FHasChanged = false;
}

void TBigIniFile::ClearSectionList() {
  FSectionList.Clear();
  FSectionList.FPrevIndex = 0;
  FPrevSectionIndex = 0;
}

void TBigIniFile::Clear() { ClearSectionList(); }

void TBigIniFile::SetFileName(const std::string& aName) {
  const size_t slash = aName.rfind('/');
  ShortFileName = slash == std::string::npos ? aName : aName.substr(slash + 1);
  // A bare name such as "a.ini" lives in the program folder; a name with any "/" is used as given.
  if (slash == std::string::npos)
    FileName = ProgramFolder() + ShortFileName;
  else
    FileName = aName;
}

void TBigIniFile::AppendFromFile(const std::string& aName) {
  std::error_code ec;
  // A missing or non-regular file adds nothing and raises nothing; a loaded file joins the
  // sections already held.
  if (!std::filesystem::is_regular_file(aName, ec)) return;
  TStringList lines;
  lines.LoadFromFile(aName);
  ConverttoINI(lines);
}

void TBigIniFile::SaveToFile() {
  TStringList lines;
  // ReadAll applies none of the derived store's line filters, and FHasChanged is left as it was.
  ReadAll(lines);
  lines.SaveToFile(FileName);
}

void TBigIniFile::ConverttoINI(const TStringList& DataFile) {
  FPrevSectionIndex = 0;
  // Unsorted mode makes AddSection append, so sections keep the order of the text being loaded.
  FSectionList.SetSorted(false);
  // Lines before the first header have no section and are dropped.
  TStringList* current = nullptr;
  for (const auto& entry : DataFile) {
    std::string line = entry.text;
    if (FFlagDropCommentLines && !line.empty() && line.front() == ';') continue;
    if (line.empty()) continue;
    if (IsHeaderLine(line)) {
      // A repeated header makes a second section; the duplicates are settled once at the end.
      const int at = FSectionList.AddSection(line.substr(1, line.size() - 2));
      current = FSectionList.GetSectionItems(at);
      continue;
    }
    if (FFlagDropWhiteSpace) StripBlanksAroundEquals(line);
    if (FFlagDropApostrophes) StripValueQuotes(line);
    if (FFlagTrimRight) line.resize(TrimControlsRight(line).size());
    if (FFlagFilterOutInvalid && line.find('=') == std::string::npos) continue;
    if (current) current->Add(line);
  }
  // Same-named sections are reduced to one each, with FEraseSectionCallback choosing which list
  // survives each pair.
  if (FSectionList.EraseDuplicates(FEraseSectionCallback)) FHasChanged = true;
}

TStringList* TBigIniFile::FindSection(const std::string& aSection, bool CreateNew) {
  const int count = FSectionList.Count();
  // A remembered index outside the list falls back to 0.
  if (FPrevSectionIndex < 0 || FPrevSectionIndex >= count) FPrevSectionIndex = 0;
  const int start = FPrevSectionIndex;
  const int found = FSectionList.FindFrom(aSection, start);
  if (found >= 0) {
    FPrevSectionIndex = found;
    return FSectionList.GetSectionItems(found);
  }
  // A plain circular scan that misses stops on the entry before its start.
  if (count > 0) FPrevSectionIndex = start == 0 ? count - 1 : start - 1;
  if (!CreateNew) return nullptr;
  // The new section becomes the remembered one; in sorted mode its place need not be the end.
  FPrevSectionIndex = FSectionList.AddSection(aSection);
  return FSectionList.GetSectionItems(FPrevSectionIndex);
}

int TBigIniFile::FindItemIndex(const std::string& aSection, const std::string& aKey,
                               bool CreateNew, TStringList*& FoundStringList) {
  FoundStringList = FindSection(aSection, CreateNew);
  return FoundStringList ? FoundStringList->IndexOfName(aKey) : -1;
}

std::string TBigIniFile::ReadString(const std::string& aSection, const std::string& aKey,
                                    const std::string& aDefault) {
  TStringList* lines = nullptr;
  const int i = FindItemIndex(aSection, aKey, false, lines);
  if (i < 0) return aDefault;
  // The key matched with folded case has the same length as aKey, so the value starts after that
  // many characters and the "=": "Dealer=N" read as "dealer" gives "N".
  return lines->Strings(i).substr(aKey.size() + 1);
}

// The raw-data reader sees the stored text itself.
std::string TBigIniFile::ReadWideString(const std::string& aSection, const std::string& aKey,
                                        const std::string& aDefault) {
  return ReadString(aSection, aKey, aDefault);
}

namespace {

// "key=value" in a string of exactly its length: the store keeps it as it is,
// and a concatenation would leave it up to twice the room.
std::string KeyValueLine(std::string_view key, std::string_view value) {
  std::string line(key.size() + 1 + value.size(), '=');
  key.copy(line.data(), key.size());
  value.copy(line.data() + key.size() + 1, value.size());
  return line;
}

// Appends line, or replaces the key's line when it differs; true on a change.
bool PutLine(TStringList& lines, int index, std::string line) {
  if (index < 0) {
    lines.AddMoved(std::move(line));
    return true;
  }
  // Rewriting an identical line reports no change, so FHasChanged is not raised needlessly.
  if (lines.Strings(index) == line) return false;
  lines.SetString(index, line);
  return true;
}

}  // namespace

void TBigIniFile::WriteString(const std::string& aSection, const std::string& aKey,
                              const std::string& aValue) {
  WriteKeyLine(aSection, aKey, aValue, KeyPresence::Unknown);
}

void TBigIniFile::WriteKeyLine(const std::string& aSection, std::string_view aKey,
                               std::string_view aValue, KeyPresence presence) {
  if (aKey.empty()) {
    // An empty key erases the whole section, so WriteString(sec, "", v) deletes sec.
    EraseSection(aSection);
    return;
  }
  PutKeyLine(SectionForWriting(aSection), aKey, aValue, presence);
}

// An empty value leaves the bare key. A new line is built where it is
// stored: the readers append nearly every line a store holds.
void TBigIniFile::PutKeyLine(TStringList& lines, std::string_view aKey, std::string_view aValue,
                             KeyPresence presence) {
  const int i = presence == KeyPresence::Absent ? -1 : lines.IndexOfName(aKey);
  // An empty value stores the bare key with no "=", e.g. "Dealer" rather than "Dealer=".
  if (i < 0)
    lines.AddJoined(aKey, aValue.empty() ? std::string_view() : "=", aValue);
  else if (!PutLine(lines, i, aValue.empty() ? std::string(aKey) : KeyValueLine(aKey, aValue)))
    return;
  // This is reached only on an append or on a line that actually differed.
  FHasChanged = true;
}

void TBigIniFile::WriteWideString(const std::string& aSection, const std::string& aKey,
                                  const std::string& aValue) {
  TStringList* lines = nullptr;
  // Unlike WriteKeyLine, an empty value still writes "key=" and an empty key does not erase the
  // section; CreateNew makes the section, so lines is set.
  const int i = FindItemIndex(aSection, aKey, true, lines);
  if (PutLine(*lines, i, KeyValueLine(aKey, aValue))) FHasChanged = true;
}

void TBigIniFile::DeleteKey(const std::string& aSection, const std::string& aKey) {
  TStringList* lines = nullptr;
  const int i = FindItemIndex(aSection, aKey, false, lines);
  if (i < 0) return;
  lines->Delete(i);
  FHasChanged = true;
}

void TBigIniFile::ReadSection(const std::string& aSection, TStringList& aStrings) {
  const int s = FSectionList.IndexOf(aSection);
  if (s < 0) return;
  for (const auto& entry : *FSectionList.GetSectionItems(s)) {
    const size_t eq = entry.text.find('=');
    // Lines without "=" or starting with it have no key; comment lines are skipped only when
    // FFlagDropCommentLines is set. aStrings is appended to, not cleared.
    if (eq == std::string::npos || eq == 0) continue;
    if (FFlagDropCommentLines && entry.text.front() == ';') continue;
    aStrings.Add(entry.text.substr(0, eq));
  }
}

void TBigIniFile::ReadSections(TStringList& aStrings) { aStrings.Assign(FSectionList.AsStrings()); }

void TBigIniFile::ReadSectionValues(const std::string& aSection, TStringList& aStrings) {
  if (FFlagClearOnReadSectionValues) aStrings.Clear();
  if (const TStringList* lines = SectionLines(aSection)) aStrings.AddStrings(*lines);
}

const TStringList* TBigIniFile::SectionLines(const std::string& aSection) {
  const int s = FSectionList.IndexOf(aSection);
  return s >= 0 ? FSectionList.GetSectionItems(s) : nullptr;
}

void TBigIniFile::ReadAll(TStringList& aStrings) {
  for (int s = 0; s < FSectionList.Count(); ++s) {
    const TStringList& lines = *FSectionList.GetSectionItems(s);
    if (lines.Empty()) continue;
    aStrings.Add("[" + FSectionList.Strings(s) + "]");
    for (const auto& entry : lines) aStrings.Add(entry.text);
    aStrings.Add("");
  }
}

void TBigIniFile::EraseSection(const std::string& aSection) {
  const int s = FSectionList.IndexOf(aSection);
  if (s < 0) return;
  FSectionList.Delete(s);
  FSectionList.FPrevIndex = 0;
  FHasChanged = true;
  // FPrevIndex is reset because positions after s shifted; FPrevSectionIndex is a hint and only
  // needs to stay in range.
  if (FPrevSectionIndex >= FSectionList.Count()) FPrevSectionIndex = 0;
}

void TBigIniFile::WriteSectionValues(const std::string& aSection, const TStringList& aStrings) {
  const int s = FSectionList.IndexOf(aSection);
  if (s < 0) {
    // A missing section is created at once, even for an empty aStrings, and counts as a change.
    TStringList& lines = *FSectionList.GetSectionItems(FSectionList.AddSection(aSection));
    lines.AddStrings(aStrings);
    FHasChanged = true;
    return;
  }
  TStringList& lines = *FSectionList.GetSectionItems(s);
  if (lines.Count() != aStrings.Count()) {
    const TStringList copy = aStrings;  // aStrings may be this very list
    lines.Clear();
    lines.AddStrings(copy);
    FHasChanged = true;
    return;
  }
  for (int i = 0; i < lines.Count(); ++i)
    if (PutLine(lines, i, aStrings.Strings(i))) FHasChanged = true;
}

bool TBigIniFile::HasSection(const std::string& aSection) {
  return FSectionList.IndexOf(aSection) >= 0;
}

bool TBigIniFile::SectionExists(const std::string& aSection) { return HasSection(aSection); }

bool TBigIniFile::ValueExists(const std::string& aSection, const std::string& aValue) {
  TStringList keys;
  ReadSection(aSection, keys);
  // aValue is looked for among the key names ReadSection gives, so keyless lines never match.
  return keys.IndexOf(aValue) >= 0;
}

}  // namespace bridge
