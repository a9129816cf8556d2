// The tags a parse of the current game reads, each found once per parse.
//
// Some 25 tags, each found by a search of the game's lines, cost a parse
// more than its own work; one walk over the lines fills them all. The
// values are copies kept in buffers that outlive the walk: the parse writes
// back into the store and into DealList while it reads, which may move the
// lines a view would point into, and buffers reused from game to game cost
// no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/NamesByPlace.h"

namespace bridge {

class TStringList;

enum class GameTag : std::uint8_t {
  Board, Room, Event, Round, Site, Date, Scoring, Table, HomeTeam, VisitTeam, NAGs,
  North, East, South, West, Deal, Dealer, Vulnerable, OptimumResultTable, Auction,
  Play, Declarer, Contract, Score, Result, ScoreIMP, ScoreMP, ScorePercentage,
  AuctionComments, PlayComments
};

// The names, one by one with GameTag.
inline constexpr std::array<std::string_view, 30> GameTagNames{
    "Board",    "Room",       "Event",   "Round",    "Site",     "Date",
    "Scoring",  "Table",      "HomeTeam", "VisitTeam", "NAGs",   "North",
    "East",     "South",      "West",    "Deal",     "Dealer",   "Vulnerable",
    "OptimumResultTable",     "Auction", "Play",     "Declarer", "Contract",
    "Score",    "Result",     "ScoreIMP", "ScoreMP", "ScorePercentage",
    "_Auction", "_Play"};

inline constexpr std::string_view NameOfTag(GameTag tag) {
  return GameTagNames[static_cast<std::size_t>(tag)];
}

// A set of tags, one bit each.
using GameTagSet = std::uint32_t;
static_assert(GameTagNames.size() <= 32, "a set holds every tag");
inline constexpr GameTagSet TagSet(std::initializer_list<GameTag> tags) {
  GameTagSet set = 0;
  for (const GameTag tag : tags) set |= GameTagSet{1} << static_cast<unsigned>(tag);
  return set;
}
inline constexpr GameTagSet kAllGameTags = (GameTagSet{1} << GameTagNames.size()) - 1;

// Whether text is a, sep and b one after the other: a line that already
// reads key=value, compared without building it.
inline bool IsJoined(std::string_view text, std::string_view a, std::string_view sep, std::string_view b) {
  return text.size() == a.size() + sep.size() + b.size() && text.starts_with(a) &&
         text.substr(a.size(), sep.size()) == sep && text.ends_with(b);
}

namespace detail {

// Each tag's value as the lines' Values() gives it: the value of the first
// line whose name (the text before its first "=") is the tag's, letter case
// aside unless the lines compare case-sensitively; empty without such a line.
// Beside each value, where the walk found it: the index the lines'
// IndexOfName would give, so that a write-back needs no search.
class GameTagValues {
 public:
  // What LineOf gives for a wanted tag that no line names, and for a tag
  // that was not wanted.
  static constexpr int kAbsent = -1;
  static constexpr int kNotRead = -2;

  // Replaces every value and line: those of lines for a tag of wanted,
  // empty and kNotRead for any other (a parse that needs a few tags copies
  // no others). Nothing refers to lines after.
  void Read(const TStringList& lines, GameTagSet wanted = kAllGameTags);
  const std::string& operator[](GameTag tag) const { return values_[static_cast<std::size_t>(tag)]; }
  void Set(GameTag tag, std::string_view value) { values_[static_cast<std::size_t>(tag)].assign(value); }
  // The index of the tag's first line in the lines read, kAbsent or kNotRead.
  int LineOf(GameTag tag) const {
    const GameTagSet bit = TagSet({tag});
    if ((found_ & bit) != 0) return lines_[static_cast<std::size_t>(tag)];
    return (wanted_ & bit) != 0 ? kAbsent : kNotRead;
  }
  void SetLineOf(GameTag tag, int line);

 private:
  // The tag named by text, the line at place of its game, -1 for none, with
  // the length of its name; -1 and no length for a line without "=".
  int TagAt(std::size_t place, std::string_view text, bool caseSensitive, std::size_t& nameLength) {
    const auto* known = places_.Find(place, text, [caseSensitive](std::string_view name) {
      return FoldedNameIndex<GameTagNames>::Find(name, caseSensitive);
    });
    if (known == nullptr) return -1;
    nameLength = known->name.size();
    return known->verdict;
  }

  std::array<std::string, GameTagNames.size()> values_;
  // A line is kept for the tags of found_ only: a read sets no line for
  // the others.
  std::array<int, GameTagNames.size()> lines_{};
  GameTagSet wanted_ = 0;
  GameTagSet found_ = 0;
  // Each line's tag by the names seen at its place in the games read
  // before, for one rule of letter case.
  NamesByPlace<int> places_;
  bool placesCaseSensitive_ = false;
};

}  // namespace detail
}  // namespace bridge
