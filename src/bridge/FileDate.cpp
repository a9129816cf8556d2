// Date-times of the vocabulary: a file's last-write time and the present moment.
#include "bridge/FileDate.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/FileTime.h"

namespace bridge {

namespace {

TDateTime ToDateTime(const TLocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day{year{t.Year} / month{static_cast<unsigned>(t.Month)} /
                     static_cast<unsigned>(t.Day)};
  const sys_days epoch{year{1899} / December / 30};
  const double dayFraction = (t.Hour * 3600.0 + t.Minute * 60.0 + t.Second) / 86400.0;
  return static_cast<double>((day - epoch).count()) + dayFraction;
}

}  // namespace

TDateTime FileTimeStamp(const std::string& fileName) {
  auto t = FileLastWriteTime(std::filesystem::path(fileName));
  if (!t) return 0;
  // Timestamps of this kind have a two-second grain.
  t->Second -= t->Second % 2;
  return ToDateTime(*t);
}

TDateTime CurrentDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ToDateTime(TLocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec});
}

}  // namespace bridge
