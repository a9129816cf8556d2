/*
 * Exercises TBiggerINIFile, a sectioned key-value store that writes through a current section or a
 * held line list and copies out through line filters. Other steps flush to disk only on change,
 * keep numbered lists, store words as hex, rename sections and keys, attach objects, and read
 * colors, fonts and resources. Tests clear FHasChanged by hand between steps, so each step can be
 * checked for whether it counted as a change.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>

#include "ScratchFolder.h"
#include "StoreTestUtil.h"
#include "inifile/GameStore.h"
#include "platform/TextFile.h"

namespace bridge {
namespace {

using test::AllLines;
using test::Lines;
using test::ListOf;

// Reads raw bytes so line endings and byte values can be compared exactly.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Called also for its effect, because copying with sorted names reorders the store's own lines.
Lines Copied(TBiggerINIFile& store) {
  TStringList out;
  store.CopytoStrings(out);
  return out.ToVector();
}

TEST(GameStore, WriteINIWritesIntoTheCurrentSection) {
  TBiggerINIFile store("", true);
  // With true passed, the section list is sorted although SortedSections reports false, so
  // sections come out by name whatever order they were written in.
  EXPECT_FALSE(store.SortedSections());
  EXPECT_TRUE(store.FSectionList.Sorted());
  for (const char* s : {"000002", "000000", "000001"}) {
    // WriteINI goes into whatever Section names: an empty value leaves a bare key and an empty key
    // is ignored.
    store.Section = s;
    store.WriteINI("Board", s);
    store.WriteINI("Event", "");
    store.WriteINI("", "ignored");
  }
  EXPECT_EQ(AllLines(store), (Lines{"[000000]", "Board=000000", "Event", "", "[000001]",
                                    "Board=000001", "Event", "", "[000002]", "Board=000002",
                                    "Event", ""}));
  // An ignored write does not raise the change flag.
  store.FHasChanged = false;
  store.WriteINI("", "x");
  EXPECT_FALSE(store.FHasChanged);
  store.SetSortedSections(false);
  store.Section = "000000";  // found again, not created at the end
  store.WriteINI("Deal", "N:...");
  EXPECT_EQ(store.FSectionList.Count(), 3);
}

// A reader holds its section's lines for a run of writes: what it writes,
// the section remembered and the change flag are those of WriteINI by name,
// also when a name comes again and when a section is found again.
TEST(GameStore, WritesThroughHeldLinesAsByName) {
  // Two stores get the same writes, one by name and one through a held list, and must match after
  // every step.
  TBiggerINIFile byName("", true);
  TBiggerINIFile held("", true);
  const std::pair<std::string, std::string> writes[] = {
      {"Board", "1"}, {"Event", ""}, {"", "ignored"}, {"board", "2"}, {"Board", "2"}};
  // 000000 comes twice, so the second pass writes into lines already there, where "board" meets
  // "Board".
  for (const char* s : {"000002", "000000", "000001", "000000"}) {
    byName.Section = held.Section = s;
    byName.FHasChanged = held.FHasChanged = false;
    // The held list is fetched once per section and passed to each write with
    // KeyPresence::Unknown.
    TStringList& lines = held.WritableSectionLines();
    for (const auto& [name, value] : writes) {
      byName.WriteINI(name, value);
      held.WriteINI(lines, name, value, KeyPresence::Unknown);
      EXPECT_EQ(held.FHasChanged, byName.FHasChanged) << s << " " << name;
    }
    EXPECT_EQ(held.FPrevSectionIndex, byName.FPrevSectionIndex) << s;
  }
  EXPECT_EQ(AllLines(held), AllLines(byName));
}

TEST(GameStore, CopiesWithLineFilters) {
  struct Case {
    const char* name;
    std::function<void(TBiggerINIFile&)> set;
    Lines expected;
  } cases[] = {
      {"blanks left out by default", [](TBiggerINIFile&) {},
       {"[B]", "k=2", "bare", "a=1", "[A]", "z=1"}},
      {"blanks kept on request", [](TBiggerINIFile& s) { s.FNoBlanks = false; },
       {"[B]", "k=2", "", "bare", " ", "a=1", "[A]", "z=1"}},
      {"statements left out", [](TBiggerINIFile& s) { s.FIncludeStatements = false; },
       {"[B]", "k=2", "a=1", "[A]", "z=1"}},
      {"sorted names and a blank before later sections",
       [](TBiggerINIFile& s) {
         // Names are sorted within a section, bare lines included, and a one-blank line goes
         // before each section after the first.
         s.FlagSortedNames = true;
         s.FlagBlankBefore = true;
       },
       {"[B]", "a=1", "bare", "k=2", " ", "[A]", "z=1"}},
  };
  for (const Case& c : cases) {
    // Built with false, sections keep their written order, B before A.
    TBiggerINIFile store("", false);
    store.WriteSectionValues("B", ListOf({"k=2", "", "bare", " ", "a=1"}));
    // A section with no lines is never copied, whatever the flags.
    store.WriteSectionValues("Empty", TStringList());
    store.WriteSectionValues("A", ListOf({"z=1"}));
    c.set(store);
    // CopytoStrings appends after the lines already present.
    TStringList out = ListOf({"kept"});
    store.CopytoStrings(out);
    Lines expected = c.expected;
    expected.insert(expected.begin(), "kept");
    EXPECT_EQ(out.ToVector(), expected) << "case " << c.name;
  }
}

// Sorting on the way out leaves the lines sorted, so that later writes
// insert at the sorted place and may not replace a line in place.
TEST(GameStore, CopyWithSortedNamesLeavesSectionsSorted) {
  TBiggerINIFile store("", false);
  store.WriteString("S", "b", "1");
  store.WriteString("S", "a", "1");
  store.FlagSortedNames = true;
  // After the sorted copy a new key lands in order between "a" and "b" rather than at the end.
  Copied(store);
  store.WriteString("S", "aa", "2");
  EXPECT_EQ(AllLines(store), (Lines{"[S]", "a=1", "aa=2", "b=1", ""}));
  // A changed value cannot be set in place in a sorted list.
  try {
    store.WriteString("S", "a", "changed");
    FAIL() << "a sorted section took a replacement";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Operation not allowed on sorted list");
  }
  store.WriteString("S", "a", "1");  // unchanged: no replacement needed
}

TEST(GameStore, FlushesOnlyChanges) {
  const testing::ScratchFolder dir;
  const std::string path = (dir / "s.ini").string();
  {
    std::ofstream f(path, std::ios::binary);
    // The file has LF endings, one unsorted section and a line holding one blank.
    f << "[S]\nb=1\na=\xC3\xA9\n \n";
  }
  TBiggerINIFile store(path, false);
  store.FlushFile();  // the load is no change
  EXPECT_EQ(FileBytes(path), "[S]\nb=1\na=\xC3\xA9\n \n");

  // These options shape only what is written; the lines in memory stay as checked below.
  store.FlagSortedNames = true;
  store.WriteString("S", "c", "");
  store.WriteSectionValues("Empty", TStringList());
  store.FIncludeStatements = false;
  store.FlushFile();
  EXPECT_FALSE(store.FHasChanged);
  // The flush writes CRLF endings and sorted names. It leaves out the bare "c", the blank line and
  // the empty section, and writes the value's two bytes as one.
  EXPECT_EQ(FileBytes(path), "[S]\r\na=\xE9\r\nb=1\r\n\r\n");
  EXPECT_FALSE(store.FSectionList.GetSectionItems(0)->Sorted());
  EXPECT_EQ(store.FSectionList.GetSectionItems(0)->ToVector(), (Lines{" ", "a=\xC3\xA9", "b=1", "c"}));

  store.WriteString("S", "b", "2");
  // A path in a missing folder makes the flush throw EFileError and keeps the flag set, so the
  // change is not lost.
  store.FileName = (dir / "missing/s.ini").string();
  EXPECT_THROW(store.FlushFile(), EFileError);
  EXPECT_TRUE(store.FHasChanged);
  // With no file name the flush raises no error and clears the flag.
  store.FileName.clear();
  store.FlushFile();
  EXPECT_FALSE(store.FHasChanged);
}

TEST(GameStore, NumberedLists) {
  TBiggerINIFile store("", false);
  store.WriteString("L", "Other", "x");
  // The list goes after the existing keys, as Count followed by keys 1 to n.
  store.WriteNumberedList("L", ListOf({"a", "b"}));
  EXPECT_TRUE(store.FHasChanged);
  EXPECT_EQ(AllLines(store), (Lines{"[L]", "Other=x", "Count=2", "1=a", "2=b", ""}));

  store.FHasChanged = false;
  // An identical list leaves the flag down. A different item or length raises it, and a shorter
  // list drops the surplus numbered keys.
  store.WriteNumberedList("L", ListOf({"a", "b"}));
  EXPECT_FALSE(store.FHasChanged);
  store.WriteNumberedList("L", ListOf({"a", "c"}));
  EXPECT_TRUE(store.FHasChanged);
  store.FHasChanged = false;
  store.WriteNumberedList("L", ListOf({"a"}));
  EXPECT_TRUE(store.FHasChanged);
  EXPECT_EQ(AllLines(store), (Lines{"[L]", "Other=x", "Count=1", "1=a", ""}));

  // A damaged count: only the first line of each numbered key goes, at once.
  store.WriteSectionValues("D", ListOf({"Count=2000000000", "5=x", "5=y", "05=z", "+6=w", "a=1"}));
  // Keys match as exact text, so "05" and "+6" stay. Count is rewritten where it stands, and the
  // new item goes at the end.
  store.WriteNumberedList("D", ListOf({"q"}));
  TStringList d;
  store.ReadSectionValues("D", d);
  EXPECT_EQ(d.ToVector(), (Lines{"Count=1", "5=y", "05=z", "+6=w", "a=1", "1=q"}));

  store.WriteSectionValues("R", ListOf({"Count=3", "1=first", "3=third"}));
  TStringList items = ListOf({"kept"});
  // ReadNumberedList appends, fills the missing number 2 with the default, and adds nothing for a
  // missing section.
  store.ReadNumberedList("R", items, "dflt");
  EXPECT_EQ(items.ToVector(), (Lines{"kept", "first", "dflt", "third"}));
  store.ReadNumberedList("missing", items, "dflt");
  EXPECT_EQ(items.Count(), 4);
}

TEST(GameStore, BinaryData) {
  TBiggerINIFile store("", false);
  const std::array<std::uint16_t, 3> units{255, 1, 300};
  // Each unit is written as two hex digits of its low byte, so 255, 1 and 300 give FF, 01 and 2C.
  store.WriteBinaryData("S", "b", units);
  EXPECT_EQ(store.ReadString("S", "b", ""), "FF012C");
  std::array<std::uint16_t, 4> buffer{9, 9, 9, 9};
  // Reading stops at the span's size and returns the count read; entries past it keep their old
  // values.
  EXPECT_EQ(store.ReadBinaryData("S", "b", std::span(buffer).first(2)), 2);
  EXPECT_EQ(buffer, (std::array<std::uint16_t, 4>{255, 1, 9, 9}));
  EXPECT_EQ(store.ReadBinaryData("S", "b", buffer), 3);
  EXPECT_EQ(buffer[2], 0x2C);

  store.WriteString("S", "odd", "0aZZ1");  // lower case reads; an unreadable pair is 0
  // The odd trailing digit is dropped, so five characters give two units.
  EXPECT_EQ(store.ReadBinaryData("S", "odd", buffer), 2);
  EXPECT_EQ(buffer[0], 10);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(store.ReadBinaryData("S", "missing", buffer), 0);
  // An empty array still writes the key with its "=".
  store.WriteBinaryData("S", "none", {});
  EXPECT_EQ(AllLines(store).back(), "");
  EXPECT_EQ(AllLines(store)[3], "none=");
}

TEST(GameStore, RenamesSections) {
  TBiggerINIFile store("", false);
  store.WriteString("A", "k", "1");
  store.WriteString("B", "k", "2");
  store.FHasChanged = false;
  // The old name matches in any case, and the new name is written as given.
  store.RenameSection("a", "C");
  // A missing section and a rename to the same name do nothing.
  store.RenameSection("missing", "D");
  store.RenameSection("B", "B");
  EXPECT_EQ(AllLines(store), (Lines{"[C]", "k=1", "", "[B]", "k=2", ""}));
  // Renaming did not raise the change flag.
  EXPECT_FALSE(store.FHasChanged);
  EXPECT_EQ(store.ReadString("c", "k", "?"), "1");
  EXPECT_EQ(store.ReadString("a", "k", "?"), "?");

  // Sorting reorders the sections B before C. From then on renaming a present section throws
  // EListError, while a missing one still returns quietly.
  store.SetSortedSections(true);
  EXPECT_THROW(store.RenameSection("C", "Z"), EListError);
  store.RenameSection("missing", "Z");  // nothing to refuse
  EXPECT_EQ(AllLines(store), (Lines{"[B]", "k=2", "", "[C]", "k=1", ""}));
}

TEST(GameStore, RenamesKeys) {
  // The renamed line moves to the section's end and replaces any line already holding the new key;
  // a change of case only rewrites the line in place. Bare lines and missing keys are left alone.
  struct Case {
    const char* oldKey;
    const char* newKey;
    Lines expected;
  } cases[] = {
      {"a", "z", {"[S]", "e", "b=2", "z=1", ""}},
      {"a", "A", {"[S]", "A=1", "e", "b=2", ""}},  // the value survives a change of case
      {"a", "b", {"[S]", "e", "b=1", ""}},
      {"a", "a", {"[S]", "a=1", "e", "b=2", ""}},
      {"e", "f", {"[S]", "a=1", "e", "b=2", ""}},  // a bare line has no key
      {"x", "y", {"[S]", "a=1", "e", "b=2", ""}},
  };
  for (const Case& c : cases) {
    TBiggerINIFile store("", false);
    store.WriteSectionValues("S", ListOf({"a=1", "e", "b=2"}));
    store.RenameKey("s", c.oldKey, c.newKey);
    EXPECT_EQ(AllLines(store), c.expected) << "case " << c.oldKey << "->" << c.newKey;
  }
  TBiggerINIFile store("", false);
  // Written wide, the empty value keeps its "=", and renaming that key leaves a bare "Bare" line.
  store.WriteWideString("S", "empty", "");
  store.RenameKey("S", "empty", "Bare");
  EXPECT_EQ(AllLines(store), (Lines{"[S]", "Bare", ""}));
}

TEST(GameStore, WritesObjects) {
  TObject first, second;
  TBiggerINIFile store("", false);
  // The object is stored with the line "k="; the write with an empty key is ignored.
  store.WriteObject("S", "k", "", &first);
  store.WriteObject("S", "", "v", &first);
  TStringList* lines = store.FSectionList.GetSectionItems(0);
  EXPECT_EQ(lines->ToVector(), (Lines{"k="}));
  EXPECT_EQ(lines->Objects(0), &first);
  store.FHasChanged = false;
  // Section and key match in any case: the line takes the new spelling and the new object, and the
  // flag rises.
  store.WriteObject("s", "K", "", &second);
  EXPECT_TRUE(store.FHasChanged);
  EXPECT_EQ(lines->ToVector(), (Lines{"K="}));
  EXPECT_EQ(lines->Objects(0), &second);
  TStringList copy;
  // ReadSectionValues copies the object pointers along with the lines.
  store.ReadSectionValues("S", copy);
  EXPECT_EQ(copy.Objects(0), &second);
}

TEST(GameStore, ColorsAndFonts) {
  TBiggerINIFile store("", false);
  // A missing color gives the default, but unreadable text throws EConvertError instead of falling
  // back.
  EXPECT_EQ(store.ReadColor("S", "c", clTeal), clTeal);
  store.WriteColor("S", "c", clRed);
  // A color without a name is written as "$" and eight hex digits.
  store.WriteColor("S", "d", 0x0A0B0C);
  EXPECT_EQ(store.ReadString("S", "c", ""), "clRed");
  EXPECT_EQ(store.ReadString("S", "d", ""), "$000A0B0C");
  EXPECT_EQ(store.ReadColor("S", "d", clTeal), 0x0A0B0C);
  store.WriteString("S", "bad", "reddish");
  EXPECT_THROW(store.ReadColor("S", "bad", clTeal), EConvertError);

  const TFont font{"Arial", 10, fsItalic, clNavy, 1, 0};
  store.WriteFont("S", "f", font);
  // Written like TCSIFont, except that a name without blanks is not quoted.
  EXPECT_EQ(store.ReadString("S", "f", ""), "Arial,10,False,True,False,False,clNavy,1,0");
  TFont back;
  EXPECT_EQ(store.ReadFont("S", "f", back), font);

  // With only three fields, reading throws at element 3, after name and size have already been set
  // in the target font.
  store.WriteString("S", "short", "Times,12,True");
  TFont partial;
  try {
    store.ReadFont("S", "short", partial);
    FAIL() << "a short font description read";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
  EXPECT_EQ(partial.Name, "Times");
  EXPECT_EQ(partial.Size, 12);
}

TEST(GameStore, LoadsFromResources) {
  TBiggerINIFile store("", true);
  // The resource's lines are kept in InputData as loaded and also parsed, so even the header-only
  // section exists.
  store.LoadFromResource("SampleStore");
  EXPECT_EQ(store.InputData.ToVector(), (Lines{"[Colors]", "Trump=clRed", "Name=Caf\xC3\xA9", "[Empty]"}));
  EXPECT_EQ(store.ReadColor("Colors", "Trump", clBlack), clRed);
  EXPECT_TRUE(store.HasSection("Empty"));
  // A missing resource throws EResNotFound naming it.
  try {
    store.LoadFromResource("Nothing");
    FAIL() << "a missing resource loaded";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource Nothing not found");
  }
}

}  // namespace
}  // namespace bridge
