#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CaseFold.h"

namespace bridge {
namespace {

std::string Joined(const TStringList& list) {
  std::string r;
  for (const auto& e : list) r += (r.empty() ? "" : "|") + e.text;
  return r;
}

TStringList Sorted(std::initializer_list<std::string> items) {
  TStringList list;
  list.SetSorted(true);
  for (const auto& s : items) list.Add(s);
  return list;
}

TEST(StringListTest, NameValueRules) {
  struct Case {
    std::vector<std::string> lines;
    std::string name, value;
    std::string expected;
  } cases[] = {
      {{"a=1", "b=2"}, "B", "3", "a=1|B=3"},  // replaced in place, new spelling
      {{"a=1", "b=2"}, "b", "", "a=1"},       // empty value removes the line
      {{"a=1", "a=2"}, "A", "", "a=2"},       // only the first of that name
      {{"a=1"}, "c", "", "a=1"},              // removing a missing name: nothing
      {{"a=1"}, "c", "x=y", "a=1|c=x=y"},     // appended
      {{"a"}, "a", "1", "a|a=1"},             // a text without "=" has no name
      {{"=z"}, "", "1", "=1"},                // an empty name is still a name
  };
  for (const auto& c : cases) {
    TStringList list;
    for (const auto& l : c.lines) list.Add(l);
    list.SetValue(c.name, c.value);
    EXPECT_EQ(Joined(list), c.expected) << "case " << c.name << "=" << c.value;
  }
}

TEST(StringListTest, ValuesAndNames) {
  const TStringList list{"x", "a=1=2", "A=3", "Key=", "b = 4"};
  struct Case {
    std::string name, value;
    int index;
  } cases[] = {{"a", "1=2", 1}, {"A", "1=2", 1}, {"key", "", 3},
               {"x", "", -1},   {"b ", " 4", 4}, {"b", "", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.Values(c.name), c.value) << "case " << c.name;
    EXPECT_EQ(list.IndexOfName(c.name), c.index) << "case " << c.name;
  }
  EXPECT_EQ(list.Names(0), "");
  EXPECT_EQ(list.Names(1), "a");
  EXPECT_EQ(list.ValueFromIndex(1), "1=2");
  EXPECT_EQ(list.IndexOf("A=1=2"), 1);
  EXPECT_EQ(list.IndexOf("a=1"), -1);
}

// The first line whose text before its first "=" is name, letter case aside
// unless the list minds it: what a name lookup must find, however long the
// list and whatever changed it.
int FirstWithName(const TStringList& list, const std::string& name) {
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& t = list[i];
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view n = std::string_view(t).substr(0, eq);
    if (list.CaseSensitive() ? n == name : n.size() == name.size() && list.CompareStrings(n, name) == 0) return i;
  }
  return -1;
}

// Lines enough to be indexed: names repeated in other letter cases, lines
// without a name, empty names and values holding "=".
TStringList LongTagList() {
  TStringList list;
  for (int i = 0; i < 150; ++i) {
    const std::string n = std::to_string(i % 70);
    list.Add(i % 3 == 0 ? "Tag" + n + "=v=" + std::to_string(i) : "TAG" + n + "=" + std::to_string(i));
    if (i % 40 == 0) list.Add("no name " + n);
    if (i % 50 == 0) list.Add("=empty name");
  }
  return list;
}

TEST(StringListTest, NameLookupOfLongListsFollowsEveryChange) {
  const struct {
    const char* change;
    std::function<void(TStringList&)> apply;
  } changes[] = {
      {"none", [](TStringList&) {}},
      {"appends", [](TStringList& l) { for (int i = 0; i < 80; ++i) l.Add("tag" + std::to_string(i + 60) + "=x"); }},
      {"joined appends", [](TStringList& l) {
         for (int i = 0; i < 80; ++i) l.AddJoined("tag" + std::to_string(i + 60), i % 2 ? "=" : "", "x");
         l.AddJoined("", "", "");
         l.AddJoined("fresh", "=", "");
       }},
      {"sorted, joined", [](TStringList& l) { l.SetSorted(true); l.AddJoined("Tag", "7=", "sorted"); l.AddJoined("tag0", "=", "again"); }},
      {"delete at the head", [](TStringList& l) { l.Delete(0); l.Delete(0); }},
      {"delete then append", [](TStringList& l) { l.Delete(3); l.Add("Tag3=back"); }},
      {"insert", [](TStringList& l) { l.Insert(2, "tag5=first"); }},
      {"insert at the end", [](TStringList& l) { l.Insert(l.Count(), "Tag1=last"); l.Add("new=1"); }},
      {"exchange", [](TStringList& l) { l.Exchange(0, l.Count() - 1); }},
      {"move", [](TStringList& l) { l.Move(l.Count() - 1, 0); l.Add("x=1"); }},
      {"rename in place", [](TStringList& l) { l.SetString(0, "Other=1"); l.SetString(1, "TAG1=same name"); }},
      {"name taken away", [](TStringList& l) { l.SetString(1, "TAG1 without"); l.Add("y=2"); }},
      {"set and remove values", [](TStringList& l) { l.SetValue("tag2", "z"); l.SetValue("tag4", ""); l.SetValue("fresh", "1"); }},
      {"case sensitive", [](TStringList& l) { l.SetCaseSensitive(true); l.Add("tag0=lower"); }},
      {"sorted", [](TStringList& l) { l.SetSorted(true); l.Add("Tag7=sorted"); }},
      {"sorted then unsorted", [](TStringList& l) { l.SetSorted(true); l.SetSorted(false); l.Add("Tag8=again"); }},
      {"assigned a short list", [](TStringList& l) { l.Assign(TStringList{"tag1=a", "b=2"}); }},
      {"cleared and refilled", [](TStringList& l) { l.Clear(); l.AddStrings(LongTagList()); }},
      {"another list added", [](TStringList& l) { l.AddStrings(TStringList{"fresh=1", "tag0=again", "x=2", "Fresh=3"}); }},
      {"added after a change", [](TStringList& l) { l.Delete(0); l.AddStrings(TStringList{"tag0=back", "new=1"}); }},
      {"short list grown past the index", [](TStringList& l) {
         TStringList other = std::move(l);
         l.Clear();
         l.Add("x=short");
         l.AddStrings(other);
       }},
      {"comma text", [](TStringList& l) { l.SetCommaText("a=1,A=2,b=3"); }},
      {"room let go, then appends", [](TStringList& l) { l.FitRoom(0); l.Add("tag5=again"); l.Add("late=1"); }},
  };
  std::vector<std::string> names{"tag0", "TAG1", "Tag3", "tag5", "TAG69", "Tag100", "tag133", "tag139",
                                 "no name 0", "", "fresh", "Other", "new", "a", "A", "b", "tag1=a", "x"};
  for (const auto& c : changes) {
    TStringList list = LongTagList();
    c.apply(list);
    for (const std::string& name : names) {
      EXPECT_EQ(list.IndexOfName(name), FirstWithName(list, name)) << c.change << ", name \"" << name << "\"";
    }
    const TStringList copy = list;
    EXPECT_EQ(copy.IndexOfName("TAG1"), FirstWithName(copy, "TAG1")) << c.change << ", a copy";
  }
}

TEST(StringListTest, AddJoinedAddsTheJoinedText) {
  for (const bool sorted : {false, true}) {
    TStringList list = Sorted({"b=1"});
    list.SetSorted(sorted);
    list.AddJoined("a", "=", "2");
    list.AddJoined("Name", "", "");
    list.AddJoined("", "=", "a value longer than a short string");
    EXPECT_EQ(Joined(list), sorted ? "=a value longer than a short string|a=2|b=1|Name"
                                   : "b=1|a=2|Name|=a value longer than a short string")
        << "sorted " << sorted;
  }
  // A line shorter than 16 bytes is put together apart from a longer one,
  // and its pieces are copied in overlapping words: every length of each
  // piece on both sides of the bound must give the joined text.
  const std::string letters = "ABCDEFGHIJKLMNOPQR";
  const std::string digits = "012345678901234567";
  TStringList list;
  std::vector<std::string> expected;
  for (std::size_t a = 0; a <= letters.size(); ++a)
    for (const char* b : {"", "=", "=:"})
      for (std::size_t c = 0; c <= digits.size(); ++c) {
        list.AddJoined(std::string_view(letters).substr(0, a), b, std::string_view(digits).substr(0, c));
        expected.push_back(letters.substr(0, a) + b + digits.substr(0, c));
      }
  EXPECT_EQ(list.ToVector(), expected);
}

TEST(StringListTest, SortedMode) {
  TStringList list = Sorted({"b", "a", "C"});
  EXPECT_EQ(Joined(list), "a|b|C");
  EXPECT_EQ(list.Add("B"), 1);  // already present without regard to case
  EXPECT_EQ(Joined(list), "a|b|C");
  EXPECT_EQ(list.Add("ab"), 1);
  EXPECT_EQ(list.IndexOf("AB"), 1);
  int index = 0;
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, 3);

  list.SetSorted(false);  // keeps the order, appends again
  list.Add("0");
  EXPECT_EQ(Joined(list), "a|ab|b|C|0");
  list.SetSorted(true);
  EXPECT_EQ(Joined(list), "0|a|ab|b|C");

  list.SetDuplicates(TDuplicates::dupAccept);
  list.AddObject("A", &list);
  EXPECT_EQ(Joined(list), "0|a|A|ab|b|C");
  EXPECT_EQ(list.Objects(2), &list);
  list.SetCaseSensitive(true);
  EXPECT_EQ(Joined(list), "0|A|C|a|ab|b");
}

// A list already in order under its own case rule is left as it is; one in
// order only under the other rule is sorted, and entries equal under the
// rule keep their order. Each entry's object goes with it.
TEST(StringListTest, SortLeavesOnlyListsInOrderAlone) {
  struct Case {
    std::vector<std::string> texts;
    bool caseSensitive;
    const char* expected;
  } cases[] = {
      {{"B", "a"}, false, "a|B"},
      {{"a", "B"}, true, "B|a"},
      {{"a", "B", "b", "c"}, false, "a|B|b|c"},
      {{"b", "c", "B", "a"}, false, "a|b|B|c"},
      {{"000001", "000002", "000010"}, false, "000001|000002|000010"},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCaseSensitive(c.caseSensitive);
    std::vector<TStringList> owners(c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) list.AddObject(c.texts[i], &owners[i]);
    list.Sort();
    EXPECT_EQ(Joined(list), c.expected) << c.expected;
    for (int i = 0; i < list.Count(); ++i) {
      const auto* owner = static_cast<const TStringList*>(list.Objects(i));
      EXPECT_EQ(c.texts[static_cast<std::size_t>(owner - owners.data())], list.Strings(i)) << c.expected;
    }
  }
}

// Texts arriving in order take a shortcut to the end of a sorted list; each
// must land where a search of the whole list puts it.
TEST(StringListTest, SortedAddAtTheEnd) {
  struct Case {
    TDuplicates rule;
    const char* text;
    int place;
    const char* after;
  };
  const Case cases[] = {
      {TDuplicates::dupIgnore, "c", 2, "a|b|C"},       // the last one, other case
      {TDuplicates::dupIgnore, "d", 3, "a|b|C|d"},
      {TDuplicates::dupAccept, "c", 3, "a|b|C|c"},     // after its equal
      {TDuplicates::dupAccept, "B", 2, "a|b|B|C"},     // in the middle
      {TDuplicates::dupAccept, "0", 0, "0|a|b|C"},   // before all
  };
  for (const Case& c : cases) {
    TStringList list = Sorted({"b", "a", "C"});
    list.SetDuplicates(c.rule);
    EXPECT_EQ(list.Add(c.text), c.place) << "adding \"" << c.text << '"';
    EXPECT_EQ(Joined(list), c.after) << "adding \"" << c.text << '"';
  }
  TStringList empty = Sorted({});
  EXPECT_EQ(empty.Add("x"), 0);
}

TEST(StringListTest, ErrorTexts) {
  TStringList plain{"a", "b"};
  TStringList sorted = Sorted({"n=1", "b"});
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"Strings(-1)", [&] { plain.Strings(-1); }, "List index out of bounds (-1)"},
      {"Strings(2)", [&] { plain[2]; }, "List index out of bounds (2)"},
      {"Delete(5)", [&] { plain.Delete(5); }, "List index out of bounds (5)"},
      {"Insert(3)", [&] { plain.Insert(3, "x"); }, "List index out of bounds (3)"},
      {"Objects(2)", [&] { plain.Objects(2); }, "List index out of bounds (2)"},
      {"Exchange", [&] { plain.Exchange(0, 7); }, "List index out of bounds (7)"},
      {"Move", [&] { plain.Move(-3, 0); }, "List index out of bounds (-3)"},
      {"sorted Insert", [&] { sorted.Insert(0, "x"); }, "Operation not allowed on sorted list"},
      {"sorted SetString", [&] { sorted.SetString(0, "x"); },
       "Operation not allowed on sorted list"},
      {"sorted Move", [&] { sorted.Move(0, 1); }, "Operation not allowed on sorted list"},
      {"sorted SetValue", [&] { sorted.SetValue("n", "2"); },
       "Operation not allowed on sorted list"},
      {"dupError",
       [&] {
         sorted.SetDuplicates(TDuplicates::dupError);
         sorted.Add("B");
       },
       "String list does not allow duplicates"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error: " << c.what;
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << "case " << c.what;
    }
  }
  EXPECT_EQ(Joined(plain), "a|b");
  EXPECT_EQ(Joined(sorted), "b|n=1");
}

TEST(StringListTest, EditingKeepsObjectsWithTheirTexts) {
  struct Counted : TObject {
    int* destroyed;
    explicit Counted(int* d) : destroyed(d) {}
    ~Counted() override { ++*destroyed; }
  };
  int destroyed = 0;
  {
    Counted x(&destroyed), y(&destroyed);
    {
      TStringList list;
      list.AddObject("x", &x);
      list.Add("-");
      list.InsertObject(0, "y", &y);
      list.Move(0, 2);
      EXPECT_EQ(Joined(list), "x|-|y");
      list.Exchange(0, 1);
      EXPECT_EQ(list.Objects(1), &x);
      EXPECT_EQ(list.IndexOfObject(&y), 2);
      TStringList copy = list;
      list.Delete(2);
      list.Clear();
      EXPECT_EQ(copy.Objects(2), &y);
    }
    EXPECT_EQ(destroyed, 0);  // neither the list nor its copy owns them
  }
  EXPECT_EQ(destroyed, 2);
}

// Lists whose entries mostly have no object keep none for them: the objects
// must still follow their texts through every edit, also when the first one
// comes to a list that has entries already.
TEST(StringListTest, AnObjectFollowsItsTextAmongEntriesWithout) {
  TObject a, b;
  const auto shown = [&](const TStringList& list) {
    std::string r;
    for (int i = 0; i < list.Count(); ++i) {
      const TObject* o = list.Objects(i);
      r += list[i] + (o == &a ? "(a)" : o == &b ? "(b)" : "") + "|";
    }
    return r;
  };
  TStringList list{"d", "c", "b"};
  EXPECT_EQ(list.IndexOfObject(nullptr), 0);
  list.SetObject(1, &a);
  EXPECT_EQ(shown(list), "d|c(a)|b|");
  const struct {
    const char* step;
    std::function<void()> edit;
    const char* after;
  } steps[] = {
      {"insert before", [&] { list.InsertObject(0, "e", &b); }, "e(b)|d|c(a)|b|"},
      {"sort", [&] { list.Sort(); }, "b|c(a)|d|e(b)|"},
      {"exchange", [&] { list.Exchange(0, 1); }, "c(a)|b|d|e(b)|"},
      {"move", [&] { list.Move(0, 3); }, "b|d|e(b)|c(a)|"},
      {"delete", [&] { list.Delete(1); }, "b|e(b)|c(a)|"},
      {"sorted add", [&] { list.SetSorted(true); list.AddObject("a", &b); }, "a(b)|b|c(a)|e(b)|"},
      {"add to itself", [&] { list.SetSorted(false); list.AddStrings(list); }, "a(b)|b|c(a)|e(b)|a(b)|b|c(a)|e(b)|"},
      {"cleared object", [&] { list.SetObject(2, nullptr); list.Delete(0); }, "b|c|e(b)|a(b)|b|c(a)|e(b)|"},
      {"room fitted", [&] { list.FitRoom(2); list.AddObject("f", &a); list.FitRoom(20); }, "b|c|e(b)|a(b)|b|c(a)|e(b)|f(a)|"},
      {"lines without objects added", [&] { list.AddStrings(TStringList{"g", "h"}); }, "b|c|e(b)|a(b)|b|c(a)|e(b)|f(a)|g|h|"},
  };
  for (const auto& s : steps) {
    s.edit();
    EXPECT_EQ(shown(list), s.after) << "after " << s.step;
  }
  TStringList copy;
  copy.Assign(list);
  EXPECT_EQ(shown(copy), shown(list));
  EXPECT_EQ(copy.IndexOfObject(&a), 5);
  list.Clear();
  list.Add("z");
  EXPECT_EQ(list.Objects(0), nullptr) << "a cleared list keeps no object";
  list.AddStrings(copy);
  EXPECT_EQ(shown(list), "z|" + shown(copy)) << "objects come along to a list that kept none";
}

TEST(StringListTest, AddStringsToItselfAndText) {
  TStringList list{"a", "b"};
  list.AddStrings(list);
  EXPECT_EQ(Joined(list), "a|b|a|b");
  EXPECT_EQ(list.Text(), "a\r\nb\r\na\r\nb\r\n");
  list.SetText("x\r\ny\rz\n\n");
  EXPECT_EQ(Joined(list), "x|y|z|");
}

TEST(CommaTextTest, Split) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"  a  b\tc ", {"a", "b", "c"}},  // blanks end an unquoted item
      {"\"N\"]", {"N", "]"}},           // after a quote anything begins the next
      {"\"a b\"c,d", {"a b", "c", "d"}},
      {"a,", {"a", ""}},  // a final comma gives an empty item
      {"a, ", {"a"}},     // not when blanks follow it
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {",", {"", ""}},
      {"a , b", {"a", "b"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"a\"\"b\",\"c\"\"d\" \"e\"", {"a\"b", "c\"d", "e"}},  // unquoted one after another
      {"\"open, to the end", {"open, to the end"}},
      {"\"\"", {""}},
      {"a\"b", {"a\"b"}},  // a quote inside an item is plain
      {"\xC3\xA9t\xC3\xA9,x", {"\xC3\xA9t\xC3\xA9", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.items) << "case " << c.text;
}

TEST(CommaTextTest, JoinAndRoundTrip) {
  struct Case {
    std::vector<std::string> items;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{""}, "\"\""},            // one empty item
      {{"a", "", "b"}, "a,,b"},  // empty inside a longer list: nothing
      {{"", ""}, ","},
      {{"a", ""}, "a,"},
      {{"a b", "c"}, "\"a b\",c"},
      {{"x,y"}, "\"x,y\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"\"", "a\"\"b\""}, "\"\"\"\",\"a\"\"\"\"b\"\"\""},  // quotes alone, side by side, last
      {{"tab\there"}, "\"tab\there\""},
      {{std::string("nul\0x", 5)}, std::string("\"nul\0x\"", 7)},
      {{"N", "1H=1=$2", "Pass"}, "N,1H=1=$2,Pass"},
      {{"Declarer;Denomination\\2R;Result\\2R"}, "Declarer;Denomination\\2R;Result\\2R"},
  };
  // Built item by item, in a builder used before (nothing of its last
  // text, quoted or not, may stay), with each item's second half appended.
  CommaTextItems built;
  built.Add("used before");
  for (const auto& c : cases) {
    EXPECT_EQ(JoinCommaText(c.items), c.text) << "case " << c.text;
    EXPECT_EQ(SplitCommaText(c.text), c.items) << "case " << c.text;
    built.Clear();
    for (const std::string& item : c.items) {
      built.Add(std::string_view(item).substr(0, item.size() / 2));
      built.AppendToLast(std::string_view(item).substr(item.size() / 2));
    }
    EXPECT_EQ(built.Text(), c.text) << "case " << c.text;
    ASSERT_EQ(built.Count(), c.items.size()) << "case " << c.text;
    for (std::size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(built[i], c.items[i]) << "case " << c.text;
  }
  TStringList list;
  list.SetCommaText("b,\"a a\"");
  EXPECT_EQ(Joined(list), "b|a a");
  EXPECT_EQ(list.CommaText(), "b,\"a a\"");
}

// Items added in capitals are their comma-text as JoinCommaText writes the
// same items in capitals: letters only change, and quotes come wherever an
// item needs them, also from its middle on. Enough items to outgrow the
// builder's first room several times over, in one text and then in a
// builder used before.
TEST(CommaTextTest, ItemsAddedInCapitals) {
  const std::vector<std::string> items = {"hk", "1nT", "s2=1=", "\xC3\xa9t\xC3\xa9", "say \"hi\"", "x,y",
                                          "", "a\tb", "all of them, long enough to pass the first room"};
  CommaTextItems built;
  for (const int rounds : {1, 40}) {
    built.Clear();
    std::vector<std::string> upper;
    for (int r = 0; r < rounds; ++r) {
      for (const std::string& item : items) {
        built.Add(std::string_view(item).substr(0, item.size() / 2), CommaTextItems::Letters::Capitals);
        built.AppendToLast(std::string_view(item).substr(item.size() / 2), CommaTextItems::Letters::Capitals);
        upper.push_back(UpperCase(item));
      }
    }
    EXPECT_EQ(built.Text(), JoinCommaText(upper)) << "rounds " << rounds;
    ASSERT_EQ(built.Count(), upper.size()) << "rounds " << rounds;
    for (std::size_t i = 0; i < upper.size(); ++i) EXPECT_EQ(built[i], upper[i]) << "item " << i;
  }
}

}  // namespace
}  // namespace bridge
