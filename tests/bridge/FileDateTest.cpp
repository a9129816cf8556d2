#include "bridge/FileDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace bridge {
namespace {

TEST(FileDateTest, FileTimeStampHasEvenSeconds) {
  EXPECT_EQ(FileTimeStamp("/nonexistent/file.lin"), 0);
  const auto path = std::filesystem::temp_directory_path() / "bridge_filetimestamp.lin";
  std::ofstream(path) << "x";
  const TDateTime stamp = FileTimeStamp(path.string());
  std::filesystem::remove(path);
  EXPECT_GT(stamp, 45000);  // after 2023
  const double seconds = std::round((stamp - std::floor(stamp)) * 86400.0);
  EXPECT_EQ(std::fmod(seconds, 2.0), 0.0);
}

}  // namespace
}  // namespace bridge
