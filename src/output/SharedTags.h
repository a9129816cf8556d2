// The tags every section of a store shares, which the writer gives once, as
// "##", in the first game.
//
// Contract:
// - The shared lines start as the first section's lines in a sorted list
//   (the store's order, letter case aside), with an empty line for each
//   mandatory tag it has no line of, less the per-game tags. Each later
//   section drops every line whose value differs from that of the section's
//   first line of the same name, letter case aside (empty when it has
//   none); a line without "=" has the empty name.
// - Fewer than two sections share nothing: the list stays empty and
//   unsorted.
// - A pass that reads every line of each section anyway (the pruning) can
//   hand each section's first line of each name to Narrow, in place of the
//   section's lines: the result is the same.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inifile/SectionList.h"
#include "platform/NamesByPlace.h"
#include "platform/StringList.h"

namespace bridge {

class SharedTagLines {
 public:
  // A section's first line of a name, at place line, the name its first
  // nameLength bytes: id numbers the name, letter case aside, the same way
  // for every section the caller hands on.
  struct FirstLine {
    std::size_t id;
    std::size_t nameLength;
    int line;
  };

  // Starts from the first section's lines.
  explicit SharedTagLines(const TStringList& first);

  // Narrowed by a later section, whose lines are read until every shared
  // name has its value.
  void Narrow(const TStringList& section);
  // Narrowed by a later section read already: firstLines holds, for each
  // name of its lines that Shares, the place of the first one. True when a
  // line was dropped (a name may then be shared no more).
  bool Narrow(const TStringList& section, const std::vector<FirstLine>& firstLines);

  bool Empty() const { return lines_.Empty(); }
  // Whether a line of name, letter case aside, is among the shared lines.
  bool Shares(std::string_view name) const { return NameIndex(name) < names_.size(); }
  TStringList Take() { return std::move(lines_); }

 private:
  void LearnNames();
  std::size_t NameIndex(std::string_view name) const;
  bool DropDiffering();

  TStringList lines_;
  std::vector<std::string> names_;
  // The names_ index and the value of each of lines_'s lines, by index.
  std::vector<std::size_t> nameOf_;
  std::vector<std::string> values_;
  // The value of each name in the section at hand, none while no line has it.
  std::vector<std::optional<std::string_view>> firstValues_;
  NamesByPlace<std::size_t> places_;
  // The names_ index of each FirstLine id, once asked (kUnknown before).
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::vector<std::size_t> nameOfId_;
};

// The shared lines of sections as they stand.
TStringList FindSharedTagLines(const TSectionList& sections);

// The shared lines of a store, worked out by a pass that had the store's
// lines in hand; known once they are there (an empty list can be all of it).
struct SharedTags {
  TStringList lines;
  bool known = false;
};

}  // namespace bridge
