// WritePBNFile and the tag steps of its writer. The multi-line
// sections (auction, play, notes, result table) are in PBNWriterSections.cpp.

#include "output/PBNWriter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "output/SharedTags.h"
#include "output/SupportedTags.h"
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

bool IsMandatory(int tag) { return tag >= 0 && tag < static_cast<int>(kMandatoryTagCount); }

constexpr std::size_t MandatoryIndex(std::string_view tag) {
  std::size_t k = 0;
  while (MandatoryTags[k] != tag) ++k;
  return k;
}

constexpr std::size_t kDeclarerTag = MandatoryIndex("Declarer");
constexpr std::size_t kContractTag = MandatoryIndex("Contract");

}  // namespace

// ---- The file -----------------------------------------------------------------

void WritePBNFile(TBridgeINI& game, const std::filesystem::path& F, int What) {
  WriteFileAtomically(F, RenderPBNFile(game, What));
}

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;

// The file's bytes, encoded into bytes after each game. With take, they are
// handed on (and let go) whenever they reach a piece; without, bytes end up
// holding the whole file, encoded in place rather than copied there piece
// by piece.
void Render(TBridgeINI& game, int What, SharedTags* shared, std::string& bytes,
            const std::function<void(std::string_view)>* take) {
  const std::string remembered = game.Section;
  TPBNWriter writer(game);
  const auto handOn = [&](bool keepLastOpen, std::size_t atLeast) {
    writer.HandOnLines(bytes, keepLastOpen);
    if (take == nullptr || bytes.size() < atLeast || bytes.empty()) return;
    (*take)(bytes);
    bytes.clear();
  };
  writer.AddLine(std::string(kKVLHeader) + game.BBOPlayer);
  if (What == 0) {
    writer.WriteGame();
  } else {
    if (shared != nullptr && shared->known) {
      writer.UseCommonTags(std::move(shared->lines));
    } else {
      writer.FindCommonTags();
    }
    for (int i = 0; i < game.trProcessOrder.Count(); ++i) {
      const std::string name = game.trProcessOrder.Strings(i);
      // The writer reads only the game's lines and what parsing rewrites in
      // them.
      game.ReadGame(name, false);
      game.ParseHand(GameParse::ForWriting);
      const int handNo = game.HandNo;
      const std::string& marks = game.trExcludedHand;
      const bool included = handNo >= 0 && static_cast<std::size_t>(handNo) < marks.size() &&
                            marks[static_cast<std::size_t>(handNo)] == ExcludeMarks[1];
      if (What == 2 || included) writer.WriteGame();
      handOn(true, kPieceBytes);
    }
  }
  handOn(false, 0);
  game.LinesForWritingToDealList();
  // Re-reading a section that does not exist would let the parser's score
  // write create it, and the phantom section would then take part in a later
  // call's shared tags; with no current game there is nothing to restore.
  if (!remembered.empty() && game.HasSection(remembered)) game.ReadGame(remembered, true);
}

}  // namespace

std::string RenderPBNFile(TBridgeINI& game, int What, std::size_t expectedSize, SharedTags* shared) {
  std::string bytes;
  bytes.reserve(expectedSize);
  Render(game, What, shared, bytes, nullptr);
  return bytes;
}

void RenderPBNFile(TBridgeINI& game, int What, const std::function<void(std::string_view)>& take,
                   SharedTags* shared) {
  std::string bytes;
  bytes.reserve(kPieceBytes + kPieceBytes / 4);
  Render(game, What, shared, bytes, &take);
}

// ---- Shared tags --------------------------------------------------------------

void TPBNWriter::FindCommonTags() { UseCommonTags(FindSharedTagLines(game_.SectionNames())); }

void TPBNWriter::UseCommonTags(TStringList shared) {
  commonTags_ = std::move(shared);
  // Asked of every game, answered once.
  for (std::size_t k = 0; k < kMandatoryTagCount; ++k) {
    mandatoryShared_[k] = FirstLineOfName(commonTags_, MandatoryTags[k]) >= 0;
  }
  for (std::size_t t = 0; t < SupportedTags.size(); ++t) {
    valueShared_[t] = !ValueOfSorted(commonTags_, SupportedTags[t]).empty();
  }
}

bool TPBNWriter::ValueShared(std::string_view name, int tag) const {
  if (tag >= 0) return valueShared_[static_cast<std::size_t>(tag)];
  return !ValueOfSorted(commonTags_, name).empty();
}

// ---- One game -----------------------------------------------------------------

void TPBNWriter::WriteGame() {
  FirstGame = !wroteGame_;
  IndexGame();
  WriteComments(CommentsOf("Header"));
  for (std::size_t k = 0; k < kMandatoryTagCount; ++k) WriteMandatoryTag(k);
  WriteOtherTags();
  AddLine({});
  wroteGame_ = true;
  if (droppedScoreLine_ >= 0) game_.LinesForWriting().Delete(droppedScoreLine_);
}

// What the written order and the lookups of a name need, from one pass over
// the game's lines as they stand: a sort of the whole game, once per game,
// cost more than the rest of its tags. Every line of a name writes the value
// of the name's first line in sorted order, the one whose value is least.
void TPBNWriter::IndexGame() {
  const GameLines& deal = game_.LinesForWriting();
  mandatoryValues_.fill(std::nullopt);
  otherLines_.clear();
  commentLines_.clear();
  droppedScoreLine_ = -1;
  for (int i = 0; i < deal.Count(); ++i) {
    const std::string& text = deal[i];
    const auto* known = tagsByPlace_.Find(static_cast<std::size_t>(i), text, SupportedTagIndex);
    if (known == nullptr || known->name.empty()) continue;
    const std::string_view name = known->name;
    if (name[0] == '_') {
      commentLines_.push_back({i, -1, text, name.size()});
      continue;
    }
    const int tag = known->verdict;
    if (IsMandatory(tag)) {
      const std::string_view value = std::string_view(text).substr(name.size() + 1);
      std::optional<std::string_view>& first = mandatoryValues_[static_cast<std::size_t>(tag)];
      if (!first || CompareText(value, *first) < 0) first = value;
      if (name == MandatoryTags[static_cast<std::size_t>(tag)]) continue;
    }
    otherLines_.push_back({i, tag, text, name.size()});
  }
  SortByLine(commentLines_);
}

// Sorted by whole line, letter case aside; equal lines keep their order.
void TPBNWriter::SortByLine(std::vector<OtherLine>& lines) {
  std::sort(lines.begin(), lines.end(), [](const OtherLine& a, const OtherLine& b) {
    const int order = CompareText(a.text, b.text);
    return order != 0 ? order < 0 : a.line < b.line;
  });
}

std::string_view TPBNWriter::SearchComments(std::string_view tag) const {
  std::string key = "_";
  key.append(tag).append("=");
  // The name's lines stand together in sorted order, the least at their head.
  const auto head = std::lower_bound(
      commentLines_.begin(), commentLines_.end(), key,
      [](const OtherLine& l, const std::string& k) { return CompareText(l.text, k) < 0; });
  if (head == commentLines_.end()) return {};
  const std::string_view line = head->text;
  return StartsWithText(line, key) ? line.substr(key.size()) : std::string_view();
}

void TPBNWriter::WriteMandatoryTag(std::size_t k) {
  const std::string_view tag = MandatoryTags[k];
  std::string_view value = MandatoryValue(k);
  if (value.empty()) value = MandatoryDefaults[k];
  if (k == kDeclarerTag) {
    // A passed-out game, or one without a known contract, has no declarer
    // and no score to show.
    const std::string_view contract = MandatoryValue(kContractTag);
    if (contract.empty() || contract == "Pass" || contract == "?") {
      value = {};
      droppedScoreLine_ = game_.LinesForWriting().IndexOfName("Score");
    }
  }
  if (mandatoryShared_[k]) {
    if (FirstGame) AddTagLine(tag, "##", value);
  } else {
    AddTagLine(tag, value);
  }
  WriteComments(CommentsOf(tag));
}

void TPBNWriter::WriteOtherTags() {
  if (droppedScoreLine_ >= 0) {
    std::erase_if(otherLines_, [this](const OtherLine& l) { return l.line == droppedScoreLine_; });
  }
  SortByLine(otherLines_);
  std::string_view runName;
  std::string_view runValue;
  for (const OtherLine& other : otherLines_) {
    const std::string_view name = other.text.substr(0, other.nameLength);
    if (runName.empty() || !SameText(name, runName)) {
      runName = name;
      runValue = other.text.substr(other.nameLength + 1);
    }
    if (name == "NAGs") continue;
    // A mandatory tag's lines in other spellings share its lookup.
    const std::string_view value =
        IsMandatory(other.tag) ? MandatoryValue(static_cast<std::size_t>(other.tag)) : runValue;
    if (!value.empty()) WriteOtherTag(name, value, other.tag);
  }
}

void TPBNWriter::HandOnLines(std::string& bytes, bool keepLastOpen) {
  const std::size_t held = keepLastOpen && text_.ends_with(kLineBreak) ? kLineBreak.size() : 0;
  if (text_.size() <= held) return;
  AppendEncoded(bytes, std::string_view(text_).substr(0, text_.size() - held));
  text_.erase(0, text_.size() - held);
}

void TPBNWriter::AddLine(std::string_view line) { text_.append(line).append(kLineBreak); }

void TPBNWriter::JoinLastLine(std::string_view text) {
  if (!text_.ends_with(kLineBreak)) return AddLine(text);
  text_.resize(text_.size() - kLineBreak.size());
  text_.append(" ").append(text).append(kLineBreak);
}

std::vector<std::string> TPBNWriter::PendingLines() const {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = std::min(text_.find(kLineBreak, start), text_.size());
    lines.emplace_back(text_.substr(start, end - start));
    start = end + kLineBreak.size();
  }
  return lines;
}

void TPBNWriter::WriteOtherTag(std::string_view name, std::string_view value, int tag) {
  if (name == "Auction" || name == "Play") {
    WriteTokenSection(name, value);
  } else if (name == "OptimumResultTable") {
    WriteResultTable(name, value);
  } else if (name.starts_with("Note") || name == "NAGs") {
    // Notes follow the auction (WriteNotes).
  } else if (ValueShared(name, tag)) {
    if (FirstGame) AddTagLine(name, "##", value);
  } else {
    AddTagLine(name, value);
  }
  WriteComments(CommentsOf(name));
}

// Tags are most of a file's lines: each grows the text once.
void TPBNWriter::AddTagLine(std::string_view name, std::string_view value, std::string_view valueRest) {
  constexpr std::size_t kMarks = 5;  // [ name blank " value " ]
  const std::size_t at = text_.size();
  text_.resize(at + kMarks + name.size() + value.size() + valueRest.size() + kLineBreak.size());
  char* out = text_.data() + at;
  *out++ = '[';
  out = std::copy(name.begin(), name.end(), out);
  *out++ = ' ';
  *out++ = '"';
  out = std::copy(value.begin(), value.end(), out);
  out = std::copy(valueRest.begin(), valueRest.end(), out);
  *out++ = '"';
  *out++ = ']';
  std::copy(kLineBreak.begin(), kLineBreak.end(), out);
}

// ---- Comments -----------------------------------------------------------------

void TPBNWriter::WriteComments(std::string_view comments) {
  if (comments.empty()) return;
  std::vector<std::string> items = SplitCommaText(comments);
  std::size_t first = 0;
  // A comment that began on the tag's own line ("/" marks it) stays on that line.
  if (!items.empty() && std::string_view(items[0]).starts_with('/')) {
    JoinLastLine(items[0]);
    first = 1;
  }
  bool inBlock = false;
  for (std::size_t i = first; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (!inBlock) inBlock = std::string_view(item).starts_with('{');
    // Lines of other comment kinds (";") are kept inside a brace block.
    if (!inBlock && !std::string_view(item).starts_with('%')) {
      AddLine("{");
      inBlock = true;
    }
    AddLine(item);
    if (inBlock && item.find('}', 1) != std::string::npos) inBlock = false;
  }
  if (inBlock && first < items.size()) {
    const std::string& last = items.back();
    if (CountCodePoints(last) > 1 && !std::string_view(last).starts_with('}')) AddLine("}");
  }
}

}  // namespace bridge
