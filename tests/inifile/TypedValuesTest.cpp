/*
 * Tests the store's typed readers and writers. Each read case writes raw text into a fresh store
 * and checks what ReadInteger, ReadBool, ReadDate, ReadTime, ReadDateTime, ReadFloat or ReadRect
 * make of it against a default. The write tests store typed values and check the text lines
 * produced. Date, time and float text follow the global format settings, so tests that change
 * those settings reset them before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StoreTestUtil.h"
#include "inifile/IniFile.h"
#include "platform/FormatSettings.h"

namespace bridge {
namespace {

TEST(TypedValues, ReadsIntegers) {
  struct Case {
    const char* stored;  // nullptr: key missing
    int expected;
  } cases[] = {
      {"12", 12},      {"-7", -7},         {"+3", 3},   {"0x1F", 31},        {"0X1f", 31},
      {"$1F", 31},     {"12x", -99},       {"", -99},   {" 1", -99},         {nullptr, -99},
      {"2147483647", 2147483647},          {"2147483648", -99},              {"$FFFFFFFF", -1},
      {"0x", -99},     {"1.5", -99},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    if (c.stored) store.WriteWideString("S", "n", c.stored);
    EXPECT_EQ(store.ReadInteger("S", "n", -99), c.expected) << "case " << (c.stored ? c.stored : "missing");
  }
}

TEST(TypedValues, ReadsBooleans) {
  struct Case {
    const char* stored;
    bool dflt;
    bool expected;
  } cases[] = {
      {"True", false, true}, {"true", true, false}, {"1", true, false},
      {nullptr, true, true}, {nullptr, false, false}, {"", true, false},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    if (c.stored) store.WriteWideString("S", "b", c.stored);
    EXPECT_EQ(store.ReadBool("S", "b", c.dflt), c.expected) << "case " << (c.stored ? c.stored : "missing");
  }
}

TEST(TypedValues, WritersStoreTextForms) {
  // Other tests may have left the format settings changed.
  ResetFormatSettings();
  TBigIniFile store("");
  store.WriteInteger("S", "i", -42);
  store.WriteBool("S", "b", true);
  store.WriteRect("S", "r", TRect{1, -2, 3, 4});
  store.WriteDate("S", "d", 45000.75);
  store.WriteTime("S", "t", 45000.75);
  store.WriteDateTime("S", "dt", 45000.75);
  // A whole-day value is written as a date alone. 86399.9996 seconds rounds up to the next
  // midnight, so it writes 2023/03/16 with no time.
  store.WriteDateTime("S", "midnight", 45000);
  store.WriteDateTime("S", "almost", 45000 + 86399.9996 / 86400);
  EXPECT_EQ(test::AllLines(store),
            (test::Lines{"[S]", "i=-42", "b=True", "r=1,-2,3,4", "d=2023/03/15", "t=18:00:00",
                         "dt=2023/03/15 18:00:00", "midnight=2023/03/15", "almost=2023/03/16", ""}));
  FormatSettings().ShortDateFormat = "yyyy.mm.dd";
  FormatSettings().DateSeparator = '.';
  // Value 2 is written in the new format as 1900.01.01 and read back as 2. This shows that
  // ReadDate parses with the current format and separator.
  store.WriteDate("S", "d", 2);
  EXPECT_EQ(store.ReadString("S", "d", ""), "1900.01.01");
  EXPECT_EQ(store.ReadDate("S", "d", -1), 2);
  ResetFormatSettings();
}

TEST(TypedValues, WritesFloatsInGeneralFormat) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},          {1.5, "1.5"},          {-0.25, "-0.25"},   {100, "100"},
      {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},       {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},    {1.5e20, "1.5E20"},    {0.00001, "0.00001"}, {0.000001234, "1.234E-6"},
      {-2.5e-7, "-2.5E-7"},
  };
  TBigIniFile store("");
  for (const Case& c : cases) {
    store.WriteFloat("S", "f", c.value);
    EXPECT_EQ(store.ReadString("S", "f", ""), c.expected) << "case " << c.expected;
    // The tolerance is relative because 15 digits drop precision. A value of 0 must read back
    // exactly.
    EXPECT_NEAR(store.ReadFloat("S", "f", -1), c.value, std::fabs(c.value) * 1e-14) << "case " << c.expected;
  }
  // The decimal separator applies both when writing and when reading.
  FormatSettings().DecimalSeparator = ',';
  store.WriteFloat("S", "f", 2.5);
  EXPECT_EQ(store.ReadString("S", "f", ""), "2,5");
  EXPECT_EQ(store.ReadFloat("S", "f", -1), 2.5);
  ResetFormatSettings();
}

// Unreadable dates keep the default; unreadable date-times and floats give 0.
TEST(TypedValues, ReadsDatesTimesAndFloats) {
  ResetFormatSettings();
  const double kDflt = 7;
  struct Case {
    const char* stored;
    double date, time, dateTime, flt;
  } cases[] = {
      {nullptr, kDflt, kDflt, kDflt, kDflt},
      {"", kDflt, kDflt, kDflt, kDflt},
      {"junk", kDflt, kDflt, 0, 0},
      {"2023/03/15", 45000, kDflt, 45000, 0},
      {" 2023/3/5 ", 44990, kDflt, 44990, 0},
      {"2023/02/29", kDflt, kDflt, 0, 0},
      {"99/12/31", 36525, kDflt, 36525, 0},
      {"18:00:00", kDflt, 0.75, 0.75, 0},
      {"6:30", kDflt, 0.2708333333333333, 0.2708333333333333, 0},
      {"24:00:00", kDflt, kDflt, 0, 0},
      {"2023/03/15 18:00:00", kDflt, kDflt, 45000.75, 0},
      {"1.5e3", kDflt, kDflt, 0, 1500},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    if (c.stored) store.WriteWideString("S", "v", c.stored);
    const char* name = c.stored ? c.stored : "missing";
    EXPECT_DOUBLE_EQ(store.ReadDate("S", "v", kDflt), c.date) << "case " << name;
    EXPECT_DOUBLE_EQ(store.ReadTime("S", "v", kDflt), c.time) << "case " << name;
    EXPECT_DOUBLE_EQ(store.ReadDateTime("S", "v", kDflt), c.dateTime) << "case " << name;
    EXPECT_DOUBLE_EQ(store.ReadFloat("S", "v", kDflt), c.flt) << "case " << name;
  }
}

TEST(TypedValues, ReadsRectangles) {
  const TRect dflt{-1, -1, -1, -1};
  struct Case {
    const char* stored;
    TRect expected;
  } cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}}, {"1,x,3,y", {1, 10, 3, 100}}, {"1,2,3", dflt},
      {"1,2,3,4,5", dflt},       {nullptr, dflt},             {"a,b,c,d", {10, 10, 100, 100}},
  };
  for (const Case& c : cases) {
    TBigIniFile store("");
    if (c.stored) store.WriteString("S", "r", c.stored);
    EXPECT_EQ(store.ReadRect("S", "r", dflt), c.expected) << "case " << (c.stored ? c.stored : "missing");
  }
}

}  // namespace
}  // namespace bridge
