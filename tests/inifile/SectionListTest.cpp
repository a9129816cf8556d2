// The name index must give exactly what a plain circular scan over the
// sections gives, duplicates and remembered positions included. A reference
// model does the plain scans; random operations drive both.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "StoreTestUtil.h"

namespace bridge {
namespace {

// Reference model of the section list: the names in order, plus two remembered positions that must
// match the store's. prevIndex tracks FSectionList.FPrevIndex and moves on name lookups.
// prevSectionIndex tracks FPrevSectionIndex and moves on key lookups. sorted decides where Add
// inserts.
struct ScanModel {
  std::vector<std::string> names;
  int prevIndex = 0;
  int prevSectionIndex = 0;
  bool sorted = false;

  int Count() const { return static_cast<int>(names.size()); }

  // Circular scan that wraps once and returns the first SameText match. With 5 names and start 3
  // it visits 3, 4, 0, 1, 2, so among duplicates the one at or after start wins. An empty list
  // runs no iterations, which also avoids taking a modulo by zero, and returns -1.
  int Scan(const std::string& s, int start) const {
    for (int k = 0; k < Count(); ++k) {
      const int i = (start + k) % Count();
      if (SameText(names[static_cast<size_t>(i)], s)) return i;
    }
    return -1;
  }
  int IndexOf(const std::string& s) {
    const int i = Scan(s, prevIndex < Count() ? prevIndex : 0);
    if (i >= 0) prevIndex = i;
    return i;
  }
  int Add(const std::string& s) {
    auto at = names.end();
    // upper_bound places a new name after every name that compares equal, so equal names keep
    // their insertion order. Unsorted lists append at the end.
    if (sorted)
      at = std::upper_bound(names.begin(), names.end(), s,
                            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    const auto added = names.insert(at, s);
    return static_cast<int>(added - names.begin());
  }
  // The section part of the key lookup.
  int Find(const std::string& s, bool create) {
    // A remembered position past the end, left there by erasures, restarts at 0 before the scan,
    // just as IndexOf clamps prevIndex.
    if (prevSectionIndex >= Count()) prevSectionIndex = 0;
    const int start = prevSectionIndex;
    const int i = Scan(s, start);
    if (i >= 0) return prevSectionIndex = i;
    // A miss leaves the remembered position on the entry before the start, wrapping from 0 to the
    // last. With 3 sections, start 0 gives 2 and start 2 gives 1. When creating, the new section's
    // index replaces that, yet the result stays -1.
    if (Count() > 0) prevSectionIndex = start == 0 ? Count() - 1 : start - 1;
    if (create) prevSectionIndex = Add(s);
    return -1;
  }
  void Erase(const std::string& s) {
    const int i = IndexOf(s);
    if (i < 0) return;
    names.erase(names.begin() + i);
    // An erase resets the name-lookup position to 0 but only clamps the key-lookup one.
    prevIndex = 0;
    if (prevSectionIndex >= Count()) prevSectionIndex = 0;
  }
  void SetSorted(bool on) {
    // stable_sort keeps names that compare equal in their existing order. Turning sorting off
    // leaves the order as it is.
    if (on && !sorted)
      std::stable_sort(names.begin(), names.end(),
                       [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    sorted = on;
  }
};

std::vector<std::string> Names(const TSectionList& list) {
  std::vector<std::string> r;
  for (const auto& e : list) r.push_back(e.text);
  return r;
}

TEST(SectionList, NameIndexAgreesWithPlainScans) {
  // The pool holds names that differ only in letter case and zero-padded numbers, so case matches
  // and duplicates arise often.
  static const std::vector<std::string> kNames = {"000001", "000002", "000010", "b", "B",
                                                  "Board", "BOARD", "x", "", "000003"};
  std::mt19937 rng(20261215);
  for (int round = 0; round < 20; ++round) {
    // Even rounds use a sorted store, odd rounds an unsorted one. model.sorted must mirror the
    // store's second constructor argument.
    TBiggerINIFile store("", round % 2 == 0);
    ScanModel model;
    model.sorted = round % 2 == 0;
    for (int step = 0; step < 400; ++step) {
      const std::string name = kNames[rng() % kNames.size()];
      // Op 0 is find-or-create, 1 is find only, 2 is HasSection, 3 is erase, 4 is rename (unsorted
      // only) and 5 toggles sorting one time in eight. Op 6 changes nothing but still runs the
      // whole-list check.
      const int op = static_cast<int>(rng() % 7);
      SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step) + " op " +
                   std::to_string(op) + " name '" + name + "'");
      if (op <= 1) {
        TStringList* lines = nullptr;
        store.FindItemIndex(name, "k", op == 0, lines);
        const int expected = model.Find(name, op == 0);
        // A lookup yields section lines when it finds the section or creates it.
        EXPECT_EQ(lines != nullptr, expected >= 0 || op == 0);
        EXPECT_EQ(store.FPrevSectionIndex, model.prevSectionIndex);
        if (lines) {
          // The lines handed back must belong to the section the store now remembers.
          EXPECT_EQ(lines, store.FSectionList.GetSectionItems(store.FPrevSectionIndex));
        }
      } else if (op == 2) {
        EXPECT_EQ(store.HasSection(name), model.IndexOf(name) >= 0);
        EXPECT_EQ(store.FSectionList.FPrevIndex, model.prevIndex);
      } else if (op == 3) {
        store.EraseSection(name);
        model.Erase(name);
        EXPECT_EQ(store.FPrevSectionIndex, model.prevSectionIndex);
      } else if (op == 4 && !model.sorted) {
        // Renaming is how two sections of one name arise outside a load.
        const std::string to = kNames[rng() % kNames.size()];
        // The model renames the match IndexOf finds from prevIndex, so the store must pick the
        // same one of several duplicates. Renaming to the same name leaves the model untouched.
        store.RenameSection(name, to);
        if (name != to) {
          const int i = model.IndexOf(name);
          if (i >= 0) model.names[static_cast<size_t>(i)] = to;
        }
      } else if (op == 5 && rng() % 8 == 0) {
        const bool on = !model.sorted;
        store.SetSortedSections(on);
        model.SetSorted(on);
      }
      // ASSERT stops the test at the first divergence, so later steps don't report follow-on
      // failures.
      ASSERT_EQ(Names(store.FSectionList), model.names);
    }
  }
}

// Many sections: the table grows, and removals in the middle of long probe
// runs must leave every other name reachable.
TEST(SectionList, ManySectionsStayReachable) {
  TBiggerINIFile store("", true);
  std::vector<int> numbers(1200);
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i);
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  // Shuffled insertion makes a sorted store place names all over the list. ZeroPad gives six-digit
  // names.
  for (int n : numbers) store.WriteString(ZeroPad(n, 6), "Board", std::to_string(n));
  // Erasing every third number removes 400 of the 1200, leaving 800.
  for (int n = 0; n < 1200; n += 3) store.EraseSection(ZeroPad(n, 6));
  ASSERT_EQ(store.FSectionList.Count(), 800);
  for (int i = 0; i < store.FSectionList.Count(); ++i) {
    const std::string& name = store.FSectionList[i];
    // The names here are unique, so a search from 0 must land on each entry's own index.
    ASSERT_EQ(store.FSectionList.FindFrom(name, 0), i) << "case " << name;
  }
  for (int n = 0; n < 1200; ++n) {
    const bool kept = n % 3 != 0;
    // The key is read back as "board" though it was written as "Board". Erased sections give the
    // default.
    ASSERT_EQ(store.ReadString(ZeroPad(n, 6), "board", "gone"), kept ? std::to_string(n) : "gone")
        << "case " << n;
  }
  store.Clear();
  EXPECT_FALSE(store.HasSection("000001"));
  store.WriteString("000001", "k", "v");
  // After Clear, the first section written again lands at index 0.
  EXPECT_EQ(store.FSectionList.FindFrom("000001", 0), 0);
}

TEST(SectionList, LookupStartsAtTheRememberedSection) {
  TBiggerINIFile store("", false);
  store.WriteString("a", "k", "1");
  store.WriteString("b", "k", "2");
  store.WriteString("c", "k", "3");
  // Entries 0 and 2 now both match "a". A lookup starting at 1 therefore reaches entry 2 and reads
  // "3".
  store.RenameSection("c", "A");  // two sections now answer to "a"
  struct Case {
    int start;
    const char* section;
    const char* value;
    int prevAfter;
  } cases[] = {
      {0, "a", "1", 0}, {1, "a", "3", 2}, {2, "A", "3", 2},
      {0, "zz", "?", 2}, {2, "zz", "?", 1},  // a miss stops on the entry before the start
  };
  for (const Case& c : cases) {
    // Setting the remembered position directly chooses where each scan begins.
    store.FPrevSectionIndex = c.start;
    EXPECT_EQ(store.ReadString(c.section, "k", "?"), c.value) << "case " << c.start << c.section;
    EXPECT_EQ(store.FPrevSectionIndex, c.prevAfter) << "case " << c.start << c.section;
  }
}

TEST(SectionList, SameLinesComparesEveryLineWithItsLetterCase) {
  // Lines are compared with their letter case, and lists of different lengths differ.
  EXPECT_TRUE(SameLines(test::ListOf({"a", "b"}), test::ListOf({"a", "b"})));
  EXPECT_FALSE(SameLines(test::ListOf({"a", "b"}), test::ListOf({"a", "B"})));
  EXPECT_FALSE(SameLines(test::ListOf({"a"}), test::ListOf({"a", "b"})));
}

}  // namespace
}  // namespace bridge
