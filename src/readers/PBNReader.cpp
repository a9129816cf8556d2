// ParsePBNLines and its scanner: games, comments and tags.
#include "readers/PBNReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// One stray "{" hides the rest of a file from every reader; the problem says
// where it stood (its line) and how much it took.
constexpr ProblemKind kUnclosedComment{"Comment not closed: the \"{\" takes the last ",
                                       "comments not closed"};
constexpr std::string_view kUnclosedCommentLines = " lines of the file";

// The tags whose name decides what the reader does with them. Every tag of
// every game is looked up here once, letter case aside, in the same
// compile-time table as the other tag lists.
constexpr int kNoRole = -1;
constexpr std::string_view kDealTag = "Deal";
using TagValueUse = TagRole::Value;
constexpr std::array<std::string_view, 14> kKnownTagNames{
    "Event", "Board", kDealTag, "Dealer", "Vulnerable", "Declarer", "Contract",
    "Auction", "Play", "OptimumResultTable", "OptimumPlayTable", "Note", "Room", "Table"};
// In the order of kKnownTagNames.
constexpr std::array<TagRole, kKnownTagNames.size()> kKnownTagRoles{{
    // Tags that a game holds once and that files begin a game with: a second
    // one in the same game means the file put no blank line before the next
    // game.
    {false, 0, kNoRole},
    {false, 1, kNoRole, TagValueUse::BoardNumber},
    // Tags that describe the deal and its play ("core"): no "#" inheritance,
    // and ignored once the game is damaged.
    {true, TagRole::kDealOpener, kNoRole},
    {true, kNoRole, kNoRole},
    {true, kNoRole, kNoRole},
    {true, kNoRole, kNoRole},
    {true, kNoRole, kNoRole},
    // Tags whose content may follow on later lines, in the order of their
    // states.
    {true, kNoRole, 0},
    {true, kNoRole, 1},
    {false, kNoRole, 2},
    {false, kNoRole, 3},
    // Tags whose value is rewritten before it is stored.
    {false, kNoRole, kNoRole, TagValueUse::Note},
    {false, kNoRole, kNoRole, TagValueUse::RoomName},
    {false, kNoRole, kNoRole, TagValueUse::RoomName},
}};

TagRole RoleOfTag(std::string_view name) {
  const int known = FoldedNameIndex<kKnownTagNames>::Find(name);
  return known < 0 ? TagRole{} : kKnownTagRoles[static_cast<std::size_t>(known)];
}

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

// Where the first ";" or "{" of text from pos stands, text.size() for none.
// Nearly every auction or play line holds no comment: its bytes are passed
// sixteen or eight at a time.
std::size_t NextCommentMark(std::string_view text, std::size_t pos) {
  const char* const at = text.data();
#if defined(__SSE2__)
  for (; pos + 16 <= text.size(); pos += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + pos));
    const __m128i marks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')));
    if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(marks)); found != 0)
      return pos + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  // A word holds a mark when one of its bytes, compared with the mark, is 0.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const auto holdsZero = [](std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; };
  for (; pos + sizeof(std::uint64_t) <= text.size(); pos += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, at + pos, sizeof word);
    if (holdsZero(word ^ (kOnes * ';')) || holdsZero(word ^ (kOnes * '{'))) break;
  }
  while (pos < text.size() && at[pos] != ';' && at[pos] != '{') ++pos;
  return pos;
}

// Where the first blank, quote and "]" of text from pos stand (npos for
// none): a tag's name ends at its first blank, its value begins after its
// first quote, and the tag ends at its first "]". Nearly every tag has the
// three within sixteen bytes of its "[", and one compare of a block finds
// them; a mark beyond the block (a long value's "]") is searched for.
TagMarks FindTagMarks(std::string_view text, std::size_t pos) {
#if defined(__SSE2__)
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const std::size_t n = text.size();
  const char* const at = text.data();
  // A short text is read as two words that stay inside it, the bytes after
  // it as zeros, which match no mark; a block that would pass the end of a
  // longer one ends with the text instead. The bytes before pos are left
  // out.
  std::size_t base = 0;
  __m128i bytes;
  if (n >= kBlock) {
    base = std::min(pos, n - kBlock);
    bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + base));
  } else {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (n > kWord) {
      std::memcpy(&low, at, kWord);
      std::memcpy(&high, at + n - kWord, kWord);
      high >>= 8 * (kBlock - n);
    } else if (n > 0) {
      std::memcpy(&low, at, n);
    }
    bytes = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  }
  const unsigned fresh = ~0u << (pos - base);
  const std::size_t after = base + kBlock;
  const auto first = [&](char c) {
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))) & fresh;
    if (hits != 0) return base + static_cast<std::size_t>(std::countr_zero(hits));
    return after >= n ? std::string_view::npos : text.find(c, after);
  };
  return {first(' '), first('"'), first(']')};
#else
  return {text.find(' ', pos), text.find('"', pos), text.find(']', pos)};
#endif
}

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

// Programs that write tag names in capitals (EVENT, HOMETEAM) get the names
// other readers expect; a name with any small letter is kept as written (in
// place: nearly every name has one).
void ReCaseKey(std::string& key) {
  if (std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return;
  for (const auto& s : kKeySpellings) {
    if (key == s.upper) {
      key = s.spelled;
      return;
    }
  }
  for (std::size_t i = 1; i < key.size(); ++i) key[i] = FoldChar(key[i]);
}

}  // namespace

TPBNReader::TPBNReader(TextLines& lines, TBiggerINIFile& target)
    : Lines(lines), Target(target) {}

int TPBNReader::SectionCount() const { return Target.SectionNames().Count(); }

// The game's section is found at its first write and held for the rest: the
// reader alone writes to the store while it reads, and only into Section.
void TPBNReader::WriteINI(std::string_view name, std::string_view value) {
  if (name.empty()) return;  // the store writes nothing for it
  WriteLine(name, value, SectionNames.Note(name));
}

void TPBNReader::WriteLine(std::string_view name, std::string_view value, KeyPresence presence) {
  if (GameLines == nullptr) GameLines = &Target.WritableSectionLines();
  Target.WriteINI(*GameLines, name, value, presence);
}

void TPBNReader::Run() {
  SectionCounter = SectionCount();
  BeginGame(0);
  for (std::size_t i = 0; Lines.Has(i); ++i) {
    // The lines read may go; the line of a "{" is named if it never closes.
    const bool open = State == TPBNReadState::rsBracket;
    Lines.KeepFrom(open ? std::min(i, static_cast<std::size_t>(BraceLine)) : i);
    ReadLine(static_cast<int>(i));
  }
  if (State == TPBNReadState::rsBracket) ReportUnclosedComment();
  CloseOpenSection();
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
    EndGameAtBlankLine(i);
    return;
  } else {
    Line = StripLeading(raw);
  }
  ScanPos = 0;
  if (!Line.empty()) CheckSectionCut();
  while (ScanPos < Line.size()) ScanStep();
}

// A blank line ends a game wherever it stands, also a game of a few tags at
// the top of a file. Blank lines after a file's header comments, or between
// games, end nothing: a stretch without a tag is no game.
void TPBNReader::EndGameAtBlankLine(int i) {
  if (!GameHasTag) return;
  CloseOpenSection();
  BeginGame(i);
}

// A section that a blank line or the end of the input cuts short keeps what
// was read: an auction with no final passes, a play without its "*" (many
// files stop after the opening lead), a result table of a few rows. Nothing
// is added to an auction; a play gets the "*" that marks it unfinished.
void TPBNReader::CloseOpenSection() {
  if (State == TPBNReadState::rsBracket) State = ResumeState;
  ResumeState = TPBNReadState::rsNone;
  if (SectionItemCount() >= 2) {  // more than the tag's own value was read
    switch (State) {
      case TPBNReadState::rsBidding:
      case TPBNReadState::rsOptimumPlay: WriteSectionAndClose(); break;
      case TPBNReadState::rsOptimumResult: FinishResultTable(); break;
      case TPBNReadState::rsPlaying: FinishPlay(); break;
      default: break;
    }
  }
  if (State >= TPBNReadState::rsBidding) {
    State = TPBNReadState::rsNone;
    ClearSectionItems();
  }
}

// Sticky values wait for the game's first tag, so that a stretch without
// one leaves no section behind.
void TPBNReader::OpenGame() {
  if (GameHasTag) return;
  GameHasTag = true;
  for (int k = 0; k < StickyTags.Count(); ++k)
    WriteINI(StickyTags.Names(k), StickyTags.ValueFromIndex(k));
}

// A tag line ends an open section, which keeps what was read: an auction that
// a quiz leaves open ("2D Pass Pass ____") or that a file writes without its
// final passes, followed by the game's Contract or Play tag, is no cut into
// the next game. Tested only when a line is entered, so that a comment after
// a section tag on the tag's own line does not end it. A tag line that cuts
// into a tag whose "]" never came marks the game as damaged: its deal is not
// trusted.
void TPBNReader::CheckSectionCut() {
  if (Line[0] != '[' || State < TPBNReadState::rsTag) return;
  if (State != TPBNReadState::rsTag) {
    CloseOpenSection();
    return;
  }
  Damaged = true;
  WriteINI("Declarer", "?");
}

// A second Event, Board or Deal tag in one game, when the stretch it opens
// has a deal of its own (a second Board tag that only renumbers the game is
// no new game).
bool TPBNReader::OpensAnotherGame() {
  if (Role.opener < 0) return false;
  bool& read = OpenersRead[static_cast<std::size_t>(Role.opener)];
  if (!read) {
    read = true;
    return false;
  }
  return Role.opener == TagRole::kDealOpener || DealFollows();
}

// A Deal tag on the rest of the line or on a later line before the next
// blank line.
bool TPBNReader::DealFollows() {
  const auto holdsDeal = [](std::string_view text) {
    for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
      const std::string_view name = StripLeading(text.substr(at + 1)).substr(0, kDealTag.size() + 1);
      if (name.size() > kDealTag.size() && SameText(name.substr(0, kDealTag.size()), kDealTag) &&
          (name.back() == ' ' || name.back() == '"'))
        return true;
    }
    return false;
  };
  if (holdsDeal(Rest())) return true;
  for (std::size_t i = static_cast<std::size_t>(LineIndex) + 1; Lines.Has(i); ++i) {
    if (Lines[i].empty() || Lines[i] == " ") return false;
    if (holdsDeal(Lines[i])) return true;
  }
  return false;
}

// The current tag begins the next game, as if a blank line stood before it;
// without this, the next game's tags would overwrite this one's.
void TPBNReader::BeginGameWithoutBlankLine() {
  const std::string_view key = CurrentKey;
  CloseOpenSection();
  EndGame();
  StartGame();
  OpenGame();
  CurrentKey = key;
  OpensAnotherGame();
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
    case TPBNReadState::rsBidding:
    case TPBNReadState::rsPlaying: ReadSectionLine(); break;
    case TPBNReadState::rsOptimumResult: ReadOptimumResultLine(); break;
    case TPBNReadState::rsOptimumPlay: ReadOptimumPlayLine(); break;
  }
}

// An auction or play line with commentary after its calls or cards ("SK H3
// S4 S3 ; end-of-line PLAY", "1S {forcing} 2H"): the comments are taken out
// and kept as the section's comments, and the calls or cards are read from
// what is left, so that no comment word becomes a call or takes a card's seat.
// A play line of cards alone, as nearly every one is, goes in at once.
void TPBNReader::ReadSectionLine() {
  if (State == TPBNReadState::rsPlaying && PlainCards.AddUncommentedLine(Rest())) {
    SkipLine();
    if (PlayComplete()) FinishPlay();
    return;
  }
  std::string_view openComment;
  const std::string_view calls = TakeSectionComments(openComment);
  SkipLine();
  if (State == TPBNReadState::rsBidding)
    ReadAuctionLine(calls);
  else
    ReadPlayLine(calls);
  if (!openComment.empty()) OpenBraceComment(openComment);
}

// The calls or cards of the rest of the line, its comments added to
// Comments; openComment is set to a "{" comment that the line leaves open. A
// "{...}" comment between calls stands as a blank, and only then are the
// pieces around it joined in SectionText: most lines are read in place.
std::string_view TPBNReader::TakeSectionComments(std::string_view& openComment) {
  std::string_view calls;
  bool joined = false;
  for (std::size_t pos = ScanPos; pos < Line.size();) {
    const std::size_t run = pos;
    pos = NextCommentMark(Line, pos);
    if (joined)
      SectionText.append(Line.substr(run, pos - run));
    else
      calls = Line.substr(run, pos - run);
    if (pos == Line.size()) break;
    if (Line[pos] == ';') {
      Comments.Add(Line.substr(pos));
      break;
    }
    const std::size_t close = Line.find('}', pos);
    if (close == std::string_view::npos) {
      openComment = Line.substr(pos);
      break;
    }
    Comments.Add(Line.substr(pos, close - pos + 1));
    if (!joined) SectionText.assign(calls);
    joined = true;
    SectionText += ' ';
    pos = close + 1;
  }
  return joined ? std::string_view(SectionText) : calls;
}

void TPBNReader::TakeComment() {
  if (Line[ScanPos] == '{') {
    const std::size_t close = Line.find('}', ScanPos);
    if (close != std::string_view::npos) {
      Comments.Add(Line.substr(ScanPos, close - ScanPos + 1));
      ScanPos = close + 1;
      return;
    }
    OpenBraceComment(Rest());
    return;
  }
  Comments.Add(Rest());
  SkipLine();
}

// The rest of the line, from a "{" whose "}" is on a later line.
void TPBNReader::OpenBraceComment(std::string_view text) {
  Comments.Add(text);
  SkipLine();
  ResumeState = State;
  BraceLine = LineIndex;
  State = TPBNReadState::rsBracket;
}

void TPBNReader::ContinueBraceComment() {
  const std::size_t close = Line.find('}');
  if (close == std::string_view::npos) {
    Comments.Add(Line);
    SkipLine();
    return;
  }
  Comments.Add(Line.substr(0, close + 1));
  State = ResumeState;
  ResumeState = TPBNReadState::rsNone;
  ScanPos = close + 1;
}

void TPBNReader::FindTag() {
  // Nearly every line that reaches here is a tag line.
  const std::size_t open = Line[ScanPos] == '[' ? ScanPos : Line.find('[', ScanPos);
  if (open != std::string_view::npos) OpenGame();
  FlushComments();
  if (open == std::string_view::npos) {
    SkipLine();
    if (Line[0] != '*') AddReadError(kUnknownLineFormat, Line);
    return;
  }
  const std::size_t tagStart = open + 1;
  const TagMarks marks = FindTagMarks(Line, tagStart);
  if (marks.close == std::string_view::npos) {
    State = TPBNReadState::rsTag;
    OpenTag = Line.substr(tagStart);
    SkipLine();
    return;
  }
  ScanPos = marks.close + 1;
  while (ScanPos < Line.size() && Line[ScanPos] == ' ') ++ScanPos;
  ParseTag(Line, tagStart, marks);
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
  TagMarks marks = FindTagMarks(text, 1);
  marks.close = text.size() - 1;
  ParseTag(text, 1, marks);
}

void TPBNReader::ParseTag(std::string_view text, std::size_t tagStart, const TagMarks& marks) {
  const std::size_t sp = marks.blank;
  const std::size_t q = marks.quote;
  const std::size_t tagEnd = marks.close;
  if (sp == std::string_view::npos) return AddReadError(kUnknownLineFormat, text);
  if (q == std::string_view::npos || q < sp) return AddReadError(kNoSpaceAfterTag, text);
  const std::string_view spelled = text.substr(tagStart, sp - tagStart);
  if (spelled.empty()) return AddReadError(kIllegalKey, text);
  Tag = &TagSpellings.Of(spelled);
  CurrentKey = Tag->spelled;
  Role = Tag->role;
  if (OpensAnotherGame()) BeginGameWithoutBlankLine();
  // The value runs to the character before the one before the "]": with the
  // closing quote right before the "]", exactly the text between the quotes.
  TagValue = tagEnd >= q + 2 ? text.substr(q + 1, tagEnd - q - 2) : std::string_view();
  if (!ApplyCoreAndInheritance(text)) return;
  if (Role.value != TagValueUse::Stored) UseTagValue();
  // A Note tag's key may have become its numbered key.
  if (Role.value == TagValueUse::Note && CurrentKey.data() == NoteKeyText.data()) {
    ReCaseKey(NoteKeyText);
    CurrentKey = NoteKeyText;
    WriteINI(CurrentKey, TagValue);
    return;
  }
  if (Tag->recased) CurrentKey = Tag->key;
  if (Role.section >= 0)
    StartSection(Role.section);
  else
    WriteLine(Tag->key, TagValue, SectionNames.Note(Tag->keyHash, Tag->keyHoldsEquals));
}

// The names are matched as spelled: "BOARD" or "room" are stored as they
// come.
void TPBNReader::UseTagValue() {
  const std::string_view key = CurrentKey;
  switch (Role.value) {
    case TagValueUse::BoardNumber:
      if (key == "Board") BoardText = TagValue;
      break;
    case TagValueUse::Note:
      if (key == "Note") ParseNoteTag();
      break;
    case TagValueUse::RoomName:
      if ((key == "Room" || key == "Table") && (TagValue == "o" || TagValue == "c"))
        TagValue = TagValue == "o" ? "Open" : "Closed";
      break;
    case TagValueUse::Stored: break;
  }
}

// False when the tag is not to be stored.
bool TPBNReader::ApplyCoreAndInheritance(std::string_view text) {
  if (!Role.core) {
    InheritTagValue();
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
void TPBNReader::InheritTagValue() {
  if (TagValue == "#")
    TagValue = TagValueText.assign(PrevTags.Get(CurrentKey, Tag->lastValue));
  else if (TagValue.empty() && StickyTags.Count() > 0)
    TagValue = TagValueText = StickyTags.Values(CurrentKey);
  if (TagValue.size() > 2 && TagValue.starts_with("##")) {
    TagValue.remove_prefix(2);
    StickyTags.SetValue(CurrentKey, std::string(TagValue));
  }
  PrevTags.Set(CurrentKey, TagValue, Tag->lastValue);
}

TagName& TagNames::Find(std::string_view spelled) {
  std::size_t found = names_.size();
  if (next_ > 0 && SameBytes(names_[next_ - 1]->spelled, spelled)) {
    found = next_ - 1;  // a name given twice in a row (a game's notes)
  } else if (!names_.empty() && SameBytes(names_[0]->spelled, spelled)) {
    found = 0;  // the next game begins
  } else if (const auto hit = index_.find(std::string(spelled)); hit != index_.end()) {
    found = hit->second;
  } else {
    auto name = std::make_unique<TagName>();
    name->spelled = spelled;
    name->role = RoleOfTag(spelled);
    name->key = spelled;
    ReCaseKey(name->key);
    name->recased = name->key != name->spelled;
    name->keyHash = WrittenNames::NameHash(name->key);
    name->keyHoldsEquals = name->key.find('=') != std::string::npos;
    index_.emplace(name->spelled, found);
    names_.push_back(std::move(name));
  }
  next_ = found + 1;
  return *names_[found];
}

// A name holding "=" is never found, as in a list of "name=value" lines
// (no entry holds one, so no guess below can match it).
std::size_t LastTagValues::Find(std::string_view name) const {
  std::size_t found = values_.size();
  if (Holds(next_, name)) {
    found = next_;
  } else if (next_ > 0 && Holds(next_ - 1, name)) {
    found = next_ - 1;  // a name given twice in a row (a game's notes)
  } else if (Holds(0, name)) {
    found = 0;  // the next game begins
  } else if (name.find('=') == std::string_view::npos) {
    const auto hit = index_.find(LowerCase(name));
    if (hit != index_.end()) found = hit->second;
  }
  if (found < values_.size()) next_ = found + 1;
  return found;
}

const std::string& LastTagValues::Get(std::string_view name) const {
  static const std::string kNone;
  const std::size_t i = Find(name);
  return i < values_.size() ? values_[i].second : kNone;
}

const std::string& LastTagValues::Get(std::string_view name, std::size_t& entry) const {
  static const std::string kNone;
  const std::size_t i = Known(name, entry);
  return i < values_.size() ? values_[i].second : kNone;
}

void LastTagValues::Set(std::string_view name, std::string_view value, std::size_t& entry) {
  if (const std::size_t i = Known(name, entry); i < values_.size()) {
    values_[i].second = value;
    return;
  }
  Set(name, value);
}

void LastTagValues::Set(std::string_view name, std::string_view value) {
  if (const std::size_t i = Find(name); i < values_.size()) {
    values_[i].second = value;
  } else if (!value.empty() && name.find('=') == std::string_view::npos) {
    index_.emplace(LowerCase(name), values_.size());
    values_.emplace_back(name, value);
  }
}

void WrittenNames::Begin(bool sectionIsNew) {
  sectionIsNew_ = sectionIsNew;
  slots_.assign(kFirstSlots, 0);
  used_ = 0;
}

KeyPresence WrittenNames::Note(std::string_view name) {
  return Note(NameHash(name), name.find('=') != std::string_view::npos);
}

// Never 0, the empty slot.
std::uint64_t WrittenNames::NameHash(std::string_view name) {
  const std::uint64_t hash = TextHash(name);
  return hash + (hash == 0);
}

KeyPresence WrittenNames::Note(std::uint64_t hash, bool holdsEquals) {
  const bool fresh = Insert(hash);
  // The store finds a line by the text before its first "=", which this
  // hash does not see: such a name spoils what is known of the section.
  if (holdsEquals) sectionIsNew_ = false;
  return sectionIsNew_ && fresh ? KeyPresence::Absent : KeyPresence::Unknown;
}

bool WrittenNames::Insert(std::uint64_t hash) {
  if (slots_.empty()) slots_.assign(kFirstSlots, 0);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask)
    if (slots_[i] == hash) return false;
  slots_[i] = hash;
  if (++used_ * 2 > slots_.size()) Grow();
  return true;
}

void WrittenNames::Grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t hash : old) {
    if (hash == 0) continue;
    std::size_t i = hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = hash;
  }
}

void TPBNReader::BeginGame(int i) {
  EndGame();
  if (!Lines.Has(static_cast<std::size_t>(i) + 1)) return;  // a blank last line begins no game
  StartGame();
}

void TPBNReader::EndGame() {
  WriteGameNAGs();
  FlushComments();
}

void TPBNReader::StartGame() {
  State = TPBNReadState::rsNone;
  ResumeState = TPBNReadState::rsNone;
  ClearSectionItems();
  OpenTag.clear();
  Damaged = false;
  CardsPlayed = 0;
  GameHasTag = false;
  OpenersRead = {};
  Target.Section = ZeroPad(SectionCounter, 6);
  GameLines = nullptr;
  ++SectionCounter;
  // A file tacked on after a board was dropped can meet a section number
  // already taken.
  SectionNames.Begin(Target.SectionNames().FindFrom(Target.Section, 0) < 0);
  CurrentKey = "HEADER";
}

void TPBNReader::WriteGameNAGs() {
  if (GameNAGs.empty()) return;
  std::sort(GameNAGs.begin(), GameNAGs.end());
  GameNAGs.erase(std::unique(GameNAGs.begin(), GameNAGs.end()), GameNAGs.end());
  WriteINI("NAGs", JoinCommaText(GameNAGs));
  GameNAGs.clear();
}

// Comments of a stretch without a tag wait for the next game's first tag.
void TPBNReader::FlushComments() {
  if (Comments.Count() == 0 || !GameHasTag) return;
  CommentKey.assign("_").append(CurrentKey);
  WriteINI(CommentKey, Comments.Text());
  Comments.Clear();
}

// Every bad line is reported where it is found; a file with thousands of them
// is shortened by the front end, which counts what it does not show.
void TPBNReader::AddReadError(const ProblemKind& kind, std::string_view text) {
  ReportProblem(kind, BoardText, LineIndex + 1, text);
  SkipLine();
  State = TPBNReadState::rsNone;
}

// The line of the problem is the one where the "{" opened.
void TPBNReader::ReportUnclosedComment() {
  Problem problem;
  problem.board = BoardText;
  problem.line = BraceLine + 1;
  problem.text = std::string(kUnclosedComment.text) +
                 IntToStr(static_cast<long long>(Lines.size()) - BraceLine) +
                 std::string(kUnclosedCommentLines);
  problem.offending = ShortenedLine(Lines[static_cast<std::size_t>(BraceLine)]);
  problem.plural = kUnclosedComment.plural;
  ReportProblem(std::move(problem));
}

void ParsePBNLines(const TStringList& Lines, TBiggerINIFile& Target) {
  std::vector<std::string_view> views;
  views.reserve(static_cast<std::size_t>(Lines.Count()));
  for (const auto& entry : Lines) views.emplace_back(entry.text);
  TextLines lines(views);
  ParsePBNTextLines(lines, Target);
}

void ParsePBNTextLines(TextLines& Lines, TBiggerINIFile& Target) {
  TPBNReader reader(Lines, Target);
  reader.Run();
}

}  // namespace bridge
