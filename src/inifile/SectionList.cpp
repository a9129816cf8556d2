// The store's list of sections and its index of the folded names.
#include "inifile/SectionList.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/CaseFold.h"

namespace bridge {

// The index answers "first section of this name at or after a position,
// wrapping round" without a pass over the list: a game file of a large event
// holds tens of thousands of board sections, and the readers and the game
// object jump between them. It is a linear-probing table with one slot per
// section, kept at most half full.

namespace {
constexpr std::size_t kLinesWrittenBack = 4;
}  // namespace

std::uint32_t TSectionList::HashName(std::string_view name) {
  // The slot is taken from the low bits, which the high half helps mix.
  const std::uint64_t h = TextHash(name);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

int TSectionList::FindFrom(std::string_view S, int start) const {
  if (names_.Empty()) return -1;
  // The readers and the game walk the sections in order: the one sought is
  // mostly the one found last, or the one after it (the first of a circular
  // scan once start is passed), and two comparisons beat a hash.
  if (start >= 0 && start < Count()) {
    if (SameText(names_.Strings(start), S)) return start;
    const int next = start + 1 == Count() ? 0 : start + 1;
    if (SameText(names_.Strings(next), S)) return next;
  }
  const std::uint32_t h = HashName(S);
  const size_t mask = slots_.size() - 1;
  int first = -1;
  int next = -1;
  for (size_t i = h & mask; slots_[i].position >= 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash != h || !SameText(names_.Strings(slot.position), S)) continue;
    if (first < 0 || slot.position < first) first = slot.position;
    if (slot.position >= start && (next < 0 || slot.position < next)) next = slot.position;
  }
  return next >= 0 ? next : first;
}

int TSectionList::IndexOf(std::string_view S) {
  const int found = FindFrom(S, FPrevIndex);
  if (found >= 0) FPrevIndex = found;
  return found;
}

void TSectionList::IndexAdd(const std::string& name, int position) {
  if (static_cast<size_t>(Count()) * 2 > slots_.size()) {
    RebuildIndex();  // names_ holds the new entry already
    return;
  }
  const std::uint32_t h = HashName(name);
  const size_t mask = slots_.size() - 1;
  size_t i = h & mask;
  while (slots_[i].position >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{h, position};
}

// Removal shifts later slots of the run back, so that no lookup stops early
// at the hole (no tombstones).
void TSectionList::IndexRemove(const std::string& name, int position) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t i = HashName(name) & mask;
  while (slots_[i].position != position) {
    if (slots_[i].position < 0) return;
    i = (i + 1) & mask;
  }
  for (size_t j = (i + 1) & mask; slots_[j].position >= 0; j = (j + 1) & mask) {
    const size_t home = slots_[j].hash & mask;
    // Slot j may move into the hole at i unless its home lies cyclically in (i, j].
    const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (homeBetween) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = Slot{};
}

// Positions at or after from move by `by` when an entry is inserted or removed
// in the middle; appending and removing the last entry never get here.
void TSectionList::ShiftPositions(int from, int by) {
  for (Slot& slot : slots_)
    if (slot.position >= from) slot.position += by;
}

void TSectionList::RebuildIndex() {
  size_t size = 16;
  while (size < static_cast<size_t>(Count()) * 2) size *= 2;
  slots_.assign(size, Slot{});
  const size_t mask = size - 1;
  for (int p = 0; p < Count(); ++p) {
    const std::uint32_t h = HashName(names_.Strings(p));
    size_t i = h & mask;
    while (slots_[i].position >= 0) i = (i + 1) & mask;
    slots_[i] = Slot{h, p};
  }
}

void TSectionList::SetSorted(bool sorted) {
  if (sorted == names_.Sorted()) return;
  names_.SetSorted(sorted);
  if (sorted) RebuildIndex();
}

int TSectionList::AddSection(const std::string& name) {
  // The readers fill one section after another, so the one begun last is
  // complete when the next begins, but for what loading then writes back
  // into each game (Room, Score, ScoreIMP, ScoreMP). Its room is made its
  // lines and those (grown by doubling, a game of 27 lines held room for
  // 32; cut to its lines alone, it doubled again at the write-backs), and
  // the new section, likely of its shape, starts with as much room, so
  // that neither grows on the way.
  std::size_t room = 0;
  if (!lists_.empty()) {
    room = static_cast<std::size_t>(lists_.back()->Count()) + kLinesWrittenBack;
    lists_.back()->FitRoom(room);
  }
  lists_.push_back(std::make_unique<TStringList>());
  lists_.back()->FitRoom(room);
  // A sorted list would swallow a name it holds already; the store only adds
  // missing names, but accepting the duplicate keeps ownership and index exact.
  const TDuplicates rule = names_.Duplicates();
  names_.SetDuplicates(TDuplicates::dupAccept);
  const int place = names_.AddObject(name, lists_.back().get());
  names_.SetDuplicates(rule);
  if (place != Count() - 1) ShiftPositions(place, 1);
  IndexAdd(name, place);
  return place;
}

void TSectionList::Delete(int index) {
  const std::string name = names_.Strings(index);
  const TObject* list = names_.Objects(index);
  IndexRemove(name, index);
  names_.Delete(index);
  if (index != Count()) ShiftPositions(index + 1, -1);
  // Owned lists are kept in creation order; the one going is usually the
  // last created or near it.
  for (size_t j = lists_.size(); j-- > 0;)
    if (lists_[j].get() == list) {
      lists_.erase(lists_.begin() + static_cast<std::ptrdiff_t>(j));
      break;
    }
}

void TSectionList::Rename(int index, const std::string& name) {
  const std::string old = names_.Strings(index);
  names_.SetString(index, name);  // refused in sorted mode
  IndexRemove(old, index);
  IndexAdd(name, index);
}

// Pairs are compared in text order: each later section of a name against the
// one that survived so far, so three or more of one name leave exactly one
// and none is discarded twice. Callbacks come in name order, as a walk over
// the sorted names gives them.
bool TSectionList::EraseDuplicates(const TEraseSectionCallback& callBackProc) {
  if (Count() < 2) return false;
  std::vector<int> order(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return CompareText(names_.Strings(a), names_.Strings(b)) < 0;
  });
  std::vector<int> discarded;
  for (size_t g = 0; g < order.size();) {
    size_t end = g + 1;
    while (end < order.size() && SameText(names_.Strings(order[g]), names_.Strings(order[end]))) ++end;
    int survivor = order[g];
    for (size_t k = g + 1; k < end; ++k) {
      const int later = order[k];
      const bool keepFirst =
          !callBackProc || callBackProc(names_.Strings(survivor), *GetSectionItems(survivor),
                                        *GetSectionItems(later));
      discarded.push_back(keepFirst ? later : survivor);
      if (!keepFirst) survivor = later;
    }
    g = end;
  }
  if (discarded.empty()) return false;
  std::sort(discarded.begin(), discarded.end(), std::greater<int>());
  std::unordered_map<const TObject*, bool> gone;
  for (int i : discarded) {
    gone[names_.Objects(i)] = true;
    names_.Delete(i);
  }
  std::erase_if(lists_, [&gone](const auto& l) { return gone.count(l.get()) > 0; });
  RebuildIndex();
  return true;
}

void TSectionList::Clear() {
  names_.Clear();
  lists_.clear();
  slots_.clear();
}

bool SameLines(const TStringList& A, const TStringList& B) {
  if (A.Count() != B.Count()) return false;
  for (int i = 0; i < A.Count(); ++i)
    if (A.Strings(i) != B.Strings(i)) return false;
  return true;
}

}  // namespace bridge
