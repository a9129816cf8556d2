// Working state of one ParsePBNLines call (internal to the readers module).
//
// The scanner (PBNReader.cpp) walks each line and recognises comments and tags;
// the section handlers (PBNReaderAuction.cpp, PBNReaderSections.cpp) collect
// the lines of the Auction, Play and table sections and parse Note tags.
// Positions are 0-based byte offsets into the current line; every marker the
// reader looks for is ASCII.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "inifile/IniFile.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "platform/TextFile.h"
#include "readers/PBNReader.h"

namespace bridge {

// "!", "?", "$n" and "=n=" written as items of their own annotate the call or
// card before them.
inline constexpr std::string_view kAnnotationMarks = "!$=?";
inline bool IsAnnotationToken(std::string_view t) {
  if (t.empty()) return false;
  for (const char mark : kAnnotationMarks)
    if (t[0] == mark) return true;
  return false;
}

namespace detail {
// Per byte: 0 for a byte of an item, 1 for a blank, 2 for a byte that makes a
// section line other than plain (a comma, a quote, an annotation mark).
inline std::array<unsigned char, 256> PlainLineBytes() {
  std::array<unsigned char, 256> bytes{};
  for (std::size_t c = 0; c < bytes.size(); ++c) bytes[c] = IsCommaTextBlank(static_cast<char>(c)) ? 1 : 0;
  bytes[static_cast<unsigned char>(',')] = 2;
  bytes[static_cast<unsigned char>('"')] = 2;
  for (const char mark : kAnnotationMarks) bytes[static_cast<unsigned char>(mark)] = 2;
  return bytes;
}
inline const std::array<unsigned char, 256> kPlainLineBytes = PlainLineBytes();
}  // namespace detail

// Calls take(item) for each item of a plain section line, one with no comma,
// quote or annotation mark ("1H Pass 2C Pass"), and returns true; returns
// false, having taken nothing, for any other line (and for a long one). A
// plain line's items are its runs of non-blank bytes, as the comma-text
// reader gives them, and none is an annotation; nearly every line of an
// auction is plain, and is ruled in and split in one walk of its bytes.
template <typename Take>
bool ForEachPlainItem(std::string_view text, Take&& take) {
  constexpr std::size_t kMostItems = 16;
  constexpr std::size_t kLongest = 255;  // the bounds fit a byte
  if (text.size() > kLongest) return false;
  const auto kind = [](char c) { return detail::kPlainLineBytes[static_cast<unsigned char>(c)]; };
  unsigned char starts[kMostItems];
  unsigned char ends[kMostItems];
  std::size_t count = 0;
  const std::size_t n = text.size();
  for (std::size_t pos = 0; pos < n;) {
    const unsigned char k = kind(text[pos]);
    if (k == 1) {
      ++pos;
      continue;
    }
    if (k == 2 || count == kMostItems) return false;
    starts[count] = static_cast<unsigned char>(pos);
    while (++pos < n && kind(text[pos]) == 0) {
    }
    ends[count++] = static_cast<unsigned char>(pos);
  }
  for (std::size_t i = 0; i < count; ++i)
    take(std::string_view(text.data() + starts[i], static_cast<std::size_t>(ends[i] - starts[i])));
  return true;
}

// The cards of a play's plain lines (see ForEachPlainItem) in capitals, as
// the comma-text they are stored as: no card of a plain line needs quotes,
// so a line goes in by one walk that copies its bytes, a comma for each run
// of blanks, where a card at a time into the section's items cost four
// times as much. The cards stand after the section's items.
class PlainCardRun {
 public:
  // Appends the cards of text and returns true when it is plain; returns
  // false, having added nothing, for any other line.
  bool AddLine(std::string_view text);
  // The same for a line as it stands in the file, of 8 to 16 bytes, with no
  // ";" or "{" comment: false, having added nothing, for any other line, so
  // that nearly every line of a play is ruled in and taken in one compare.
  bool AddUncommentedLine(std::string_view text) {
    return text.size() >= kBlockFrom && text.size() <= kBlockTo && AddBlock<true>(text) == Block::Added;
  }
  std::size_t Count() const { return count_; }
  // The last card; there must be one.
  std::string_view Last() const { return std::string_view(text_.data() + last_, used_ - last_); }
  // The cards, a comma between each two.
  std::string_view Text() const { return std::string_view(text_.data(), used_); }
  void Clear() { used_ = count_ = last_ = 0; }

 private:
  // A line of 8 to 16 bytes whose cards stand one blank apart, read as one
  // block: the block's bytes, each blank made a comma, are the cards' text.
  static constexpr std::size_t kBlockFrom = 8;
  static constexpr std::size_t kBlockTo = 16;
  enum class Block : unsigned char { Added, NotPlain, Other };
  template <bool kCommentsMarked>
  Block AddBlock(std::string_view text);
  bool AddBytes(std::string_view text);
  void Reserve(std::size_t bytes) {
    if (used_ + bytes > text_.size()) text_.resize(std::max(2 * text_.size(), used_ + bytes + 64));
  }

  std::string text_;  // [0, used_) holds the cards; the rest is room
  std::size_t used_ = 0;
  std::size_t count_ = 0;
  std::size_t last_ = 0;  // where the last card begins
};

// The last value given to each tag name, letter case aside: what a later
// "#" value repeats. It is set for every tag of every game, so the value is
// assigned into the string kept for its name, and the name after the one
// found last is tried first (games give their tags in the same order), then
// that one again and the first; other names are found through an index of
// the folded names, so that a game of thousands of distinct tags is read in
// linear time.
class LastTagValues {
 public:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  // "" for a name never given, or last given an empty value.
  const std::string& Get(std::string_view name) const;
  // An empty value forgets the name.
  void Set(std::string_view name, std::string_view value);
  // The same, for a caller that keeps where name was found (kUnknown before
  // it was): an entry, once made, stays the name's, so a name read again
  // need not be looked for.
  const std::string& Get(std::string_view name, std::size_t& entry) const;
  void Set(std::string_view name, std::string_view value, std::size_t& entry);

 private:
  // The entry of name, or values_.size().
  std::size_t Find(std::string_view name) const;
  // entry, or when kUnknown, name's entry if it has one.
  std::size_t Known(std::string_view name, std::size_t& entry) const {
    if (entry == kUnknown) {
      const std::size_t found = Find(name);
      if (found < values_.size()) entry = found;
    }
    return entry;
  }
  bool Holds(std::size_t i, std::string_view name) const {
    return i < values_.size() && SameText(values_[i].first, name);
  }

  // Names differ, letter case aside; a forgotten name keeps its entry with
  // an empty value.
  std::vector<std::pair<std::string, std::string>> values_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> entry
  mutable std::size_t next_ = 0;
};

// The names written into the current game's section, as hashes of their
// folded text. The reader makes each game's section and alone writes to it,
// so a name it has not written there has no line to replace, and the store
// appends it without a search of the section's lines (that search, for every
// tag of every game, was about a twentieth of the reading). Two names of one
// hash cost no more than the search.
class WrittenNames {
 public:
  // A section that did not exist before this game (true), or one that may
  // hold lines of any name (false: nothing is vouched for).
  void Begin(bool sectionIsNew);
  // Records name; Absent when the section cannot hold a line of that name.
  KeyPresence Note(std::string_view name);
  // The same for a name whose NameHash and whether it holds "=" are known.
  KeyPresence Note(std::uint64_t hash, bool holdsEquals);
  static std::uint64_t NameHash(std::string_view name);

 private:
  // False when hash was recorded before.
  bool Insert(std::uint64_t hash);
  void Grow();

  static constexpr std::size_t kFirstSlots = 64;
  std::vector<std::uint64_t> slots_;  // open addressing; 0 is empty; a power of two
  std::size_t used_ = 0;
  bool sectionIsNew_ = false;
};

// What a tag's name alone makes the reader do with it.
struct TagRole {
  static constexpr int kDealOpener = 2;
  // Tags whose value the reader reads or rewrites, when spelled exactly so.
  enum class Value : unsigned char { Stored, BoardNumber, Note, RoomName };
  bool core = false;  // describes the deal or its play
  int opener = -1;    // Event, Board, Deal: index into TPBNReader::OpenersRead
  int section = -1;   // the section state it opens (see StartSection), or -1
  Value value = Value::Stored;
};

// What a tag's name alone decides, kept for each spelling read: games give
// the same names in the same order, so that nearly every tag finds its
// name's role, stored key and hash as the one after the tag before, by one
// comparison, rather than by a lookup, a re-casing and a hash of its own.
struct TagName {
  std::string spelled;  // as the file writes it
  TagRole role;
  std::string key;  // as stored: spelled, re-cased when in capitals
  bool recased = false;  // key differs from spelled
  std::uint64_t keyHash = 0;  // WrittenNames::NameHash(key)
  bool keyHoldsEquals = false;
  std::size_t lastValue = LastTagValues::kUnknown;  // its entry there
};

class TagNames {
 public:
  // The entry of spelled, made at its first reading; entries stay in place.
  // Inline for the name after the one found last, as nearly every tag is.
  TagName& Of(std::string_view spelled) {
    if (next_ < names_.size() && SameBytes(names_[next_]->spelled, spelled)) return *names_[next_++];
    return Find(spelled);
  }

 private:
  TagName& Find(std::string_view spelled);

  std::vector<std::unique_ptr<TagName>> names_;  // in place as CurrentKey views them
  std::unordered_map<std::string, std::size_t> index_;  // spelled -> entry
  std::size_t next_ = 0;
};

// Where a tag's first blank, first quote and first "]" stand in its text,
// std::string_view::npos for one that is not there.
struct TagMarks {
  std::size_t blank = std::string_view::npos;
  std::size_t quote = std::string_view::npos;
  std::size_t close = std::string_view::npos;
};

class TPBNReader {
 public:
  TPBNReader(TextLines& lines, TBiggerINIFile& target);
  // Reads every line into the target and shows the first read errors.
  void Run();

 private:
  // ---- scanner and tags (PBNReader.cpp) ----
  void ReadLine(int i);
  void EndGameAtBlankLine(int i);
  void OpenGame();
  void CheckSectionCut();
  bool OpensAnotherGame();
  bool DealFollows();
  void BeginGameWithoutBlankLine();
  void ScanStep();
  void ReadSectionLine();
  std::string_view TakeSectionComments(std::string_view& openComment);
  void TakeComment();
  void OpenBraceComment(std::string_view text);
  void ContinueBraceComment();
  void FindTag();
  void ContinueTag();
  void ParseTag(std::string_view text, std::size_t tagStart, const TagMarks& marks);
  bool ApplyCoreAndInheritance(std::string_view text);
  void UseTagValue();
  void InheritTagValue();
  void CloseOpenSection();
  void ReportUnclosedComment();
  void BeginGame(int i);
  void EndGame();
  void StartGame();
  void WriteGameNAGs();
  void FlushComments();
  void AddReadError(const ProblemKind& kind, std::string_view text);
  void SkipLine() { ScanPos = Line.size(); }
  int SectionCount() const;
  void WriteINI(std::string_view name, std::string_view value);
  void WriteLine(std::string_view name, std::string_view value, KeyPresence presence);

  // ---- auction (PBNReaderAuction.cpp) ----
  void StartSection(int k);
  void ReadAuctionLine(std::string_view text);
  void ReadAnnotatedCalls(std::string_view text);
  void TakeCall(std::string_view entry);
  static void NormaliseCallWord(std::string& t);
  void AddCall(std::string_view t);
  void TakeSymbol(std::string& rest, std::string_view symbol, const char* nag);
  void TakeDollarNAGs(const std::string& rest);
  std::string BuildNAGSuffix();
  bool AuctionComplete() const;
  void FinishAuction();

  // ---- play, tables and notes (PBNReaderSections.cpp) ----
  void ReadPlayLine(std::string_view text);
  void MovePlainCards();
  std::size_t SectionItemCount() const {
    return SectionItems.Count() + PlainCards.Count() + static_cast<std::size_t>(RowsHeld);
  }
  void ClearSectionItems();
  std::string_view SectionValue();
  bool PlayComplete() const;
  void FinishPlay();
  void ReadOptimumResultLine();
  void PlaceRow(int seat, int denomination);
  bool HoldRow(int seat, int denomination, std::string_view tricks);
  void MoveHeldRows();
  void FinishResultTable();
  void ReadOptimumPlayLine();
  void WriteSectionAndClose();
  void ParseNoteTag();
  std::string_view Rest() const { return Line.substr(ScanPos); }

  TextLines& Lines;
  TBiggerINIFile& Target;

  std::string_view Line;  // the current line after its leading characters are stripped
  TPBNReadState State = TPBNReadState::rsNone;
  std::size_t ScanPos = 0;
  // A game begins at its first tag line: a stretch of comments alone (a
  // file's header block) is no game, and its comments go to the next one.
  bool GameHasTag = false;
  // The state a "{" comment that spans lines interrupted, taken up again
  // after its "}": a comment inside an auction or a play is only a comment.
  TPBNReadState ResumeState = TPBNReadState::rsNone;
  int LineIndex = 0;  // of the current line, from 0
  int BraceLine = 0;  // where the open "{" comment began
  // The key of the tag or section being read: a name in TagSpellings,
  // NoteKeyText or a literal.
  std::string_view CurrentKey;
  std::string NoteKeyText;  // the numbered key of the Note tag being read
  std::string CommentKey;   // "_" + CurrentKey
  TagRole Role;  // of the tag being read, by the name it was given
  TagName* Tag = nullptr;  // the name of the tag being read, in TagSpellings
  TagNames TagSpellings;
  // The value of the tag being read: a view into the tag's text, or into
  // TagValueText once the reader has given it another value.
  std::string_view TagValue;
  std::string TagValueText;
  std::string BoardText;
  std::string OpenTag;  // text of a tag whose "]" is still to come (rsTag)
  // The items of the open Auction, Play or table section, the tag's own
  // value first.
  CommaTextItems SectionItems;
  CommaTextItems PlacedItems;  // a result table's rows in their places
  PlainCardRun PlainCards;     // the play's cards after SectionItems
  std::string SectionJoined;   // SectionItems and PlainCards as one text
  std::string SectionText;  // a section line's calls or cards around a "{}" comment
  std::string CallEntry;    // a call with the annotations written after it, as written
  CommaTextItems Comments;
  std::vector<std::string> PendingNAGs;
  std::vector<std::string> GameNAGs;
  LastTagValues PrevTags;
  WrittenNames SectionNames;
  TStringList* GameLines = nullptr;  // Section's lines, once the game wrote there
  TStringList StickyTags;
  int CardsPlayed = 0;
  int ExpectedRows = 0;
  // Per place of an open OptimumResultTable (seat * 5 + denomination), the
  // row its labels put there, -1 while none; RowsPlaced stays true while
  // every row has labels, and labels no row before it had.
  std::array<signed char, 20> RowOfPlace{};
  bool RowsPlaced = false;
  // While every row is plain ("N NT 12") and placed, the rows are held here,
  // by place, rather than as items (the section's items are then only the
  // tag's value): the table is written from its places in one walk.
  int RowsHeld = 0;
  std::array<std::array<char, 2>, 20> HeldTricks{};
  std::array<unsigned char, 20> HeldTrickSize{};
  bool Damaged = false;
  // Which of Event, Board and Deal the current game has read.
  std::array<bool, 3> OpenersRead{};
  int SectionCounter = 0;
};

}  // namespace bridge
