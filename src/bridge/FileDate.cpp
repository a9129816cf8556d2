// A file's last-write time as a date-time of the vocabulary.
#include "bridge/FileDate.h"

#include <chrono>
#include <filesystem>

#include "platform/FileTime.h"

namespace bridge {

TDateTime FileTimeStamp(const std::string& fileName) {
  const auto t = FileLastWriteTime(std::filesystem::path(fileName));
  if (!t) return 0;
  using namespace std::chrono;
  const sys_days day{year{t->Year} / month{static_cast<unsigned>(t->Month)} /
                     static_cast<unsigned>(t->Day)};
  const sys_days epoch{year{1899} / December / 30};
  // Timestamps of this kind have a two-second grain.
  const int second = t->Second - t->Second % 2;
  const double dayFraction = (t->Hour * 3600.0 + t->Minute * 60.0 + second) / 86400.0;
  return static_cast<double>((day - epoch).count()) + dayFraction;
}

}  // namespace bridge
