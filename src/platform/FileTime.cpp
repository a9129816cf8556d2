/*
 * Turns a file's last-write time into local calendar fields, giving nothing when the file is not
 * an openable regular file or a conversion step fails.
 */
#include "platform/FileTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace bridge {

namespace {

bool CanOpenForReading(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // Opening the file, not only checking its type, decides readability; the handle is closed at
  // once.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

std::optional<TLocalDateTime> FileLastWriteTime(const std::filesystem::path& path) {
  if (!CanOpenForReading(path)) return std::nullopt;
  std::error_code ec;
  const auto fileTime = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  const auto sys = std::chrono::file_clock::to_sys(fileTime);
  // floor, not truncation, so that a time before 1970 keeps its second
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sys);
  const auto t = static_cast<std::time_t>(seconds.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::nullopt;
  // tm counts years from 1900 and months from 0; both shift to calendar values here.
  return TLocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace bridge
