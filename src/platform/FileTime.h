// A file's last-write time, in the machine's local time.
#pragma once

#include <filesystem>
#include <optional>

namespace bridge {

struct TLocalDateTime {
  int Year = 0;    // e.g. 2024
  int Month = 0;   // 1-12
  int Day = 0;     // 1-31
  int Hour = 0;    // 0-23
  int Minute = 0;  // 0-59
  int Second = 0;  // 0-59 (60 on a leap second)
};

// Empty when path is not a regular file that can be opened for reading.
std::optional<TLocalDateTime> FileLastWriteTime(const std::filesystem::path& path);

}  // namespace bridge
