#include "platform/StringList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/CaseFold.h"
#include "platform/MessageFormat.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

namespace bridge {

namespace {

// Whether two texts have the same name, as bytes (or both none): a line
// rewritten under its own name keeps its place in the name index.
bool SameNamePart(std::string_view a, std::string_view b) {
  const size_t eq = a.find('=');
  return eq == b.find('=') && (eq == std::string_view::npos || a.substr(0, eq) == b.substr(0, eq));
}

// A plain loop: the compiler gave up inlining the algorithm form into
// CommaTextItems::Add, a call for every call and card read.
bool NeedsQuotes(std::string_view item) {
  for (const char c : item)
    if (NeedsCommaTextQuotes(c)) return true;
  return false;
}

// The item in quotes, its own quotes doubled, appended to r.
void AppendQuoted(std::string& r, std::string_view item) {
  r += '"';
  for (std::size_t quote = item.find('"'); quote != std::string_view::npos; quote = item.find('"')) {
    r.append(item.substr(0, quote + 1)).append(1, '"');
    item.remove_prefix(quote + 1);
  }
  r.append(item).append(1, '"');
}

// Reads a quoted item starting at the opening quote; a doubled quote stands
// for one, an unterminated quote runs to the end.
std::string ExtractQuoted(std::string_view text, size_t& pos) {
  std::string r;
  ++pos;
  while (pos < text.size()) {
    if (text[pos] == '"') {
      if (pos + 1 < text.size() && text[pos + 1] == '"') {
        r += '"';
        pos += 2;
        continue;
      }
      ++pos;
      return r;
    }
    r += text[pos++];
  }
  return r;
}

// Each item after the first follows a comma or the end of a run of blanks.
size_t ItemCountBound(std::string_view text) {
  size_t n = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',' ||
        (IsCommaTextBlank(text[i]) && i + 1 < text.size() && !IsCommaTextBlank(text[i + 1])))
      ++n;
  }
  return n;
}

// Item i of count items, quoted where it must be, appended to r. A lone empty
// item is written "" so that the text reads back as one item, not none.
void AppendCommaItem(std::string& r, std::string_view item, size_t i, size_t count) {
  if (i) r += ',';
  if (NeedsQuotes(item) || (count == 1 && item.empty()))
    AppendQuoted(r, item);
  else
    r += item;
}

}  // namespace

std::string JoinCommaText(const std::vector<std::string>& items) {
  std::string r;
  size_t size = items.size();
  for (const auto& item : items) size += item.size();
  r.reserve(size);
  for (size_t i = 0; i < items.size(); ++i) AppendCommaItem(r, items[i], i, items.size());
  return r;
}

void CommaTextItems::Clear() {
  used_ = 0;
  starts_.clear();
  quotesDue_ = false;
}

void CommaTextItems::Grow(size_t bytes) { text_.resize(std::max(2 * text_.size(), used_ + bytes + 64)); }

void CommaTextItems::PutQuoted(char* out, std::string_view s, size_t from, Letters letters) {
  quotesDue_ = true;
  const bool capitals = letters == Letters::Capitals;
  for (size_t i = from; i < s.size(); ++i) out[i] = capitals ? UpChar(s[i]) : s[i];
  used_ += s.size();
}

std::string_view CommaTextItems::Text() {
  if (!quotesDue_ && (Count() != 1 || used_ != 0)) return std::string_view(text_.data(), used_);
  quoted_.clear();
  for (size_t i = 0; i < Count(); ++i) AppendCommaItem(quoted_, (*this)[i], i, Count());
  return quoted_;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  items.reserve(ItemCountBound(text));
  CommaTextReader reader(text);
  std::string_view item;
  while (reader.Next(item)) items.emplace_back(item);
  return items;
}

bool CommaTextReader::NextOther(std::string_view& item) {
  if (emptyItemDue_) {
    emptyItemDue_ = false;
    item = {};
    return true;
  }
  if (pos_ >= text_.size()) return false;
  item = Quoted();
  SkipSeparator();
  return true;
}

// Most quoted items hold no quote of their own and are read in place.
std::string_view CommaTextReader::Quoted() {
  const size_t start = pos_ + 1;
  const size_t close = text_.find('"', start);
  if (close == std::string_view::npos) {
    pos_ = text_.size();
    return text_.substr(start);
  }
  if (close + 1 >= text_.size() || text_[close + 1] != '"') {
    pos_ = close + 1;
    return text_.substr(start, close - start);
  }
  unquoted_ = ExtractQuoted(text_, pos_);
  return unquoted_;
}

TStringList::TStringList(std::initializer_list<std::string> items) {
  for (const auto& s : items) Add(s);
}

TStringList::TStringList(const TStringList& other)
    : TObject(other),
      items_(other.items_),
      objects_(other.objects_),
      sorted_(other.sorted_),
      caseSensitive_(other.caseSensitive_),
      duplicates_(other.duplicates_),
      nameIndex_(other.nameIndex_ ? std::make_unique<NameIndex>(*other.nameIndex_) : nullptr) {}

// Member by member, so that the lists' vectors keep their room.
TStringList& TStringList::operator=(const TStringList& other) {
  if (this == &other) return *this;
  items_ = other.items_;
  objects_ = other.objects_;
  sorted_ = other.sorted_;
  caseSensitive_ = other.caseSensitive_;
  duplicates_ = other.duplicates_;
  nameIndex_ = other.nameIndex_ ? std::make_unique<NameIndex>(*other.nameIndex_) : nullptr;
  return *this;
}

void TStringList::IndexError(int index) {
  throw EListError(FormatMessage(kListIndexError, {IntToStr(index)}));
}

void TStringList::CheckUnsorted() const {
  if (sorted_) throw EListError(kSortedListError);
}

void TStringList::SetString(int index, const std::string& text) {
  CheckUnsorted();
  CheckIndex(index);
  std::string& old = items_[static_cast<size_t>(index)].text;
  if (!SameNamePart(old, text)) DropNameIndex();
  old = text;
}

void TStringList::SetObject(int index, TObject* object) {
  CheckIndex(index);
  if (objects_.empty() && object == nullptr) return;
  if (objects_.empty()) objects_.assign(items_.size(), nullptr);
  objects_[static_cast<size_t>(index)] = object;
}

void TStringList::ObjectSlotInserted(size_t index, TObject* object) {
  if (objects_.empty()) objects_.assign(items_.size() - 1, nullptr);
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

bool TStringList::Find(std::string_view text, int& index) const {
  // First position whose text is not less than text.
  int lo = 0;
  int hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(items_[static_cast<size_t>(mid)].text, text) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo < Count() && CompareStrings(items_[static_cast<size_t>(lo)].text, text) == 0;
}

int TStringList::SortedInsertPlace(std::string_view text) const {
  // After every equal text, so that accepted duplicates keep their order.
  // The store's sections are named by a zero-padded counter and come in
  // order: a text not below the last one goes at the end, found by one
  // comparison instead of a search.
  if (items_.empty() || CompareStrings(text, items_.back().text) >= 0) return Count();
  const auto it = std::upper_bound(
      items_.begin(), items_.end(), text,
      [this](std::string_view t, const Entry& e) { return CompareStrings(t, e.text) < 0; });
  return static_cast<int>(it - items_.begin());
}

int TStringList::Add(const std::string& text) { return AddObject(text, nullptr); }

int TStringList::AddMoved(std::string&& text) {
  return sorted_ ? AddObject(text, nullptr) : Append(std::move(text), nullptr);
}

int TStringList::AddJoinedSorted(std::string_view a, std::string_view b, std::string_view c) {
  return AddObject(Entry(a, b, c).text, nullptr);
}

int TStringList::Append(std::string&& text, TObject* object) {
  items_.emplace_back(std::move(text));
  ObjectInserted(items_.size() - 1, object);
  Appended();
  return Count() - 1;
}

int TStringList::AddObject(const std::string& text, TObject* object) {
  if (!sorted_) return Append(std::string(text), object);
  // An accepted duplicate goes where any text goes: no search for it.
  int found = 0;
  if (duplicates_ != TDuplicates::dupAccept && Find(text, found)) {
    if (duplicates_ == TDuplicates::dupIgnore) return found;
    throw EListError(kDuplicateError);
  }
  const int place = SortedInsertPlace(text);
  items_.insert(items_.begin() + place, Entry{text});
  ObjectInserted(static_cast<size_t>(place), object);
  DropNameIndex();
  return place;
}

void TStringList::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const std::string& text, TObject* object) {
  CheckUnsorted();
  if (index != Count()) CheckIndex(index);
  const bool atEnd = index == Count();
  items_.insert(items_.begin() + index, Entry{text});
  ObjectInserted(static_cast<size_t>(index), object);
  if (atEnd) {
    Appended();
  } else {
    DropNameIndex();
  }
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (!objects_.empty()) objects_.erase(objects_.begin() + index);
  DropNameIndex();
}

void TStringList::Clear() {
  items_.clear();
  objects_.clear();
  DropNameIndex();
}

void TStringList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
  if (!objects_.empty()) std::swap(objects_[static_cast<size_t>(a)], objects_[static_cast<size_t>(b)]);
  DropNameIndex();
}

void TStringList::Move(int from, int to) {
  CheckUnsorted();  // moving would break the order that lookups rely on
  CheckIndex(from);
  CheckIndex(to);
  if (from == to) return;
  Entry e = items_[static_cast<size_t>(from)];
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(e));
  if (!objects_.empty()) {
    TObject* object = objects_[static_cast<size_t>(from)];
    objects_.erase(objects_.begin() + from);
    objects_.insert(objects_.begin() + to, object);
  }
  DropNameIndex();
}

void TStringList::AddStrings(const TStringList& other) {
  if (&other == this) {
    const TStringList copy = other;
    AddStrings(copy);
    return;
  }
  // Each parse of a game copies its section's lines; a copy of the copy
  // cost as much again.
  if (sorted_) {
    for (size_t i = 0; i < other.items_.size(); ++i)
      AddObject(other.items_[i].text, other.objects_.empty() ? nullptr : other.objects_[i]);
    return;
  }
  // Unsorted, the lines go on the end in one piece, as the appends one by
  // one would leave them, and the name index is brought up to date once.
  if (other.items_.empty()) return;
  const size_t from = items_.size();
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  if (!other.objects_.empty()) {
    if (objects_.empty()) objects_.assign(from, nullptr);
    objects_.insert(objects_.end(), other.objects_.begin(), other.objects_.end());
  } else if (!objects_.empty()) {
    objects_.resize(items_.size(), nullptr);
  }
  if (items_.size() < kNameIndexFrom) return;
  if (!nameIndex_) return IndexAppended();
  for (size_t i = from; i < items_.size(); ++i) IndexName(i);
}

void TStringList::FitRoom(size_t lines) {
  const size_t room = std::max(lines, items_.size());
  if (items_.capacity() != room) {
    std::vector<Entry> fitted;
    fitted.reserve(room);
    std::move(items_.begin(), items_.end(), std::back_inserter(fitted));
    items_.swap(fitted);
  }
  if (objects_.capacity() > room) objects_.shrink_to_fit();
}

void TStringList::Assign(const TStringList& other) {
  if (this == &other) return;
  items_ = other.items_;
  objects_ = other.objects_;
  DropNameIndex();
  sorted_ = other.sorted_;
  caseSensitive_ = other.caseSensitive_;
  duplicates_ = other.duplicates_;
}

int TStringList::IndexOf(std::string_view text) const {
  if (sorted_) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(items_[static_cast<size_t>(i)].text, text) == 0) return i;
  return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
  // A line's name ends at its first "=", so a name holding "=" never matches.
  // Otherwise a matching line has "=" right after name.size() bytes, which
  // rejects almost every line of a game's tag list before any folding (the
  // lookups of every game otherwise dominated loading).
  if (name.find('=') != std::string_view::npos) return -1;
  if (nameIndex_) return IndexedName(name);
  for (size_t i = 0; i < items_.size(); ++i)
    if (EntryHasName(i, name)) return static_cast<int>(i);
  return -1;
}

bool TStringList::EntryHasName(size_t index, std::string_view name) const {
  const std::string& t = items_[index].text;
  const size_t n = name.size();
  if (t.size() <= n || t[n] != '=') return false;
  const std::string_view head = std::string_view(t).substr(0, n);
  return caseSensitive_ ? head == name : SameText(head, name);
}

// Over the bytes as the list compares them.
size_t TStringList::NameHash(std::string_view name) const {
  return static_cast<size_t>(TextHash(name, caseSensitive_));
}

// Names of equal hash are told apart by the entries themselves; the index
// holds each name once, at its first entry.
int TStringList::IndexedName(std::string_view name) const {
  const auto [first, last] = nameIndex_->equal_range(NameHash(name));
  for (auto it = first; it != last; ++it)
    if (EntryHasName(static_cast<size_t>(it->second), name)) return it->second;
  return -1;
}

void TStringList::IndexAppended() {
  if (nameIndex_) return IndexName(items_.size() - 1);
  nameIndex_ = std::make_unique<NameIndex>();
  for (size_t i = 0; i < items_.size(); ++i) IndexName(i);
}

void TStringList::IndexName(size_t index) {
  const std::string& t = items_[index].text;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return;
  const std::string_view name = std::string_view(t).substr(0, eq);
  if (IndexedName(name) < 0) nameIndex_->emplace(NameHash(name), static_cast<int>(index));
}

void TStringList::DropNameIndex() { nameIndex_.reset(); }

int TStringList::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (Objects(i) == object) return i;
  return -1;
}

std::string TStringList::Names(int index) const {
  const std::string& t = Strings(index);
  const size_t eq = t.find('=');
  return eq == std::string::npos ? std::string() : t.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& t = Strings(index);
  const size_t eq = t.find('=');
  return eq == std::string::npos ? std::string() : t.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, const std::string& value) {
  const int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  const std::string line = std::string(name) + "=" + value;
  if (i >= 0)
    SetString(i, line);
  else
    Add(line);
}

std::string TStringList::CommaText() const { return JoinCommaText(ToVector()); }

void TStringList::SetCommaText(std::string_view text) {
  Clear();
  CommaTextReader reader(text);
  std::string_view item;
  // Unsorted, an item is appended as it is made: Add would copy it again,
  // and the plays of every game come through here.
  while (reader.Next(item)) {
    if (sorted_)
      Add(std::string(item));
    else
      Append(std::string(item), nullptr);
  }
}

std::string TStringList::Text() const {
  std::string r;
  for (const auto& e : items_) {
    r += e.text;
    r += "\r\n";
  }
  return r;
}

void TStringList::SetText(std::string_view text) {
  Clear();
  for (auto& line : SplitLines(text)) Add(line);
}

void TStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  const auto less = [this](const Entry& a, const Entry& b) { return CompareStrings(a.text, b.text) < 0; };
  // The lists sorted are mostly in order already (a file's sections come
  // named by a rising counter): one pass that finds them so spares the
  // sort's moves and its buffer. A stable sort would leave them as they are.
  if (std::is_sorted(items_.begin(), items_.end(), less)) {
    DropNameIndex();
    return;
  }
  if (objects_.empty()) {
    std::stable_sort(items_.begin(), items_.end(), less);
  } else {
    // The objects follow their entries.
    std::vector<size_t> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(items_[a], items_[b]); });
    std::vector<Entry> items;
    std::vector<TObject*> objects;
    items.reserve(order.size());
    objects.reserve(order.size());
    for (const size_t i : order) {
      items.push_back(std::move(items_[i]));
      objects.push_back(objects_[i]);
    }
    items_ = std::move(items);
    objects_ = std::move(objects);
  }
  DropNameIndex();
}

void TStringList::SetCaseSensitive(bool value) {
  DropNameIndex();
  caseSensitive_ = value;
  if (sorted_) Sort();
}

void TStringList::LoadFromFile(const std::filesystem::path& path) {
  Clear();
  if (sorted_) {
    for (const auto& line : ReadTextFileLines(path)) Add(line);
    return;
  }
  // Game files run to millions of lines: build the entries straight from the
  // decoded text, without an intermediate list of the lines.
  const std::string text = ReadTextFileText(path);
  ForEachLine(
      text, [this](std::size_t count) { items_.reserve(count); },
      [this](std::string_view line) { items_.push_back({std::string(line)}); });
}

void TStringList::SaveToFile(const std::filesystem::path& path) const {
  WriteTextFileLines(path, ToVector());
}

std::vector<std::string> TStringList::ToVector() const {
  std::vector<std::string> r;
  r.reserve(items_.size());
  for (const auto& e : items_) r.push_back(e.text);
  return r;
}

}  // namespace bridge
