/*
 * Tests the numeric helpers: reading integers in decimal and with hex prefixes, reading floats
 * with a chosen decimal separator, fixed-point formatting that rounds ties away from zero, and
 * integer and zero-padded text. Each test runs a table of cases and compares results. A failed
 * read is checked by seeding the output with a marker and expecting it unchanged. The FormatFixed
 * test changes the shared FormatSettings and must reset them before it ends.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/FormatSettings.h"

namespace bridge {
namespace {

// No readable case in the table reads to this value, so finding it afterwards can only mean the
// read left the output untouched.
constexpr int kUnread = 4242;  // what a failed read must leave alone

TEST(NumbersTest, ReadInteger) {
  struct Case {
    std::string text;
    int decimal;  // TryReadInt, kUnread when unreadable
    // Accepts "$", "0x" or "0X" after an optional minus sign. Eight hex digits wrap into the full
    // 32 bits, so "$FFFFFFFF" reads as -1.
    int withHex;  // TryReadIntHex
  } cases[] = {
      {"0", 0, 0},
      {"+12", 12, 12},
      {"-12", -12, -12},
      {"007", 7, 7},
      {"2147483647", INT_MAX, INT_MAX},
      {"-2147483648", INT_MIN, INT_MIN},
      {"2147483648", kUnread, kUnread},
      {"-2147483649", kUnread, kUnread},
      {"99999999999999999999999", kUnread, kUnread},
      {"", kUnread, kUnread},
      {"+", kUnread, kUnread},
      {"-", kUnread, kUnread},
      {" 1", kUnread, kUnread},
      {"1 ", kUnread, kUnread},
      {"1.0", kUnread, kUnread},
      {"1e3", kUnread, kUnread},
      {"--1", kUnread, kUnread},
      {"+-1", kUnread, kUnread},
      {"\xEF\xBC\x91", kUnread, kUnread},  // a full-width digit
      {"$1F", kUnread, 31},
      {"0x1F", kUnread, 31},
      {"0X1f", kUnread, 31},
      {"-$10", kUnread, -16},
      {"$000000001F", kUnread, 31},
      {"$7FFFFFFF", kUnread, INT_MAX},
      {"$80000000", kUnread, INT_MIN},
      {"$FFFFFFFF", kUnread, -1},  // stored colors use the full 32 bits
      {"$100000000", kUnread, kUnread},
      {"$", kUnread, kUnread},
      {"0x", kUnread, kUnread},
      {"$-1", kUnread, kUnread},
      {"$+1", kUnread, kUnread},
      {"$ 1", kUnread, kUnread},
      {"x1F", kUnread, kUnread},
      {"$1G", kUnread, kUnread},
  };
  for (const auto& c : cases) {
    // Reseeded before each read, so a failed read shows up as the marker still being there.
    int value = kUnread;
    EXPECT_EQ(TryReadInt(c.text, value), c.decimal != kUnread) << "case " << c.text;
    EXPECT_EQ(value, c.decimal) << "case " << c.text;
    // StrToIntDef must agree with TryReadInt. It returns the given default exactly where
    // TryReadInt fails.
    EXPECT_EQ(StrToIntDef(c.text, kUnread), c.decimal) << "case " << c.text;
    // Reset again, since TryReadInt may have written a value that TryReadIntHex would otherwise
    // appear to leave in place.
    value = kUnread;
    EXPECT_EQ(TryReadIntHex(c.text, value), c.withHex != kUnread) << "case " << c.text;
    EXPECT_EQ(value, c.withHex) << "case " << c.text;
  }
}

TEST(NumbersTest, ReadFloat) {
  // The marker for unreadable text. Like kUnread, it is no readable case's result.
  const double kNo = -4242.5;
  struct Case {
    std::string text;
    char separator;
    double value;  // kNo when unreadable
  } cases[] = {
      {"2.25", '.', 2.25},   {"-2.25", '.', -2.25}, {"+2.5", '.', 2.5},     {".5", '.', 0.5},
      {"5.", '.', 5.0},      {"1e3", '.', 1000.0},  {"1.5E-2", '.', 0.015}, {" 7 ", '.', 7.0},
      {"-0", '.', 0.0},      {"2,25", ',', 2.25},   {"2,25", '.', kNo},     {"2.25", ',', kNo},
      {"1,000.5", '.', kNo}, {".", '.', kNo},       {"", '.', kNo},         {" ", '.', kNo},
      {"e3", '.', kNo},      {"1e", '.', kNo},      {"1e+", '.', kNo},      {"1.2.3", '.', kNo},
      {"1 2", '.', kNo},     {"inf", '.', kNo},     {"nan", '.', kNo},      {"0x1p3", '.', kNo},
      {"1e400", '.', kNo},   {"\t1", '.', kNo},     {"--1", '.', kNo},      {"1-", '.', kNo},
  };
  for (const auto& c : cases) {
    double value = kNo;
    // Success is expected exactly when the case's value is not the marker. A failed read must
    // leave the marker in place for the next check.
    EXPECT_EQ(TryReadFloat(c.text, value, c.separator), c.value != kNo) << "case " << c.text;
    EXPECT_EQ(value, c.value) << "case " << c.text << " with " << c.separator;
  }
}

// Ties round away from zero on the decimal value written. For example, 1.005 is held as a double
// just below 1.005, yet it must still give "1.01". The sign is dropped when the rounded text is
// all zeros, as with -0.001 giving "0.00".
TEST(NumbersTest, FormatFixedRoundsTiesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {0.375, 2, "0.38"},
      {3.0 / 40, 2, "0.08"},
      {-3.0 / 40, 2, "-0.08"},
      {1.005, 2, "1.01"},
      {0.124999, 2, "0.12"},
      {1.0 / 3, 2, "0.33"},
      {-2.0 / 3, 2, "-0.67"},
      {9.995, 2, "10.00"},
      {-9.995, 2, "-10.00"},
      {0, 2, "0.00"},
      {-0.0, 2, "0.00"},
      {-0.001, 2, "0.00"},
      {12, 2, "12.00"},
      {1234567.5, 2, "1234567.50"},
      {1e20, 2, "100000000000000000000.00"},
      {5e-324, 2, "0.00"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.4, 0, "0"},
      {0.0005, 3, "0.001"},
      {1.25, 1, "1.3"},
      // Whole, half and quarter numbers, below and above the largest one
      // written from an integer.
      {-0.75, 2, "-0.75"},
      {-3.5, 2, "-3.50"},
      {0.25, 1, "0.3"},
      {-0.25, 0, "0"},
      {9.75, 0, "10"},
      {999.75, 1, "999.8"},
      {1099511627775.75, 2, "1099511627775.75"},
      {1099511627776.25, 2, "1099511627776.25"},
      {-1099511627776.0, 2, "-1099511627776.00"},
      {std::nan(""), 2, "NAN"},
      {INFINITY, 2, "INF"},
      {-INFINITY, 2, "-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << "case " << c.value << " " << c.decimals;

  // FormatSettings() gives the shared settings, so this separator reaches FormatFixed with no
  // argument passed.
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(FormatFixed(-0.125, 2), "-0,13");
  // Restores the defaults, so that later tests format with '.' again.
  ResetFormatSettings();
}

TEST(NumbersTest, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-999), "-999");
  // The magnitude of LLONG_MIN does not fit in a long long. This case checks that its digits still
  // come out in full.
  EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
}

// The padding counts digits only, with the sign in front of them: -5 with 3 digits gives "-005". A
// width at or below the number's own length, zero or negative leaves the number as it is.
TEST(NumbersTest, ZeroPad) {
  struct Case {
    long long number;
    int digits;
    const char* expected;
  } cases[] = {
      {5, 6, "000005"}, {12, 2, "12"}, {123, 2, "123"}, {-5, 3, "-005"},
      {0, 0, "0"},      {7, -1, "7"},  {-2147483647 - 1, 12, "-002147483648"},
      {-9223372036854775807LL - 1, 2, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPad(c.number, c.digits), c.expected) << "case " << c.expected;
}

}  // namespace
}  // namespace bridge
