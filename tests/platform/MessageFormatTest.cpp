/*
 * Checks that FormatMessage fills each %s or %d mark with the next value, in order.
 */
#include "platform/MessageFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bridge {
namespace {

// Values are not searched for marks again, so a "%s" inside a value stays; a mark with no value
// left stays too, extra values are dropped, and a "%" that starts no mark is left as it is.
TEST(MessageFormatTest, MarksAreFilledInOrderAndValuesAreNotSearchedAgain) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* expected;
  } cases[] = {
      {"List index out of bounds (%d)", {"-1"}, "List index out of bounds (-1)"},
      {"Cannot open file \"%s\". %s", {"/a/%s.pbn", "No such file"},
       "Cannot open file \"/a/%s.pbn\". No such file"},
      {"'%s' is not a valid integer value", {"%d"}, "'%d' is not a valid integer value"},
      {"100% of %s", {"x"}, "100% of x"},
      {"%s and %s", {"one"}, "one and %s"},
      {"no mark", {"dropped"}, "no mark"},
      {"ends in %", {"x"}, "ends in %"},
  };
  for (const Case& c : cases) {
    std::string out;
    if (c.values.size() == 1) out = FormatMessage(c.format, {c.values[0]});
    if (c.values.size() == 2) out = FormatMessage(c.format, {c.values[0], c.values[1]});
    EXPECT_EQ(out, c.expected) << "case " << c.format;
  }
}

}  // namespace
}  // namespace bridge
