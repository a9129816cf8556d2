/*
 * Lets the writer read a game's lines in place in the store's section while keeping aside only the
 * lines that differ. Start marks every section line Base. HoldBaseLine and SetValue copy a line's
 * text into own_ and mark it Own. An emptied value marks a base line Gone, and new names go to
 * appended_. Finish then lists the lines that remain, base lines first and appended lines after,
 * for reading by index. Show instead views an existing list, and Delete then removes the line
 * there too.
 */
#include "game/GameLines.h"

#include "game/GameTags.h"
#include "platform/CaseFold.h"
#include "platform/StringList.h"

namespace bridge {

namespace {

// TStringList's rule for a line of name, letter case aside.
bool HasName(std::string_view text, std::string_view name) {
  // The name must be followed at once by "=": for name "Deal", "Deal=N:AK" matches but "Dealer=N"
  // does not, since text[4] is 'e'.
  return text.size() > name.size() && text[name.size()] == '=' && SameText(text.substr(0, name.size()), name);
}

}  // namespace

void GameLines::Start(const TStringList* section) {
  base_ = section;
  baseCount_ = section == nullptr ? 0 : static_cast<std::size_t>(section->Count());
  states_.assign(baseCount_, State::Base);
  // own_ only grows, so its strings keep their buffers from game to game; entries at baseCount_ or
  // beyond are not read.
  if (own_.size() < baseCount_) own_.resize(baseCount_);
  appended_.clear();
  // A walk that compares names exactly may find a later line than the
  // folded lookup would.
  noneGone_ = section == nullptr || !section->CaseSensitive();
  shown_ = nullptr;
  lines_.clear();
}

const std::string& GameLines::BaseText(std::size_t i) const {
  // A Gone line still gives the section's text here; Find and Finish skip Gone states themselves.
  return states_[i] == State::Own ? own_[i] : base_->begin()[static_cast<std::ptrdiff_t>(i)].text;
}

void GameLines::HoldBaseLine(int at) {
  if (at < 0 || static_cast<std::size_t>(at) >= baseCount_) return;
  const std::size_t i = static_cast<std::size_t>(at);
  // Only a Base line is copied: an Own line already holds the text to show, and a Gone line is not
  // shown.
  if (states_[i] != State::Base) return;
  own_[i] = BaseText(i);
  states_[i] = State::Own;
}

void GameLines::HoldAll() {
  for (std::size_t i = 0; i < baseCount_; ++i) HoldBaseLine(static_cast<int>(i));
}

int GameLines::Find(std::string_view name) const {
  // A name holding "=" names no line.
  if (name.find('=') != std::string_view::npos) return -1;
  for (std::size_t i = 0; i < baseCount_; ++i) {
    if (states_[i] != State::Gone && HasName(BaseText(i), name)) return static_cast<int>(i);
  }
  for (std::size_t k = 0; k < appended_.size(); ++k) {
    if (HasName(appended_[k], name)) return static_cast<int>(baseCount_ + k);
  }
  return -1;
}

void GameLines::SetValue(std::string_view name, std::string_view value, int hint) {
  // The walk's line is the name's first while no line was taken out.
  if (noneGone_ && !value.empty() && hint >= 0 && static_cast<std::size_t>(hint) < baseCount_ &&
      IsJoined(BaseText(static_cast<std::size_t>(hint)), name, "=", value)) {
    return;
  }
  const int found = Find(name);
  const bool appended = found >= 0 && static_cast<std::size_t>(found) >= baseCount_;
  // When found is -1 this subtraction wraps, but at is then read on no branch below.
  const std::size_t at = static_cast<std::size_t>(found) - (appended ? baseCount_ : 0);
  if (value.empty()) {
    if (found < 0) return;
    if (appended) {
      appended_.erase(appended_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      states_[at] = State::Gone;
      noneGone_ = false;
    }
    return;
  }
  std::string* line = nullptr;
  if (found < 0) {
    line = &appended_.emplace_back();
  } else if (appended) {
    line = &appended_[at];
  } else {
    // Once Own, BaseText reads own_, so later changes by the store to that section line are not
    // seen.
    states_[at] = State::Own;
    line = &own_[at];
  }
  line->assign(name).append("=").append(value);
}

void GameLines::Finish() {
  lines_.clear();
  for (std::size_t i = 0; i < baseCount_; ++i) {
    // The pointers into own_ and appended_ stay valid only while those vectors are left as they
    // are, which holds until the next Start.
    if (states_[i] != State::Gone) lines_.push_back(&BaseText(i));
  }
  for (const std::string& line : appended_) lines_.push_back(&line);
}

void GameLines::Show(TStringList& list) {
  Start(nullptr);
  shown_ = &list;
  for (const auto& entry : list) lines_.push_back(&entry.text);
}

int GameLines::IndexOfName(std::string_view name) const {
  if (name.find('=') != std::string_view::npos) return -1;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (HasName(*lines_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

void GameLines::Delete(int i) {
  if (shown_ != nullptr) {
    TStringList& list = *shown_;
    list.Delete(i);
    // The list's entries shift after a delete, so the view is built again from the list instead of
    // erasing one pointer.
    Show(list);
    return;
  }
  lines_.erase(lines_.begin() + i);
}

}  // namespace bridge
