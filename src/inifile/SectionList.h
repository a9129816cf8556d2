// TSectionList: the store's list of sections, each with its own line list,
// found through a hash index of the case-folded names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringList.h"

namespace bridge {

// Decides which of two sections of one name survives a load: sl1 holds the
// lines of the earlier one, sl2 of the later; true keeps the earlier.
using TEraseSectionCallback =
    std::function<bool(const std::string& sectionName, TStringList& sl1, TStringList& sl2)>;
// Same number of lines, each equal (case-sensitive) to its counterpart.
bool SameLines(const TStringList& A, const TStringList& B);

// The store's list of sections: names in order, each with its owned line list
// as associated object. Mutation goes through the store's operations so that
// the name index stays right; reading is open to everyone.
class TSectionList {
 public:
  TSectionList() = default;
  TSectionList(const TSectionList&) = delete;
  TSectionList& operator=(const TSectionList&) = delete;

  // Entry found by the last IndexOf; the next IndexOf starts there.
  int FPrevIndex = 0;

  int Count() const { return names_.Count(); }
  const std::string& Strings(int index) const { return names_.Strings(index); }
  const std::string& operator[](int index) const { return names_.Strings(index); }
  TObject* Objects(int index) const { return names_.Objects(index); }
  // The line list of entry index (throws EListError outside the list). The
  // entry's object is its line list; reading it there saves a trip to the
  // owning vector.
  TStringList* GetSectionItems(int index) const { return static_cast<TStringList*>(names_.Objects(index)); }
  // The names with their line lists as objects, read-only.
  const TStringList& AsStrings() const { return names_; }
  std::vector<TStringList::Entry>::const_iterator begin() const { return names_.begin(); }
  std::vector<TStringList::Entry>::const_iterator end() const { return names_.end(); }

  // First section named S (any letter case) scanning circularly from
  // FPrevIndex; a hit becomes FPrevIndex. -1 when none.
  int IndexOf(std::string_view S);
  // First section named S scanning circularly from start; FPrevIndex untouched.
  int FindFrom(std::string_view S, int start) const;
  // First entry whose text before its first "=" equals name.
  int IndexOfName(std::string_view name) const { return names_.IndexOfName(name); }
  // Keeps one section of each name; true when any was removed. Without a
  // callback the earliest survives.
  bool EraseDuplicates(const TEraseSectionCallback& callBackProc);

  bool Sorted() const { return names_.Sorted(); }
  // Switching sorted mode on sorts the sections by name.
  void SetSorted(bool sorted);

  // Adds a section with an empty line list (at the end, or at its sorted
  // place in sorted mode); returns its index.
  int AddSection(const std::string& name);
  // Removes the section and frees its line list.
  void Delete(int index);
  // Gives the section another name in place; refused in sorted mode.
  void Rename(int index, const std::string& name);
  void Clear();

 private:
  // Open addressing, one slot per section: a lookup touches one run of
  // slots and the names it compares, not a chain of nodes.
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t position = -1;  // -1: empty
  };

  static std::uint32_t HashName(std::string_view name);
  void IndexAdd(const std::string& name, int position);
  void IndexRemove(const std::string& name, int position);
  void ShiftPositions(int from, int by);
  void RebuildIndex();

  TStringList names_;
  std::vector<std::unique_ptr<TStringList>> lists_;  // owns the entries' objects
  std::vector<Slot> slots_;                          // size 0 or a power of two
};

}  // namespace bridge
