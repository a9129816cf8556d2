// WritePBNFile and the tag steps of its writer. The multi-line
// sections (auction, play, notes, result table) are in PBNWriterSections.cpp.

#include "output/PBNWriter.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/TextFile.h"

namespace bridge {

namespace {

// Where name's lines start in a list sorted by whole line: all lines whose
// name is name (in any letter case) begin with name + "=" and so stand
// together, the one a name lookup finds first at their head. -1 when none.
int FirstLineOfName(const TStringList& sorted, std::string_view name) {
  if (name.find('=') != std::string_view::npos) return sorted.IndexOfName(name);
  const std::string key = std::string(name) + "=";
  int index = 0;
  sorted.Find(key, index);
  if (index >= sorted.Count()) return -1;
  const std::string& text = sorted.Strings(index);
  if (text.size() < key.size()) return -1;
  return sorted.CompareStrings(std::string_view(text).substr(0, key.size()), key) == 0 ? index
                                                                                      : -1;
}

std::string ValueOfSorted(const TStringList& sorted, std::string_view name) {
  const int index = FirstLineOfName(sorted, name);
  return index < 0 ? std::string() : sorted.ValueFromIndex(index);
}

bool HasCommentKeys(const TStringList& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const TStringList::Entry& e) { return !e.text.empty() && e.text[0] == '_'; });
}

bool IsPerGameTag(std::string_view name) {
  return std::any_of(PerGameTags.begin(), PerGameTags.end(),
                     [name](std::string_view t) { return SameText(t, name); });
}

// Name and value of a line; a line without "=" has neither.
std::pair<std::string_view, std::string_view> SplitLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return {line.substr(0, eq), line.substr(eq + 1)};
}

// The value that a name lookup in lines gives (empty when absent), without
// copying: this runs for every shared tag of every section.
std::string_view FirstValueOf(const TStringList& lines, std::string_view name) {
  const int index = lines.IndexOfName(name);
  if (index < 0) return {};
  return std::string_view(lines.Strings(index)).substr(name.size() + 1);
}

// Drops from common every line whose value differs from the section's.
void KeepSharedWith(TStringList& common, const TStringList& section) {
  for (int i = common.Count() - 1; i >= 0; --i) {
    const auto [name, value] = SplitLine(common.Strings(i));
    if (FirstValueOf(section, name) != value) common.Delete(i);
  }
}

}  // namespace

// ---- The file -----------------------------------------------------------------

void WritePBNFile(TBridgeINI& game, const std::filesystem::path& F, int What) {
  WriteFileAtomically(F, RenderPBNFile(game, What));
}

std::string RenderPBNFile(TBridgeINI& game, int What, std::size_t expectedSize) {
  std::string bytes;
  bytes.reserve(expectedSize);
  RenderPBNFile(game, What, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void RenderPBNFile(TBridgeINI& game, int What, const std::function<void(std::string_view)>& take) {
  constexpr std::size_t kPieceBytes = 1 << 20;
  const std::string remembered = game.Section;
  TPBNWriter writer(game);
  std::string bytes;
  bytes.reserve(kPieceBytes + kPieceBytes / 4);
  const auto handOn = [&](std::size_t keep, std::size_t atLeast) {
    writer.HandOnLines(bytes, keep);
    if (bytes.size() < atLeast || bytes.empty()) return;
    take(bytes);
    bytes.clear();
  };
  writer.OutLines.push_back(std::string(kKVLHeader) + game.BBOPlayer);
  if (What == 0) {
    writer.WriteGame();
  } else {
    writer.FindCommonTags();
    for (int i = 0; i < game.trProcessOrder.Count(); ++i) {
      const std::string name = game.trProcessOrder.Strings(i);
      game.ReadGame(name, true);
      const int handNo = game.HandNo;
      const std::string& marks = game.trExcludedHand;
      const bool included = handNo >= 0 && static_cast<std::size_t>(handNo) < marks.size() &&
                            marks[static_cast<std::size_t>(handNo)] == ExcludeMarks[1];
      if (What == 2 || included) writer.WriteGame();
      handOn(1, kPieceBytes);
    }
  }
  handOn(0, 0);
  // Re-reading a section that does not exist would let the parser's score
  // write create it, and the phantom section would then take part in a later
  // call's shared tags; with no current game there is nothing to restore.
  if (!remembered.empty() && game.HasSection(remembered)) game.ReadGame(remembered, true);
}

// ---- Shared tags --------------------------------------------------------------

void TPBNWriter::FindCommonTags() {
  const TSectionList& sections = game_.SectionNames();
  if (sections.Count() < 2) return;
  CommonTags.Clear();
  CommonTags.SetSorted(true);
  CommonTags.AddStrings(*sections.GetSectionItems(0));
  for (std::size_t i = 0; i < MandatoryTags.size(); ++i) {
    if (CommonTags.IndexOfName(MandatoryTags[i]) < 0) CommonTags.Add(std::string(MandatoryTags[i]) + "=");
  }
  for (int i = CommonTags.Count() - 1; i >= 0; --i) {
    if (IsPerGameTag(CommonTags.Names(i))) CommonTags.Delete(i);
  }
  // The sections' own line lists are compared in place: copying each into
  // DealList first, as a scratch list, would cost a copy per game.
  for (int s = 1; s < sections.Count() && !CommonTags.Empty(); ++s) {
    KeepSharedWith(CommonTags, *sections.GetSectionItems(s));
  }
}

// ---- One game -----------------------------------------------------------------

void TPBNWriter::WriteGame() {
  TStringList& deal = game_.DealList;
  FirstGame = linesHandedOn_ + OutLines.size() == 1;
  deal.Sort();
  hasComments_ = HasCommentKeys(deal);
  WriteComments("Header");
  for (std::size_t i = 0; i < MandatoryTags.size(); ++i) {
    WriteMandatoryTag(MandatoryTags[i], MandatoryDefaults[i]);
  }
  // Sorted, the lines of a name stand together (FirstLineOfName), and the
  // value a lookup of the name gives is the first one's: the walk keeps
  // where the current name began instead of searching for it per line.
  int first = 0;
  std::string firstName;
  for (int i = 0; i < deal.Count(); ++i) {
    const std::string name = deal.Names(i);
    if (i == 0 || deal.CompareStrings(name, firstName) != 0) {
      first = i;
      firstName = name;
    }
    if (name.empty() || name[0] == '_' || name == "NAGs" || IsMandatoryTag(name)) continue;
    const std::string value = deal.ValueFromIndex(first);
    if (!value.empty()) WriteOtherTag(name, value);
  }
  OutLines.emplace_back();
}

void TPBNWriter::HandOnLines(std::string& bytes, std::size_t keep) {
  if (OutLines.size() <= keep) return;
  const auto end = OutLines.end() - static_cast<std::ptrdiff_t>(keep);
  for (auto line = OutLines.begin(); line != end; ++line) AppendEncodedLine(bytes, *line);
  linesHandedOn_ += static_cast<std::size_t>(end - OutLines.begin());
  OutLines.erase(OutLines.begin(), end);
}

bool TPBNWriter::IsMandatoryTag(std::string_view name) {
  return std::find(MandatoryTags.begin(), MandatoryTags.end(), name) != MandatoryTags.end();
}

void TPBNWriter::WriteMandatoryTag(std::string_view tag, std::string_view deflt) {
  std::string value = DealValue(tag);
  if (value.empty()) value = deflt;
  if (tag == "Declarer") {
    // A passed-out game, or one without a known contract, has no declarer
    // and no score to show.
    const std::string contract = DealValue("Contract");
    if (contract.empty() || contract == "Pass" || contract == "?") {
      value.clear();
      game_.DealList.SetValue("Score", "");
    }
  }
  if (FirstLineOfName(CommonTags, tag) >= 0) {
    if (FirstGame) AddTagLine(tag, "##" + value);
  } else {
    AddTagLine(tag, value);
  }
  WriteComments(tag);
}

void TPBNWriter::WriteOtherTag(const std::string& name, const std::string& value) {
  if (name == "Auction" || name == "Play") {
    WriteTokenSection(name, value);
  } else if (name == "OptimumResultTable") {
    WriteResultTable(name, value);
  } else if (name.starts_with("Note") || name == "NAGs") {
    // Notes follow the auction (WriteNotes).
  } else if (!ValueOfSorted(CommonTags, name).empty()) {
    if (FirstGame) AddTagLine(name, "##" + value);
  } else {
    AddTagLine(name, value);
  }
  WriteComments(name);
}

void TPBNWriter::AddTagLine(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + value.size() + 5);
  line.append("[").append(name).append(" \"").append(value).append("\"]");
  OutLines.push_back(std::move(line));
}

std::string TPBNWriter::DealValue(std::string_view name) const {
  return ValueOfSorted(game_.DealList, name);
}

// ---- Comments -----------------------------------------------------------------

void TPBNWriter::WriteComments(std::string_view tag) {
  if (!hasComments_) return;
  std::vector<std::string> items = SplitCommaText(DealValue("_" + std::string(tag)));
  std::size_t first = 0;
  // A comment that began on the tag's own line ("/" marks it) stays on that line.
  if (!items.empty() && std::string_view(items[0]).starts_with('/')) {
    if (OutLines.empty())
      OutLines.push_back(items[0]);
    else
      OutLines.back().append(" ").append(items[0]);
    first = 1;
  }
  bool inBlock = false;
  for (std::size_t i = first; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (!inBlock) inBlock = std::string_view(item).starts_with('{');
    // Lines of other comment kinds (";") are kept inside a brace block.
    if (!inBlock && !std::string_view(item).starts_with('%')) {
      OutLines.emplace_back("{");
      inBlock = true;
    }
    OutLines.push_back(item);
    if (inBlock && item.find('}', 1) != std::string::npos) inBlock = false;
  }
  if (inBlock && first < items.size()) {
    const std::string& last = items.back();
    if (CountCodePoints(last) > 1 && !std::string_view(last).starts_with('}')) OutLines.emplace_back("}");
  }
}

}  // namespace bridge
