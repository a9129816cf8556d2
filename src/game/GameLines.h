// The lines of the current game as the writer reads them.
//
// A parse for writing rewrites a few of a game's lines (the vulnerability's
// name, the calls, a passed-out board's tags) for the writer alone, while it
// writes the score and room back into the store. A copy of the section per
// game, to rewrite in, was the largest copy of a conversion; here the lines
// are read where the store keeps them and only the lines that differ are
// held aside: a line the parse rewrote, and a line whose store text a
// write-back changed (the writer shows the file's own).
//
// Contract:
// - Between Start and Finish the lines are the section's first lines as Start
//   found them (base lines), each with its rewrite or held text, then the
//   lines SetValue appended; SetValue and Delete act as TStringList's do on
//   a copy of those lines that folds letter case, as DealList does.
// - After Finish (or Show) the lines are read by index and are views: into
//   the section's lines (valid while the store's section is not changed)
//   and into this object (valid until the next Start or Show).
// - Show views a list as it stands; Delete then deletes from that list too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

class TStringList;

class GameLines {
 public:
  // Base lines: the first lines of section (none when nullptr).
  void Start(const TStringList* section);
  // Before the store changes base line at: its text now is kept as the
  // game's. A line already rewritten or taken out is left as it is.
  void HoldBaseLine(int at);
  // Before the store changes base lines it cannot name: every base line is
  // kept as it stands.
  void HoldAll();
  // TStringList::SetValue. hint: where a walk of the section found the
  // name's first line (any other value when unknown); a line there that
  // already reads name=value is then left as it is with no search.
  void SetValue(std::string_view name, std::string_view value, int hint);
  // Ends the changes: the lines are then read by index.
  void Finish();
  // The lines of list as they stand, read by index; list outlives the view.
  void Show(TStringList& list);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const { return *lines_[static_cast<std::size_t>(i)]; }
  std::span<const std::string* const> Lines() const { return lines_; }
  // TStringList::IndexOfName on a list that folds letter case.
  int IndexOfName(std::string_view name) const;
  // TStringList::Delete; a shown list loses the line too.
  void Delete(int i);

 private:
  enum class State : std::uint8_t { Base, Own, Gone };
  const std::string& BaseText(std::size_t i) const;
  // The first line of name: a base line's index, baseCount_ + k for the
  // k-th appended line, -1 for none.
  int Find(std::string_view name) const;

  const TStringList* base_ = nullptr;
  std::size_t baseCount_ = 0;
  std::vector<State> states_;
  // The text of each base line whose state is Own; buffers reused game to
  // game.
  std::vector<std::string> own_;
  std::vector<std::string> appended_;
  bool noneGone_ = true;
  TStringList* shown_ = nullptr;
  std::vector<const std::string*> lines_;
};

}  // namespace bridge
