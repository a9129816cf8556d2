// TStringList: the ordered text list that every layer of the library speaks.
//
// Contract:
// - Entries are a text and an optional associated object. The list never owns
//   the objects; copying a list copies the pointers.
// - Names, values, lookups and sorting compare with ASCII case folding unless
//   CaseSensitive is set. Sorting is stable.
// - Sorted mode: Add/AddObject insert at the sorted place; a text already
//   present is not added again (Duplicates = dupIgnore, the default); Insert and
//   replacing a text in place throw EListError "Operation not allowed on sorted
//   list". Switching sorted mode on sorts; switching it off keeps the order.
// - An index outside the list throws EListError "List index out of bounds (%d)".
// - Comma-text is implemented here and nowhere else.
#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CaseFold.h"

namespace bridge {

// Root of everything that can be associated with a list entry.
class TObject {
 public:
  virtual ~TObject() = default;
};

class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kListIndexError = "List index out of bounds (%d)";
inline constexpr const char* kSortedListError = "Operation not allowed on sorted list";
inline constexpr const char* kDuplicateError = "String list does not allow duplicates";

enum class TDuplicates : unsigned char { dupIgnore, dupAccept, dupError };

class TStringList : public TObject {
 public:
  // A line as iterated: its text (Objects gives its object). A game file
  // holds millions of lines, nearly all without an object, so the objects
  // stand apart (see objects_).
  struct Entry {
    // Constructors, so that an append builds the entry in place from the
    // text it takes over (a store's lines come by the million).
    Entry(const std::string& t) : text(t) {}
    Entry(std::string&& t) noexcept : text(std::move(t)) {}
    // The text a + b + c at its exact size. Inline, as AddJoined: the
    // store's writes make every line they add through it.
    Entry(std::string_view a, std::string_view b, std::string_view c)
        : text(a.size() + b.size() + c.size() < kShort ? JoinedShort(a, b, c) : JoinedLong(a, b, c)) {}
    std::string text;

   private:
    // Texts shorter than this stand in the string itself (libstdc++ keeps
    // 15 bytes there): half the store's lines.
    static constexpr std::size_t kShort = 16;
    // s, shorter than kShort, copied to out in two overlapping loads and
    // stores: a call to memcpy cost more than the copy of a tag's name.
    static void CopyShort(char* out, std::string_view s) {
      const std::size_t n = s.size();
      const char* in = s.data();
      if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
      } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
      } else if (n != 0) {
        out[0] = in[0];
        out[n / 2] = in[n / 2];
        out[n - 1] = in[n - 1];
      }
    }
    // A short line is put together on the stack and copied into its string
    // once; made at its size and then written, it cost a fill and a call
    // for each piece.
    static std::string JoinedShort(std::string_view a, std::string_view b, std::string_view c) {
      char joined[kShort];
      CopyShort(joined, a);
      CopyShort(joined + a.size(), b);
      CopyShort(joined + a.size() + b.size(), c);
      return std::string(joined, a.size() + b.size() + c.size());
    }
    // The texts never overlap the new one: copies, not moves.
    static std::string JoinedLong(std::string_view a, std::string_view b, std::string_view c) {
      std::string text(a.size() + b.size() + c.size(), '\0');
      char* out = text.data();
      // The name is mostly a tag's, short.
      if (a.size() < kShort)
        CopyShort(out, a);
      else
        std::memcpy(out, a.data(), a.size());
      out += a.size();
      // b is a separator: a call would cost more, and so did a loop the
      // compiler made vector code.
      if (b.size() == 1) {
        *out++ = b.front();
      } else if (!b.empty()) {
        std::memcpy(out, b.data(), b.size());
        out += b.size();
      }
      if (!c.empty()) std::memcpy(out, c.data(), c.size());
      return text;
    }
  };

  TStringList() = default;
  TStringList(std::initializer_list<std::string> items);
  // Copies hold the texts, objects, modes and name index of the original.
  TStringList(const TStringList& other);
  TStringList& operator=(const TStringList& other);
  TStringList(TStringList&&) noexcept = default;
  TStringList& operator=(TStringList&&) noexcept = default;
  ~TStringList() override = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  // Inline, as Objects: the store's lines and sections are read through
  // them by the million.
  const std::string& Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
  }
  const std::string& operator[](int index) const { return Strings(index); }
  // Replaces the text in place; refused in sorted mode.
  void SetString(int index, const std::string& text);
  TObject* Objects(int index) const {
    CheckIndex(index);
    return objects_.empty() ? nullptr : objects_[static_cast<std::size_t>(index)];
  }
  void SetObject(int index, TObject* object);

  // Returns the index of the new entry (in sorted mode with dupIgnore, the
  // index of the equal entry already present).
  int Add(const std::string& text);
  // Add that takes the text over instead of copying it: a store's lines come
  // by the million. The entry keeps the text's capacity, so the caller sizes
  // it (a copy, as Add makes, holds only the bytes).
  int AddMoved(std::string&& text);
  // Add of the text a + b + c, built in its entry at its exact size: a
  // store's "name=value" lines come by the million, and a text built apart
  // cost a move more, and a copy of its bytes when short.
  // Inline: the store's writes pass their pieces straight to the entry.
  int AddJoined(std::string_view a, std::string_view b, std::string_view c) {
    if (sorted_) return AddJoinedSorted(a, b, c);
    items_.emplace_back(a, b, c);
    ObjectInserted(items_.size() - 1, nullptr);
    Appended();
    return Count() - 1;
  }
  int AddObject(const std::string& text, TObject* object);
  void Insert(int index, const std::string& text);
  void InsertObject(int index, const std::string& text, TObject* object);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  // Refused in sorted mode, like Insert.
  void Move(int from, int to);
  void AddStrings(const TStringList& other);
  // Makes the room exactly max(Count(), lines) entries; texts, objects and
  // the name index stay as they are. Vectors grow by doubling, and a list
  // filled once and then kept (a game's section) held up to half its room
  // unused.
  void FitRoom(std::size_t lines);
  void Assign(const TStringList& other);  // texts, objects and the list's modes

  // -1 when absent. Whole-text lookup (binary search in sorted mode).
  int IndexOf(std::string_view text) const;
  // First entry whose name (text before its first "=") equals name; entries
  // without "=" never match. Constant time on a long unsorted list that has
  // grown by appends since its last other change.
  int IndexOfName(std::string_view name) const;
  int IndexOfObject(const TObject* object) const;
  // Sorted lookup: true when found; index is the place of the text or where it
  // would be inserted. Only meaningful in sorted mode.
  bool Find(std::string_view text, int& index) const;

  // Name/value access. A text without "=" has no name (empty name).
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  std::string Values(std::string_view name) const;
  // Non-empty value: replaces the first text of that name, else appends
  // name=value. Empty value: removes the first text of that name.
  void SetValue(std::string_view name, const std::string& value);

  std::string CommaText() const;
  void SetCommaText(std::string_view text);
  // Lines joined with CR LF after each; SetText splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(std::string_view text);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);

  // Whole-file text reading and writing with the rules of TextFile.h.
  void LoadFromFile(const std::filesystem::path& path);
  void SaveToFile(const std::filesystem::path& path) const;

  std::vector<Entry>::const_iterator begin() const { return items_.begin(); }
  std::vector<Entry>::const_iterator end() const { return items_.end(); }
  std::vector<std::string> ToVector() const;

  // Comparison used by lookups and sorting under this list's case rule.
  int CompareStrings(std::string_view a, std::string_view b) const;

 private:
  // A negative index wraps round to a size no list reaches.
  void CheckIndex(int index) const {
    if (static_cast<std::size_t>(static_cast<unsigned>(index)) >= items_.size()) IndexError(index);
  }
  [[noreturn, gnu::cold]] static void IndexError(int index);
  void CheckUnsorted() const;
  int SortedInsertPlace(std::string_view text) const;
  int Append(std::string&& text, TObject* object);  // unsorted Add
  int AddJoinedSorted(std::string_view a, std::string_view b, std::string_view c);
  bool EntryHasName(std::size_t index, std::string_view name) const;
  std::size_t NameHash(std::string_view name) const;
  int IndexedName(std::string_view name) const;
  // After an append; inline for the short lists that keep no index.
  void Appended() {
    if (items_.size() >= kNameIndexFrom) IndexAppended();
  }
  void IndexAppended();
  void IndexName(std::size_t index);
  void DropNameIndex();
  // After items_ took an entry at index. Nearly every line comes without an
  // object, and that test stays at the caller.
  void ObjectInserted(std::size_t index, TObject* object) {
    if (!objects_.empty() || object != nullptr) ObjectSlotInserted(index, object);
  }
  void ObjectSlotInserted(std::size_t index, TObject* object);

  std::vector<Entry> items_;
  // The object of each entry, one by one with items_; empty while every
  // entry's object is null, which saves 8 bytes a line in a store's sections.
  std::vector<TObject*> objects_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  // Where each name first stands, by the hash of its folded text: the store
  // writes every tag of a game through IndexOfName, so a game of thousands of
  // tags or notes was read in quadratic time. Kept for long unsorted lists
  // only (a game's few dozen lines are scanned faster than hashed): appends
  // extend it; any other change drops it, and the next append builds it anew.
  // Null while not kept: a store holds a list per game, and an empty map in
  // each cost 56 bytes a game.
  static constexpr std::size_t kNameIndexFrom = 64;
  using NameIndex = std::unordered_multimap<std::size_t, int>;
  std::unique_ptr<NameIndex> nameIndex_;
};

// Comma-text of a plain list of items (the same rules as TStringList).
std::string JoinCommaText(const std::vector<std::string>& items);
std::vector<std::string> SplitCommaText(std::string_view text);

// A blank or control character ends an unquoted item and is skipped between
// items.
inline bool IsCommaTextBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
// An item holding c is written in quotes.
inline bool NeedsCommaTextQuotes(char c) { return IsCommaTextBlank(c) || c == ',' || c == '"'; }

// Whether part lies inside whole, compared as addresses. A comma-text
// reader's item does not when the reader unquoted it into its own room,
// which the next item may reuse: whoever keeps such an item copies it.
inline bool ViewsInto(std::string_view part, std::string_view whole) {
  const std::less_equal<const char*> notAfter;
  return notAfter(whole.data(), part.data()) && notAfter(part.data() + part.size(), whole.data() + whole.size());
}

// The items of a comma-text one at a time, as views: the lines of a play or
// a result table come by the hundred thousand, and a string for each item
// only to look at it, or a list only to take its first three, cost more than
// the reading. SplitCommaText is this reader.
class CommaTextReader {
 public:
  // text must outlive the reader. Inline, as Next: a reader is made for
  // every line of an auction, a play or a result table.
  explicit CommaTextReader(std::string_view text) : text_(text) {
    while (pos_ < text_.size() && IsCommaTextBlank(text_[pos_])) ++pos_;
  }
  // The next item, false after the last. The view points into the text,
  // except for a quoted item with a doubled quote, which is unquoted into
  // the reader: it holds until the next call. Inline for the plain item
  // (a card, a call, a trick count), read by the million.
  bool Next(std::string_view& item) {
    if (emptyItemDue_ || pos_ >= text_.size() || text_[pos_] == '"') return NextOther(item);
    const char* const end = text_.data() + text_.size();
    const char* p = text_.data() + pos_;
    const char* const start = p;
    while (p != end && !IsCommaTextBlank(*p) && *p != ',') ++p;
    item = std::string_view(start, static_cast<std::size_t>(p - start));
    pos_ = static_cast<std::size_t>(p - text_.data());
    SkipSeparator();
    return true;
  }

 private:
  // Next for what is not a plain item: the empty item after a final comma,
  // the end, a quoted item.
  bool NextOther(std::string_view& item);
  // The blanks, a comma and the blanks after an item.
  void SkipSeparator() {
    const char* const end = text_.data() + text_.size();
    const char* p = text_.data() + pos_;
    while (p != end && IsCommaTextBlank(*p)) ++p;
    if (p != end && *p == ',') {
      emptyItemDue_ = p + 1 == end;
      ++p;
      while (p != end && IsCommaTextBlank(*p)) ++p;
    }
    pos_ = static_cast<std::size_t>(p - text_.data());
  }
  // The quoted item at pos_, pos_ moved past it.
  std::string_view Quoted();

  std::string_view text_;
  std::size_t pos_ = 0;
  bool emptyItemDue_ = false;  // after a comma that ends the text
  std::string unquoted_;
};

// A comma-text built item by item, as JoinCommaText joins the same items.
// The items stand in one text with a comma between each two, so that items
// none of which needs quotes (an auction's calls, a play's cards, a result
// table's tricks: nearly every section a game file holds) are their
// comma-text as they stand, with no string per item and no join. The last
// item may still grow: a note reference or an annotation written after a
// call or card belongs to it. Items are copied in as given, or in capitals
// (a play's cards are stored so, and copied in capitals as they are read,
// with no capital copy of the line first).
class CommaTextItems {
 public:
  enum class Letters : unsigned char { AsGiven, Capitals };

  CommaTextItems() { starts_.reserve(kFirstItems); }
  void Clear();
  // Inline, as Put: a call or a card is added by the million.
  void Add(std::string_view item, Letters letters = Letters::AsGiven) {
    char* out = Room(item.size() + 1);
    if (!starts_.empty()) {
      *out++ = ',';
      ++used_;
    }
    starts_.push_back(used_);
    Put(out, item, letters);
  }
  // Appends text to the last item; there must be one.
  void AppendToLast(std::string_view text, Letters letters = Letters::AsGiven) {
    Put(Room(text.size()), text, letters);
  }
  std::size_t Count() const { return starts_.size(); }
  // Item i as added, never quoted; valid until the next change. Inline: a
  // result table's rows are put in their places item by item.
  std::string_view operator[](std::size_t i) const {
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : used_;
    return std::string_view(text_.data() + starts_[i], end - starts_[i]);
  }
  std::string_view Last() const { return (*this)[Count() - 1]; }
  // The comma-text; valid until the next change.
  std::string_view Text();

 private:
  // A whole play (its seat and 52 cards) without growing.
  static constexpr std::size_t kFirstItems = 64;
  // Where the next bytes go, with room for bytes of them. Growing, rare once
  // the first sections are read, stays out of line.
  char* Room(std::size_t bytes) {
    if (used_ + bytes > text_.size()) Grow(bytes);
    return text_.data() + used_;
  }
  [[gnu::noinline]] void Grow(std::size_t bytes);
  // s written at out (used_ in text_, with room for it). The copy leaves
  // its loop at the first byte that needs quotes, and so stays a loop of
  // bytes: a loop without an exit the compiler made vector code, whose setup
  // cost more than a card of two bytes.
  void Put(char* out, std::string_view s, Letters letters) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (NeedsCommaTextQuotes(c)) return PutQuoted(out, s, i, letters);
      out[i] = letters == Letters::Capitals ? UpChar(c) : c;
    }
    used_ += s.size();
  }
  // Put from s[from], whose byte needs quotes.
  [[gnu::noinline]] void PutQuoted(char* out, std::string_view s, std::size_t from, Letters letters);

  // text_[0, used_) holds the items; the bytes after are room, so that an
  // item is written byte by byte with no length kept up to date in between.
  std::string text_;
  std::size_t used_ = 0;
  std::vector<std::size_t> starts_;  // of each item in text_
  bool quotesDue_ = false;           // some item needs quotes
  std::string quoted_;               // the comma-text when quotesDue_
};

}  // namespace bridge
