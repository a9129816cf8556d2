// The shared lines, narrowed section by section. Each section's lines are
// read once, each name known by its place: a name lookup for every shared
// line read the section again for each.
#include "output/SharedTags.h"

#include <algorithm>
#include <utility>

#include "game/Game.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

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

}  // namespace

SharedTagLines::SharedTagLines(const TStringList& first) {
  lines_.SetSorted(true);
  lines_.AddStrings(first);
  for (std::size_t i = 0; i < MandatoryTags.size(); ++i) {
    if (lines_.IndexOfName(MandatoryTags[i]) < 0) lines_.Add(std::string(MandatoryTags[i]) + "=");
  }
  for (int i = lines_.Count() - 1; i >= 0; --i) {
    if (IsPerGameTag(lines_.Names(i))) lines_.Delete(i);
  }
  LearnNames();
}

// The distinct names of the lines; a line without "=" asks for the empty
// name, as a name lookup of its name does.
void SharedTagLines::LearnNames() {
  names_.clear();
  nameOf_.clear();
  values_.clear();
  for (const TStringList::Entry& line : lines_) {
    const auto [name, value] = SplitLine(line.text);
    values_.emplace_back(value);
    nameOf_.push_back(NameIndex(name));
    if (nameOf_.back() == names_.size()) names_.emplace_back(name);
  }
  firstValues_.assign(names_.size(), std::nullopt);
  places_ = NamesByPlace<std::size_t>();
  nameOfId_.clear();
}

// The index of name in names_, letter case aside; names_.size() for none.
std::size_t SharedTagLines::NameIndex(std::string_view name) const {
  std::size_t k = 0;
  while (k < names_.size() && !SameText(names_[k], name)) ++k;
  return k;
}

bool SharedTagLines::DropDiffering() {
  bool dropped = false;
  for (int i = lines_.Count() - 1; i >= 0; --i) {
    const auto line = static_cast<std::size_t>(i);
    if (firstValues_[nameOf_[line]].value_or(std::string_view()) != values_[line]) {
      lines_.Delete(i);
      dropped = true;
    }
  }
  if (dropped) LearnNames();
  return dropped;
}

// Stops once every name has its value.
void SharedTagLines::Narrow(const TStringList& section) {
  std::fill(firstValues_.begin(), firstValues_.end(), std::nullopt);
  std::size_t missing = names_.size();
  std::size_t place = 0;
  const auto decide = [this](std::string_view name) { return NameIndex(name); };
  for (auto line = section.begin(); line != section.end() && missing > 0; ++line, ++place) {
    const auto* known = places_.Find(place, line->text, decide);
    if (known == nullptr || known->verdict == names_.size()) continue;
    std::optional<std::string_view>& first = firstValues_[known->verdict];
    if (first) continue;
    first = std::string_view(line->text).substr(known->name.size() + 1);
    --missing;
  }
  DropDiffering();
}

bool SharedTagLines::Narrow(const TStringList& section, const std::vector<FirstLine>& firstLines) {
  std::fill(firstValues_.begin(), firstValues_.end(), std::nullopt);
  for (const FirstLine& first : firstLines) {
    if (first.id >= nameOfId_.size()) nameOfId_.resize(first.id + 1, kUnknown);
    const std::string_view text = section.begin()[first.line].text;
    std::size_t& name = nameOfId_[first.id];
    if (name == kUnknown) name = NameIndex(text.substr(0, first.nameLength));
    if (name == names_.size()) continue;
    firstValues_[name] = text.substr(first.nameLength + 1);
  }
  return DropDiffering();
}

TStringList FindSharedTagLines(const TSectionList& sections) {
  if (sections.Count() < 2) return {};
  SharedTagLines shared(*sections.GetSectionItems(0));
  // The sections' own line lists are compared in place: copying each into
  // DealList first, as a scratch list, would cost a copy per game.
  for (int s = 1; s < sections.Count() && !shared.Empty(); ++s) {
    shared.Narrow(*sections.GetSectionItems(s));
  }
  return shared.Take();
}

}  // namespace bridge
