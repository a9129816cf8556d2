#include "platform/CaseFold.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace bridge {
namespace {

TEST(CaseFoldTest, ComparisonsFoldAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    int compare;       // sign of CompareText(a, b)
    bool startsWith;   // StartsWithText(a, b)
  } cases[] = {
      {"Note01", "NOTE", 1, true},
      {"note", "Note", 0, true},
      {"No", "Note", -1, false},
      {"_x", "a", -1, false},                // "_" sorts before the letters
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T", 1, false},  // letters outside ASCII keep their case
      {"abc", "", 1, true},
      {"a[", "A{", -1, false},  // "[" and "{" lie 32 apart like the letters
      {"a@", "A`", -1, false},  // and so do "@" and "`"
      {"aXc", "axd", -1, false},      // every byte of a short name counts
      {"Dealer", "DEALER", 0, true},
      {"Dealer", "Deaxer", -1, false},
      {"OptimumResultTable", "OPTIMUMRESULTTABLE", 0, true},  // a word and a tail apart
      {"OptimumResultTable", "OptimumResultTablf", -1, false},
      {"OptimumResultTablesX", "OptimumResultTablesx", 0, true},
      {"OptimumPlayTable", "OptimumPlayTabld", 1, false},   // two whole words
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\x89\xC3\xA9\xC3\xA9\xC3\xA9", 1, false},
      // Deals: equal words are passed whole, then the bytes decide.
      {"N:AKQJ.T98\xC3.2", "N:AKQJ.T98a.2", 1, false},
      {"N:AKQJ.T", "N:AKQJ.T98", -1, false},
      {"N:AKQJ.T98.765.2", "N:AKQJ.T98.765.", 1, true},
      {"n:akqj.t98.765.3", "N:AKQJ.T98.765.2", 1, false},
  };
  for (const Case& c : cases) {
    const int sign = CompareText(c.a, c.b);
    EXPECT_EQ((sign > 0) - (sign < 0), c.compare) << "case " << c.a << " / " << c.b;
    EXPECT_EQ(SameText(c.a, c.b), c.compare == 0) << "case " << c.a << " / " << c.b;
    EXPECT_EQ(StartsWithText(c.a, c.b), c.startsWith) << "case " << c.a << " / " << c.b;
    // The name indexes trust the hash to tell names apart as the comparison does.
    EXPECT_EQ(TextHash(c.a) == TextHash(c.b), c.compare == 0) << "case " << c.a << " / " << c.b;
    EXPECT_EQ(TextHash(c.a, true) == TextHash(c.b, true), std::string_view(c.a) == c.b)
        << "case " << c.a << " / " << c.b;
  }
}

// Texts are compared in words whose last one overlaps the one before: a
// difference at any place of a text of any length must still count, and a
// difference of letter case alone must not.
TEST(CaseFoldTest, SameTextSeesEveryByteOfEveryLength) {
  struct Pair {
    char a;
    char b;
    bool same;
  } pairs[] = {{'Q', 'q', true}, {'q', 'r', false}, {'@', '`', false}, {'[', '{', false}, {'\xC3', '\xE3', false}};
  for (std::size_t n = 1; n <= 20; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      for (const Pair& p : pairs) {
        std::string a(n, '5');
        std::string b = a;
        a[at] = p.a;
        b[at] = p.b;
        EXPECT_EQ(SameText(a, b), p.same) << "length " << n << ", place " << at << ", " << p.a << p.b;
        EXPECT_FALSE(SameText(a, b + "5")) << "length " << n;
      }
    }
  }
  EXPECT_TRUE(SameText("", ""));
}

// CompareText settles a word that differs by its first folded difference:
// the byte that decides must be the first one that differs folded, at any
// place of a text of any length, with later bytes that differ the other way.
TEST(CaseFoldTest, CompareTextIsDecidedByTheFirstFoldedDifference) {
  struct Pair {
    char a;
    char b;
    int order;  // of a against b, folded
  } pairs[] = {{'Q', 'q', 0}, {'q', 'R', -1}, {'@', '`', -1}, {'[', '{', -1}, {'\xC3', '\xE3', -1},
               {'\x80', '\x7F', 1}, {'z', 'A', 1}};
  for (std::size_t n = 1; n <= 20; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      for (const Pair& p : pairs) {
        std::string a(n, 'm');
        std::string b = a;
        a[at] = p.a;
        b[at] = p.b;
        // A later difference the other way must not count.
        if (at + 1 < n) {
          a[n - 1] = 'a';
          b[n - 1] = 'Z';
        }
        const int expected = p.order != 0 ? p.order : (at + 1 < n ? -1 : 0);
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        EXPECT_EQ(sign(CompareText(a, b)), expected) << "length " << n << ", place " << at << ", " << p.a << p.b;
        EXPECT_EQ(sign(CompareText(b, a)), -expected) << "length " << n << ", place " << at;
        // A text that is all of the other's first bytes sorts first.
        EXPECT_EQ(sign(CompareText(a, a + "5")), -1) << "length " << n;
        EXPECT_EQ(sign(CompareText(a + "a", a)), 1) << "length " << n;
      }
    }
  }
}

// Names that share their length and first and last letters share a first
// slot: each must still be found past the others, and a miss must stop.
constexpr std::array<std::string_view, 5> kNames{"Deal", "Dual", "DELL", "Seat", "Doll"};

TEST(CaseFoldTest, FoldedNameIndexFindsEachNameAcrossSharedSlots) {
  using Index = FoldedNameIndex<kNames>;
  const struct {
    const char* name;
    int folded;     // Find(name)
    int sensitive;  // Find(name, true)
  } cases[] = {
      {"Deal", 0, 0}, {"DEAL", 0, -1}, {"dual", 1, -1}, {"Dell", 2, -1}, {"DELL", 2, 2},
      {"seat", 3, -1}, {"Doll", 4, 4},  {"Dill", -1, -1}, {"Dea", -1, -1}, {"Deals", -1, -1},
      {"", -1, -1},    {"D\xC3\xA9l", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Index::Find(c.name), c.folded) << "case " << c.name;
    EXPECT_EQ(Index::Find(c.name, true), c.sensitive) << "case " << c.name << " (case-sensitive)";
  }
}

}  // namespace
}  // namespace bridge
