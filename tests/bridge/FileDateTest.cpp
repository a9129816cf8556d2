/*
 * FileTimeStamp gives 0 for a missing file and, for a freshly written one, a day-count TDateTime
 * whose time of day falls on an even second.
 */
#include "bridge/FileDate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ScratchFolder.h"

namespace bridge {
namespace {

TEST(FileDateTest, FileTimeStampHasEvenSeconds) {
  EXPECT_EQ(FileTimeStamp("/nonexistent/file.lin"), 0);
  const testing::ScratchFolder scratch;
  const auto path = scratch.Write("stamp.lin", "x");
  const TDateTime stamp = FileTimeStamp(path.string());
  EXPECT_GT(stamp, 45000);  // after 2023
  // The day's fraction times 86400 gives seconds; rounding removes floating-point noise, e.g. a
  // fraction of 0.5 gives 43200, which is even.
  const double seconds = std::round((stamp - std::floor(stamp)) * 86400.0);
  EXPECT_EQ(std::fmod(seconds, 2.0), 0.0);
}

}  // namespace
}  // namespace bridge
