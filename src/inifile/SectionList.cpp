#include <algorithm>
#include <functional>

#include "inifile/BiggerINI.h"
#include "platform/CaseFold.h"

namespace bridge {

// The index answers "first section of this name at or after a position,
// wrapping round" without a pass over the list: a game file of a large event
// holds tens of thousands of board sections, and the readers and the game
// object jump between them.

size_t TSectionList::FoldHash::operator()(std::string_view s) const {
  size_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(FoldChar(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool TSectionList::FoldEqual::operator()(std::string_view a, std::string_view b) const {
  return SameText(a, b);
}

TStringList* TSectionList::GetSectionItems(int index) const {
  names_.Strings(index);  // the list's own range check and error text
  return lists_[static_cast<size_t>(index)].get();
}

int TSectionList::FindFrom(std::string_view S, int start) const {
  if (names_.Empty()) return -1;
  if (start >= 0 && start < Count() && SameText(names_.Strings(start), S)) return start;
  const auto it = index_.find(S);
  if (it == index_.end()) return -1;
  const std::vector<int>& at = it->second;
  const auto next = std::lower_bound(at.begin(), at.end(), start);
  return next != at.end() ? *next : at.front();
}

int TSectionList::IndexOf(std::string_view S) {
  const int found = FindFrom(S, FPrevIndex);
  if (found >= 0) FPrevIndex = found;
  return found;
}

void TSectionList::IndexAdd(const std::string& name, int position) {
  std::vector<int>& at = index_[name];
  at.insert(std::upper_bound(at.begin(), at.end(), position), position);
}

void TSectionList::IndexRemove(const std::string& name, int position) {
  const auto it = index_.find(name);
  if (it == index_.end()) return;
  std::vector<int>& at = it->second;
  at.erase(std::remove(at.begin(), at.end(), position), at.end());
  if (at.empty()) index_.erase(it);
}

// Positions at or after from move by `by` when an entry is inserted or removed
// in the middle; appending and removing the last entry never get here.
void TSectionList::ShiftPositions(int from, int by) {
  for (auto& [name, at] : index_)
    for (int& p : at)
      if (p >= from) p += by;
}

void TSectionList::RebuildIndex() {
  index_.clear();
  for (int i = 0; i < Count(); ++i) index_[names_.Strings(i)].push_back(i);
}

void TSectionList::SetSorted(bool sorted) {
  if (sorted == names_.Sorted()) return;
  if (!sorted) {
    names_.SetSorted(false);
    return;
  }
  names_.SetSorted(true);
  // The names moved; put the owned lists in the same order again.
  std::unordered_map<const TObject*, size_t> where;
  for (size_t j = 0; j < lists_.size(); ++j) where[lists_[j].get()] = j;
  std::vector<std::unique_ptr<TStringList>> reordered;
  reordered.reserve(lists_.size());
  for (int i = 0; i < Count(); ++i) reordered.push_back(std::move(lists_[where[names_.Objects(i)]]));
  lists_ = std::move(reordered);
  RebuildIndex();
}

int TSectionList::AddSection(const std::string& name) {
  auto list = std::make_unique<TStringList>();
  TStringList* raw = list.get();
  int place = 0;
  // A sorted list would swallow a name it holds already; the store only adds
  // missing names, but an accepted duplicate keeps ownership and index exact.
  const TDuplicates rule = names_.Duplicates();
  names_.SetDuplicates(TDuplicates::dupAccept);
  place = names_.AddObject(name, raw);
  names_.SetDuplicates(rule);
  lists_.insert(lists_.begin() + place, std::move(list));
  if (place != Count() - 1) ShiftPositions(place, 1);
  IndexAdd(name, place);
  return place;
}

void TSectionList::Delete(int index) {
  const std::string name = names_.Strings(index);
  names_.Delete(index);
  lists_.erase(lists_.begin() + index);
  IndexRemove(name, index);
  if (index != Count()) ShiftPositions(index + 1, -1);
}

void TSectionList::Rename(int index, const std::string& name) {
  const std::string old = names_.Strings(index);
  names_.SetString(index, name);  // refused in sorted mode
  IndexRemove(old, index);
  IndexAdd(name, index);
}

// Pairs are compared in text order: each later section of a name against the
// one that survived so far, so three or more of one name leave exactly one
// and none is discarded twice.
bool TSectionList::EraseDuplicates(const TEraseSectionCallback& callBackProc) {
  if (Count() < 2) return false;
  std::vector<const std::vector<int>*> groups;
  for (const auto& [name, at] : index_)
    if (at.size() > 1) groups.push_back(&at);
  if (groups.empty()) return false;
  // Callbacks come in name order, as a walk over the sorted names gives them.
  std::stable_sort(groups.begin(), groups.end(), [this](const auto* a, const auto* b) {
    return CompareText(names_.Strings(a->front()), names_.Strings(b->front())) < 0;
  });
  std::vector<int> discarded;
  for (const std::vector<int>* at : groups) {
    int survivor = at->front();
    for (size_t k = 1; k < at->size(); ++k) {
      const int later = (*at)[k];
      bool keepFirst = true;
      if (callBackProc)
        keepFirst = callBackProc(names_.Strings(survivor), *GetSectionItems(survivor),
                                 *GetSectionItems(later));
      discarded.push_back(keepFirst ? later : survivor);
      if (!keepFirst) survivor = later;
    }
  }
  std::sort(discarded.begin(), discarded.end(), std::greater<int>());
  for (int i : discarded) {
    names_.Delete(i);
    lists_.erase(lists_.begin() + i);
  }
  RebuildIndex();
  return true;
}

void TSectionList::Clear() {
  names_.Clear();
  lists_.clear();
  index_.clear();
}

}  // namespace bridge
