#include "platform/Trim.h"

#include <gtest/gtest.h>

#include <string>

namespace bridge {
namespace {

TEST(TrimTest, BlanksOnlyOrBlanksAndControls) {
  struct Case {
    std::string text;
    const char* blanks;    // TrimBlanks
    const char* controls;  // TrimControls
    const char* right;     // TrimControlsRight
  } cases[] = {
      {"  12  ", "12", "12", "  12"},
      {"\t12\r\n", "\t12\r\n", "12", "\t12"},
      {" \t ", "\t", "", ""},
      {"", "", "", ""},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text), c.blanks) << "case [" << c.text << "]";
    EXPECT_EQ(TrimControls(c.text), c.controls) << "case [" << c.text << "]";
    EXPECT_EQ(TrimControlsRight(c.text), c.right) << "case [" << c.text << "]";
  }
  // A NUL is an ordinary character to the blank rule and a control to the other.
  const std::string withNul(" a\0 ", 4);
  EXPECT_EQ(TrimBlanks(withNul), std::string("a\0", 2));
  EXPECT_EQ(TrimControls(withNul), "a");
}

}  // namespace
}  // namespace bridge
