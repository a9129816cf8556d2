// ParsePBNLines and its scanner: games, comments and tags.
#include "readers/PBNReader.h"

#include <algorithm>
#include <array>

#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "readers/PBNReaderState.h"

namespace bridge {

namespace {

constexpr ProblemKind kNoSpaceAfterTag{"No space after tag ", "tags without a space after the name"};
constexpr ProblemKind kUnknownLineFormat{"Unknown line format ", "lines of an unknown format"};
constexpr ProblemKind kIllegalKey{"Illegal key", "tags with an illegal key"};
constexpr ProblemKind kCanNotUseHash{" Can not use # feature", "tags that cannot use the # feature"};
// Blank lines among the first lines of a file may belong to a header block
// (some programs leave one after their comment lines), so below this index a
// blank line does not split a game whose section already exists.
constexpr int kFirstSplittingLine = 5;

// Tags that describe the deal and its play: no "#" inheritance, and ignored
// once the game is damaged.
constexpr std::array<std::string_view, 7> kCoreTags{"Dealer",   "Vulnerable", "Deal", "Declarer",
                                                    "Contract", "Auction",    "Play"};
// Tags whose content may follow on later lines, in the order of their states.
constexpr std::array<std::string_view, 4> kSectionTags{"Auction", "Play", "OptimumResultTable",
                                                       "OptimumPlayTable"};

struct KeySpelling {
  std::string_view upper;
  std::string_view spelled;
};
// All-capital names whose usual spelling is not "first letter, rest small".
constexpr std::array<KeySpelling, 6> kKeySpellings{{{"OPTIMUMRESULTTABLE", "OptimumResultTable"},
                                                    {"OPTIMUMPLAYTABLE", "OptimumPlayTable"},
                                                    {"OPTIMUMRESULT", "OptimumResult"},
                                                    {"OPTIMUMSCORE", "OptimumScore"},
                                                    {"SCOREIMP", "ScoreIMP"},
                                                    {"SCOREMP", "ScoreMP"}}};

// Leading code points 0-32 and 128-191: besides blanks and tabs, some files
// carry a no-break space or other Latin-1 punctuation before their tags. In
// UTF-8 the code points 128-191 are exactly C2 80 to C2 BF.
std::string_view StripLeading(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const auto c = static_cast<unsigned char>(line[pos]);
    if (c <= 32) {
      ++pos;
    } else if (c == 0xC2 && pos + 1 < line.size() &&
               static_cast<unsigned char>(line[pos + 1]) >= 0x80 &&
               static_cast<unsigned char>(line[pos + 1]) <= 0xBF) {
      pos += 2;
    } else {
      break;
    }
  }
  return line.substr(pos);
}

int IndexOfName(std::string_view name, const auto& names) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (SameText(name, names[k])) return static_cast<int>(k);
  return -1;
}

// Programs that write tag names in capitals (EVENT, HOMETEAM) get the names
// other readers expect; a name with any small letter is kept as written.
std::string ReCaseKey(const std::string& key) {
  if (std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return key;
  for (const auto& s : kKeySpellings)
    if (key == s.upper) return std::string(s.spelled);
  if (key.size() < 2) return key;
  return key.substr(0, 1) + LowerCase(std::string_view(key).substr(1));
}

}  // namespace

TPBNReader::TPBNReader(std::span<const std::string_view> lines, TBiggerINIFile& target)
    : Lines(lines), Target(target) {}

int TPBNReader::SectionCount() const { return Target.SectionNames().Count(); }

void TPBNReader::WriteINI(const std::string& name, const std::string& value) {
  Target.WriteINI(name, value);
}

void TPBNReader::Run() {
  SectionCounter = SectionCount();
  BeginGame(0);
  for (std::size_t i = 0; i < Lines.size(); ++i) ReadLine(static_cast<int>(i));
  // A file need not end with a blank line; its last game keeps its NAG list.
  WriteGameNAGs();
  FlushComments();
}

void TPBNReader::ReadLine(int i) {
  LineIndex = i;
  const std::string_view raw = Lines[static_cast<std::size_t>(i)];
  const bool blank = raw.empty() || raw == " ";
  if (State == TPBNReadState::rsBracket) {
    Line = raw.empty() ? std::string_view(" ") : std::string_view(raw);
  } else if (blank) {
    if (SectionCount() != SectionCounter || i >= kFirstSplittingLine) BeginGame(i);
    return;
  } else {
    Line = StripLeading(raw);
  }
  ScanPos = 0;
  if (!Line.empty()) CheckDamaged();
  while (ScanPos < Line.size()) ScanStep();
}

// A new tag line while a section is still open means the section was cut
// short: the game is marked so that its deal is not trusted. Tested only when
// a line is entered, so that a comment after a section tag on the tag's own
// line does not count as a cut.
void TPBNReader::CheckDamaged() {
  if (Line[0] != '[' || State < TPBNReadState::rsTag) return;
  Damaged = true;
  WriteINI("Declarer", "?");
  if (State == TPBNReadState::rsBidding) FinishAuction();
  if (State == TPBNReadState::rsPlaying) FinishPlay();
}

void TPBNReader::ScanStep() {
  const char c = Line[ScanPos];
  if (c == '%' || c == ';' || c == '{') {
    TakeComment();
    return;
  }
  switch (State) {
    case TPBNReadState::rsNone: FindTag(); break;
    case TPBNReadState::rsBracket: ContinueBraceComment(); break;
    case TPBNReadState::rsTag: ContinueTag(); break;
    case TPBNReadState::rsBidding: ReadAuctionLine(); break;
    case TPBNReadState::rsPlaying: ReadPlayLine(); break;
    case TPBNReadState::rsOptimumResult: ReadOptimumResultLine(); break;
    case TPBNReadState::rsOptimumPlay: ReadOptimumPlayLine(); break;
  }
}

void TPBNReader::TakeComment() {
  if (Line[ScanPos] == '{') {
    const std::size_t close = Line.find('}', ScanPos);
    if (close != std::string_view::npos) {
      Comments.emplace_back(Line.substr(ScanPos, close - ScanPos + 1));
      ScanPos = close + 1;
      return;
    }
    State = TPBNReadState::rsBracket;
  }
  Comments.emplace_back(Rest());
  SkipLine();
}

void TPBNReader::ContinueBraceComment() {
  const std::size_t close = Line.find('}');
  if (close == std::string_view::npos) {
    Comments.emplace_back(Line);
    SkipLine();
    return;
  }
  Comments.emplace_back(Line.substr(0, close + 1));
  State = TPBNReadState::rsNone;
  ScanPos = close + 1;
}

void TPBNReader::FindTag() {
  FlushComments();
  const std::size_t open = Line.find('[', ScanPos);
  if (open == std::string_view::npos) {
    SkipLine();
    if (Line[0] != '*') AddReadError(kUnknownLineFormat, Line);
    return;
  }
  const std::size_t tagStart = open + 1;
  const std::size_t tagEnd = Line.find(']', tagStart);
  if (tagEnd == std::string_view::npos) {
    State = TPBNReadState::rsTag;
    OpenTag = Line.substr(tagStart);
    SkipLine();
    return;
  }
  ScanPos = tagEnd + 1;
  while (ScanPos < Line.size() && Line[ScanPos] == ' ') ++ScanPos;
  ParseTag(Line, tagStart, tagEnd);
}

// A tag whose "]" is on a later line: the pieces are gathered, one blank
// standing for each line break, and parsed as one tag.
void TPBNReader::ContinueTag() {
  const std::size_t close = Line.find(']', ScanPos);
  OpenTag += ' ';
  if (close == std::string_view::npos) {
    OpenTag += Rest();
    SkipLine();
    return;
  }
  OpenTag += Line.substr(ScanPos, close - ScanPos);
  const std::string text = "[" + OpenTag + "]";
  OpenTag.clear();
  State = TPBNReadState::rsNone;
  ScanPos = close + 1;
  while (ScanPos < Line.size() && Line[ScanPos] == ' ') ++ScanPos;
  ParseTag(text, 1, text.size() - 1);
}

void TPBNReader::ParseTag(std::string_view text, std::size_t tagStart, std::size_t tagEnd) {
  const std::size_t sp = text.find(' ', tagStart);
  const std::size_t q = text.find('"', tagStart);
  if (sp == std::string_view::npos) return AddReadError(kUnknownLineFormat, text);
  if (q == std::string_view::npos || q < sp) return AddReadError(kNoSpaceAfterTag, text);
  CurrentKey = text.substr(tagStart, sp - tagStart);
  if (CurrentKey.empty()) return AddReadError(kIllegalKey, text);
  // The value runs to the character before the one before the "]": with the
  // closing quote right before the "]", exactly the text between the quotes.
  TagValue = tagEnd >= q + 2 ? text.substr(q + 1, tagEnd - q - 2) : std::string_view();
  if (!ApplyCoreAndInheritance(text)) return;
  if (CurrentKey == "Board") BoardText = TagValue;
  if (CurrentKey == "Note") ParseNoteTag();
  if ((CurrentKey == "Room" || CurrentKey == "Table") && (TagValue == "o" || TagValue == "c"))
    TagValue = TagValue == "o" ? "Open" : "Closed";
  CurrentKey = ReCaseKey(CurrentKey);
  const int section = IndexOfName(CurrentKey, kSectionTags);
  if (section >= 0)
    StartSection(section);
  else
    WriteINI(CurrentKey, TagValue);
}

// False when the tag is not to be stored.
bool TPBNReader::ApplyCoreAndInheritance(std::string_view text) {
  if (IndexOfName(CurrentKey, kCoreTags) < 0) {
    TagValue = InheritTagValue(CurrentKey, std::move(TagValue));
    return true;
  }
  if (!TagValue.empty() && TagValue[0] == '#') {
    AddReadError(kCanNotUseHash, text);
    return false;
  }
  return !Damaged;
}

// "#" repeats the tag's value of the game before; "##value" makes the value
// stick: every later game gets it, and an empty value of the tag takes it.
std::string TPBNReader::InheritTagValue(const std::string& name, std::string value) {
  if (value == "#")
    value = PrevTags.Values(name);
  else if (value.empty())
    value = StickyTags.Values(name);
  if (value.size() > 2 && value.starts_with("##")) {
    value.erase(0, 2);
    StickyTags.SetValue(name, value);
  }
  PrevTags.SetValue(name, value);
  return value;
}

void TPBNReader::BeginGame(int i) {
  WriteGameNAGs();
  FlushComments();
  if (i >= static_cast<int>(Lines.size()) - 1) return;  // a blank last line begins no game
  State = TPBNReadState::rsNone;
  Calls.clear();
  OpenTag.clear();
  Damaged = false;
  CardsPlayed = 0;
  Target.Section = ZeroPad(SectionCounter, 6);
  ++SectionCounter;
  for (int k = 0; k < StickyTags.Count(); ++k)
    WriteINI(StickyTags.Names(k), StickyTags.ValueFromIndex(k));
  CurrentKey = "HEADER";
}

void TPBNReader::WriteGameNAGs() {
  if (GameNAGs.empty()) return;
  std::sort(GameNAGs.begin(), GameNAGs.end());
  GameNAGs.erase(std::unique(GameNAGs.begin(), GameNAGs.end()), GameNAGs.end());
  WriteINI("NAGs", JoinCommaText(GameNAGs));
  GameNAGs.clear();
}

void TPBNReader::FlushComments() {
  if (Comments.empty()) return;
  WriteINI("_" + CurrentKey, JoinCommaText(Comments));
  Comments.clear();
}

// Every bad line is reported where it is found; a file with thousands of them
// is shortened by the front end, which counts what it does not show.
void TPBNReader::AddReadError(const ProblemKind& kind, std::string_view text) {
  ReportProblem(kind, BoardText, LineIndex + 1, text);
  SkipLine();
  State = TPBNReadState::rsNone;
}

void ParsePBNLines(const TStringList& Lines, TBiggerINIFile& Target) {
  std::vector<std::string_view> views;
  views.reserve(static_cast<std::size_t>(Lines.Count()));
  for (const auto& entry : Lines) views.emplace_back(entry.text);
  ParsePBNLineViews(views, Target);
}

void ParsePBNLineViews(std::span<const std::string_view> Lines, TBiggerINIFile& Target) {
  TPBNReader reader(Lines, Target);
  reader.Run();
}

}  // namespace bridge
