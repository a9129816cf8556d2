/*
 * Checks that NoteKey writes a number as "Note" plus two or more digits, and that FirstNoteLines
 * keeps the first line of each note number, looked up by number as a pointer to the line or
 * nullptr.
 */
#include "readers/NoteKeys.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace bridge {
namespace {

TEST(NoteKeysTest, KeysAndTheFirstLineOfEachNumber) {
  for (const auto& [n, key] : std::initializer_list<std::pair<int, const char*>>{
           {0, "Note00"}, {1, "Note01"}, {9, "Note09"}, {10, "Note10"}, {32, "Note32"},
           {99, "Note99"}, {100, "Note100"}, {-5, "Note-05"}, {-100, "Note-100"}})
    EXPECT_EQ(NoteKey(n), key) << "case " << n;

  TStringList lines;
  // A key in small letters still counts, and a repeated number keeps its first line, so "later" is
  // never seen.
  for (const char* line : {"Auction=N,1C=1=", "note02=second", "Note01=first", "Note01=later",
                           "Note1=one digit", "Note+3=sign", "Note33=beyond", "Note00=zero",
                           "Note05=", "NoteXY=letters", "Notes=word", "Note32=last"}) {
    lines.Add(line);
  }
  const TNoteLines notes = FirstNoteLines(lines);
  struct Case {
    int n;
    const char* text;  // nullptr: no line of that number
  } cases[] = {{1, "first"}, {2, "second"}, {3, nullptr}, {5, ""}, {32, "last"}};
  for (const Case& c : cases) {
    const std::string* line = notes[static_cast<std::size_t>(c.n)];
    if (c.text == nullptr) {
      EXPECT_EQ(line, nullptr) << "case " << c.n;
    } else {
      ASSERT_NE(line, nullptr) << "case " << c.n;
      EXPECT_EQ(NoteText(*line), c.text) << "case " << c.n;
    }
  }
  int found = 0;
  for (const std::string* line : notes) found += line != nullptr ? 1 : 0;
  // Only 1, 2, 5 and 32 are found: Note00, one digit, a sign, letters and 33 give none, while an
  // empty value still counts.
  EXPECT_EQ(found, 4);
}

}  // namespace
}  // namespace bridge
