/*
 * Exercises TBigIniFile: lookups that ignore case, how writes add, replace, empty or erase lines,
 * and when FHasChanged rises. It also checks the line filters ConverttoINI applies while loading
 * and the callback that settles repeated section names. Further tests cover listing sections, keys
 * and values, keeping remembered indexes valid across erasures, resolving file names, and reading
 * and writing files with mixed line endings.
 */
#include <gtest/gtest.h>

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

TEST(IniFile, WritesAndReadsKeyedValues) {
  struct Case {
    const char* name;
    std::function<void(TBigIniFile&)> act;
    Lines expected;
  } cases[] = {
      {"empty value stores the bare key; a later value goes after it",
       [](TBigIniFile& s) {
         // A bare key reads as the default, and a later value for it is added as a new line after
         // the bare one.
         s.WriteString("B", "Event", "");
         EXPECT_EQ(s.ReadString("B", "Event", "dflt"), "dflt");
         s.WriteString("B", "Event", "X");
       },
       {"[B]", "Event", "Event=X", ""}},
      {"empty value over a line makes it bare in place",
       [](TBigIniFile& s) {
         s.WriteString("B", "Event", "X");
         s.WriteString("B", "Site", "Y");
         // Emptying a key that has a value makes that line bare where it stands.
         s.WriteString("B", "Event", "");
       },
       {"[B]", "Event", "Site=Y", ""}},
      {"wide writer keeps the = for an empty value",
       [](TBigIniFile& s) {
         // WriteWideString keeps "Event=", which reads as empty text, not as the default.
         s.WriteWideString("B", "Event", "");
         EXPECT_EQ(s.ReadString("B", "Event", "dflt"), "");
       },
       {"[B]", "Event=", ""}},
      {"an empty key erases the section",
       [](TBigIniFile& s) {
         s.WriteString("A", "k", "1");
         s.WriteString("B", "k", "2");
         // The empty key erases section "A" although it is named in lower case.
         s.WriteString("a", "", "ignored");
       },
       {"[B]", "k=2", ""}},
      {"lookups ignore case, names keep their first spelling",
       [](TBigIniFile& s) {
         s.WriteString("Board1", "DEAL", "x");
         EXPECT_EQ(s.ReadString("BOARD1", "deal", "?"), "x");
         // The line takes the new key spelling, while the section keeps "Board1".
         s.WriteString("board1", "Deal", "y");
       },
       {"[Board1]", "Deal=y", ""}},
      {"a key with = inside is written but found under its shorter key",
       [](TBigIniFile& s) {
         // Lines split at their first "=", so the key "a=b" is stored under "a" with the value
         // "b=c".
         s.WriteString("B", "a=b", "c");
         EXPECT_EQ(s.ReadString("B", "a", "?"), "b=c");
         EXPECT_EQ(s.ReadString("B", "a=b", "?"), "?");
       },
       {"[B]", "a=b=c", ""}},
      {"deleting removes the first line of the key",
       [](TBigIniFile& s) {
         TStringList* lines = nullptr;
         // FindItemIndex with true creates the section and hands out its line list, through which
         // a duplicate key is made.
         s.FindItemIndex("B", "k", true, lines);
         lines->Add("k=1");
         lines->Add("k=2");
         // Deletion matches the key in any case and takes only the first "k" line; missing keys
         // and sections are skipped.
         s.DeleteKey("B", "K");
         s.DeleteKey("B", "missing");
         s.DeleteKey("missing", "k");
       },
       {"[B]", "k=2", ""}},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    c.act(store);
    EXPECT_EQ(AllLines(store), c.expected) << "case " << c.name;
  }
}

TEST(IniFile, ChangedFlagFollowsRealChanges) {
  // Only real edits raise the flag. Rewriting the key in another case does, because its spelling
  // changes. Reads, deleting or erasing what is missing, identical section values and Clear do
  // not.
  struct Case {
    const char* name;
    std::function<void(TBigIniFile&)> act;
    bool changed;
  } cases[] = {
      {"same value again", [](TBigIniFile& s) { s.WriteString("B", "k", "v"); }, false},
      {"same value, other key case", [](TBigIniFile& s) { s.WriteString("b", "K", "v"); }, true},
      {"new value", [](TBigIniFile& s) { s.WriteString("B", "k", "w"); }, true},
      {"new key", [](TBigIniFile& s) { s.WriteInteger("B", "n", 1); }, true},
      {"missing key deleted", [](TBigIniFile& s) { s.DeleteKey("B", "x"); }, false},
      {"missing section erased", [](TBigIniFile& s) { s.EraseSection("X"); }, false},
      {"reading a missing section", [](TBigIniFile& s) { s.ReadString("X", "k", ""); }, false},
      {"key deleted", [](TBigIniFile& s) { s.DeleteKey("B", "K"); }, true},
      {"section erased", [](TBigIniFile& s) { s.EraseSection("b"); }, true},
      {"same section values", [](TBigIniFile& s) { s.WriteSectionValues("B", ListOf({"k=v"})); }, false},
      {"clearing", [](TBigIniFile& s) { s.Clear(); }, false},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    store.WriteString("B", "k", "v");
    store.FHasChanged = false;
    c.act(store);
    EXPECT_EQ(store.FHasChanged, c.changed) << "case " << c.name;
  }
}

// Bits for combining the five load flags in each case.
enum Flag { kComments = 1, kInvalid = 2, kWhite = 4, kQuotes = 8, kTrim = 16 };

TEST(IniFile, LoadsIniText) {
  // kWhite strips blanks and tabs around "=", but a line starting with "=" keeps those after it.
  // kQuotes removes a matching pair of quotes around a value of two or more characters, and kTrim
  // removes trailing blanks and tabs. Quotes are checked before trimming, and trimming comes
  // before the kInvalid filter.
  struct Case {
    const char* name;
    int flags;
    Lines input;
    Lines expected;
  } cases[] = {
      {"no flag keeps lines as they are", 0, {"[S]", "k = 'v'", " x ", "=  y"},
       {"[S]", "k = 'v'", " x ", "=  y", ""}},
      {"blanks, quotes and trailing blanks go", kWhite | kQuotes | kTrim, {"[S]", "k = 'v'"},
       {"[S]", "k=v", ""}},
      {"quotes are looked at before trimming", kWhite | kQuotes | kTrim, {"[S]", "k = 'v'  "},
       {"[S]", "k='v'", ""}},
      {"double quotes too, tabs count as blanks", kWhite | kQuotes, {"[S]", "k\t=\t\"v w\""},
       {"[S]", "k=v w", ""}},
      {"a line starting with = keeps its blanks", kWhite, {"[S]", "=  y", " =  z"},
       {"[S]", "=  y", "=  z", ""}},
      {"quotes need two characters and a match", kQuotes, {"[S]", "a='", "b='x\"", "c=''", "=''"},
       {"[S]", "a='", "b='x\"", "c=", "=''", ""}},
      {"comments dropped only with their flag", kComments, {"[S]", ";c=1", "k=1"},
       {"[S]", "k=1", ""}},
      {"lines without = dropped with their flag", kInvalid, {"[S]", "bare", "k=1"},
       {"[S]", "k=1", ""}},
      {"trimming decides before filtering", kInvalid | kTrim, {"[S]", "k=1 \t"}, {"[S]", "k=1", ""}},
      {"lines above the first header and empty lines are lost", 0, {"top=1", "[S]", "", "k=1"},
       {"[S]", "k=1", ""}},
      {"headers must fill the whole line", kTrim, {"[S]", " [A]", "[B] ", "[]", "k=1"},
       {"[S]", " [A]", "[B]", "", "[]", "k=1", ""}},
      {"a one-character bracket is no header", 0, {"[S]", "[", "]"}, {"[S]", "[", "]", ""}},
  };
  // Whatever the flags, text above the first header and empty lines are dropped. A header must
  // fill the untrimmed line, so "[B] " stays a line, and "[]" opens a section with an empty name.
  for (const Case& c : cases) {
    TBigIniFile store("");
    store.FFlagDropCommentLines = c.flags & kComments;
    store.FFlagFilterOutInvalid = c.flags & kInvalid;
    store.FFlagDropWhiteSpace = c.flags & kWhite;
    store.FFlagDropApostrophes = c.flags & kQuotes;
    store.FFlagTrimRight = c.flags & kTrim;
    store.ConverttoINI(ListOf(c.input));
    EXPECT_EQ(AllLines(store), c.expected) << "case " << c.name;
    // Text without repeated section names leaves the change flag down after loading.
    EXPECT_FALSE(store.FHasChanged) << "case " << c.name;
  }
}

TEST(IniFile, LoadKeepsOneSectionOfEachName) {
  // Section names repeat in other cases: "A", "a", "A", and "b", "B".
  const Lines text = {"[A]", "n=1", "[b]", "n=b", "[a]", "n=2", "[A]", "n=3", "[B]", "n=B"};
  struct Case {
    const char* name;
    // Called with the survivor's name and lines, then the newcomer's. True keeps the survivor;
    // false lets the newcomer replace it in name, lines and position.
    std::function<bool(const std::string&, TStringList&, TStringList&)> decide;
    Lines calls;  // name|first line of sl1|first line of sl2
    Lines expected;
    const char* valueOfA;
  } cases[] = {
      {"no callback: the earliest stays", nullptr, {},
       {"[A]", "n=1", "", "[b]", "n=b", ""}, "1"},
      {"true keeps the earlier each time", [](auto&, auto&, auto&) { return true; },
       {"A|n=1|n=2", "A|n=1|n=3", "b|n=b|n=B"}, {"[A]", "n=1", "", "[b]", "n=b", ""}, "1"},
      {"false lets each later one take over", [](auto&, auto&, auto&) { return false; },
       {"A|n=1|n=2", "a|n=2|n=3", "b|n=b|n=B"}, {"[A]", "n=3", "", "[B]", "n=B", ""}, "3"},
      {"the survivor meets the next one",
       [](auto&, TStringList& sl1, auto&) { return sl1.Strings(0) != "n=1"; },
       {"A|n=1|n=2", "a|n=2|n=3", "b|n=b|n=B"}, {"[b]", "n=b", "", "[a]", "n=2", ""}, "2"},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    Lines calls;
    if (c.decide)
      store.FEraseSectionCallback = [&](const std::string& n, TStringList& sl1, TStringList& sl2) {
        calls.push_back(n + "|" + sl1.Strings(0) + "|" + sl2.Strings(0));
        return c.decide(n, sl1, sl2);
      };
    store.ConverttoINI(ListOf(text));
    EXPECT_EQ(calls, c.calls) << "case " << c.name;
    EXPECT_EQ(AllLines(store), c.expected) << "case " << c.name;
    // Settling repeated sections raises the change flag.
    EXPECT_TRUE(store.FHasChanged) << "case " << c.name;
    // Lookup ignores case, so "a" finds whichever section survived.
    EXPECT_EQ(store.ReadString("a", "n", "?"), c.valueOfA) << "case " << c.name;
  }
}

TEST(IniFile, LoadingAgainKeepsTheSectionsHeld) {
  TBiggerINIFile store("", true);
  store.WriteString("000002", "k", "old");
  store.WriteString("000001", "k", "old");
  // Sections loaded into a store that already holds them keep their old lines, and new ones go at
  // the end, so the section list is no longer sorted.
  store.ConverttoINI(ListOf({"[000002]", "k=new", "[000000]", "k=new"}));
  EXPECT_FALSE(store.FSectionList.Sorted());
  EXPECT_EQ(AllLines(store), (Lines{"[000001]", "k=old", "", "[000002]", "k=old", "", "[000000]",
                                    "k=new", ""}));
}

TEST(IniFile, ListsSectionsKeysAndValues) {
  TBigIniFile store("");
  // Loaded without flags, so the comment, the bare line and the "=e" line are all kept.
  store.ConverttoINI(ListOf({"[S]", "a=1", "bare", "=e", ";c=2", "B=3", "[Empty]", "[T]", "x=1"}));
  store.WriteString("Empty2", "k", "");  // a bare line only
  store.FSectionList.GetSectionItems(1)->Clear();

  TStringList keys;
  keys.Add("kept");
  // ReadSection appends key names for a section matched in any case. Bare lines and lines starting
  // with "=" give no key, but ";c" is listed while comment dropping is off.
  store.ReadSection("s", keys);
  EXPECT_EQ(keys.ToVector(), (Lines{"kept", "a", ";c", "B"}));
  // The flag also applies when reading, and a missing section adds nothing.
  store.FFlagDropCommentLines = true;
  keys.Clear();
  store.ReadSection("S", keys);
  store.ReadSection("missing", keys);
  EXPECT_EQ(keys.ToVector(), (Lines{"a", "B"}));
  // ValueExists matches keys in any case and finds neither a dropped comment nor a bare line.
  EXPECT_TRUE(store.ValueExists("s", "b"));
  EXPECT_FALSE(store.ValueExists("S", ";c"));
  EXPECT_FALSE(store.ValueExists("S", "bare"));

  TStringList values = ListOf({"old"});
  // ReadSectionValues appends the raw lines; for a missing section it leaves the list alone unless
  // FFlagClearOnReadSectionValues is set.
  store.ReadSectionValues("S", values);
  EXPECT_EQ(values.ToVector(), (Lines{"old", "a=1", "bare", "=e", ";c=2", "B=3"}));
  store.ReadSectionValues("missing", values);
  EXPECT_EQ(values.Count(), 6);
  store.FFlagClearOnReadSectionValues = true;
  store.ReadSectionValues("missing", values);
  EXPECT_TRUE(values.Empty());

  TStringList sections = ListOf({"old"});
  // ReadSections replaces the list's contents with every section name, empty ones included, each
  // paired with its line list as object.
  store.ReadSections(sections);
  EXPECT_EQ(sections.ToVector(), (Lines{"S", "Empty", "T", "Empty2"}));
  EXPECT_EQ(sections.Objects(2), store.FSectionList.GetSectionItems(2));
  // Sections without lines are not written.
  EXPECT_EQ(AllLines(store), (Lines{"[S]", "a=1", "bare", "=e", ";c=2", "B=3", "", "[T]", "x=1",
                                    "", "[Empty2]", "k", ""}));
}

TEST(IniFile, ReadAllOfEmptySectionsGivesNothing) {
  TBigIniFile store("");
  // A header-only section is held and found in any case by both queries, yet it writes no lines.
  store.ConverttoINI(ListOf({"[Only]"}));
  EXPECT_TRUE(AllLines(store).empty());
  EXPECT_TRUE(store.HasSection("ONLY"));
  EXPECT_TRUE(store.SectionExists("only"));
}

TEST(IniFile, WritesSectionValues) {
  TBigIniFile store("");
  store.WriteSectionValues("S", ListOf({"a=1", "b=2"}));
  EXPECT_TRUE(store.FHasChanged);
  store.FHasChanged = false;
  // WriteSectionValues replaces all of the section's lines, keeps the first spelling of its name,
  // and raises the flag when the lines differ.
  store.WriteSectionValues("s", ListOf({"a=1", "b=3"}));
  EXPECT_TRUE(store.FHasChanged);
  EXPECT_EQ(AllLines(store), (Lines{"[S]", "a=1", "b=3", ""}));
  store.WriteSectionValues("S", ListOf({"z"}));
  EXPECT_EQ(AllLines(store), (Lines{"[S]", "z", ""}));
  // Its own lines written back change nothing.
  store.FHasChanged = false;
  store.WriteSectionValues("S", *store.FSectionList.GetSectionItems(0));
  EXPECT_FALSE(store.FHasChanged);
}

TEST(IniFile, ErasingKeepsTheRememberedSectionValid) {
  TBigIniFile store("");
  for (const char* s : {"a", "b", "c", "d"}) store.WriteString(s, "k", s);
  store.ReadString("b", "k", "");
  store.ReadSectionValues("c", *store.FSectionList.GetSectionItems(0));  // FPrevIndex 2
  // Erasing shifts both remembered indexes so they stay inside the shrinking list, even when they
  // then point at another section.
  store.EraseSection("d");
  EXPECT_EQ(store.FPrevSectionIndex, 1);
  EXPECT_EQ(store.FSectionList.FPrevIndex, 0);
  store.EraseSection("a");
  EXPECT_EQ(store.FPrevSectionIndex, 1);  // still valid: now the section c
  store.EraseSection("b");
  EXPECT_EQ(store.FPrevSectionIndex, 0);
  // Lookup by name still works after the erasures.
  EXPECT_EQ(store.ReadString("C", "k", "?"), "c");
}

TEST(IniFile, FileNames) {
  struct Case {
    const char* given;
    const char* shortName;
    const char* fileName;  // nullptr: below the program's folder
  } cases[] = {
      {"/tmp/some/x.ini", "x.ini", "/tmp/some/x.ini"},
      {"/tmp/some/", "", "/tmp/some/"},
      {"x.ini", "x.ini", nullptr},
      {"", "", nullptr},
  };
  // An absolute path is kept, with its last part as the short name, which is empty after a
  // trailing slash. A bare name or empty text resolves to an absolute path ending in "/" and the
  // short name.
  for (const Case& c : cases) {
    TBigIniFile store(c.given);
    EXPECT_EQ(store.ShortFileName, c.shortName) << "case " << c.given;
    if (c.fileName) {
      EXPECT_EQ(store.FileName, c.fileName) << "case " << c.given;
    } else {
      const std::string suffix = std::string("/") + c.shortName;
      ASSERT_GE(store.FileName.size(), suffix.size()) << "case " << c.given;
      EXPECT_EQ(store.FileName.substr(store.FileName.size() - suffix.size()), suffix);
      EXPECT_EQ(store.FileName.front(), '/') << "case " << c.given;
    }
  }
}

TEST(IniFile, LoadsAndSavesFiles) {
  const testing::ScratchFolder dir;
  const std::string path = (dir / "store.ini").string();
  {
    std::ofstream f(path, std::ios::binary);
    // A byte order mark, CRLF, LF and CR endings mixed, an empty line, and no final line ending.
    f << "\xEF\xBB\xBF[S]\r\nname=Caf\xC3\xA9\nk=1\r[T]\r\n\r\nx=2";
  }
  TBigIniFile store(path);
  // Loading does not raise the flag; the mark is gone and the value reads back unchanged.
  EXPECT_FALSE(store.FHasChanged);
  EXPECT_EQ(store.ReadString("S", "name", "?"), "Caf\xC3\xA9");
  store.WriteString("T", "x", "3");
  store.SaveToFile();
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Saved without the mark, with every line ending in CRLF, an empty line after each section, and
  // the value's two bytes written as one.
  EXPECT_EQ(bytes, "[S]\r\nname=Caf\xE9\r\nk=1\r\n\r\n[T]\r\nx=3\r\n\r\n");
  EXPECT_TRUE(store.FHasChanged);  // saving is no flush

  // Appending from a missing file raises no error and adds no section.
  store.AppendFromFile((dir / "missing.ini").string());
  EXPECT_EQ(store.FSectionList.Count(), 2);
  store.FileName = (dir / "no/such/folder/x.ini").string();
  // Saving into a folder that does not exist throws EFileError.
  EXPECT_THROW(store.SaveToFile(), EFileError);
}

}  // namespace
}  // namespace bridge
