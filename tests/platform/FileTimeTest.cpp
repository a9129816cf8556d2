/*
 * Sets a file's write time to a known UTC instant and reads it back through FileLastWriteTime
 * under several TZ settings, expecting the local calendar fields of each zone; a missing path and
 * a folder give no value.
 */
#include "platform/FileTime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Sets TZ for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old TZ is kept so the destructor can put it back; tzset makes the C library read the new
    // TZ at once.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(FileTimeTest, LastWriteTimeInLocalTime) {
  const testing::ScratchFolder scratch;
  const fs::path dir = scratch.Root();
  const fs::path file = dir / "x.lin";
  std::ofstream(file) << "x";
  const sys_seconds when = sys_days{year{2024} / 3 / 5} + hours{23} + minutes{7} + seconds{9};
  // The extra 900 ms must be dropped, not rounded: every case expects second 9.
  fs::last_write_time(file, file_clock::from_sys(when) + milliseconds{900});

  // In a POSIX TZ the offset counts west of UTC, so "XXX-2" is two hours ahead: 23:07 becomes
  // 01:07 the next day, and "XXX5" gives 18:07.
  struct Case {
    const char* zone;
    TLocalDateTime expected;
  } cases[] = {{"UTC0", {2024, 3, 5, 23, 7, 9}},
               {"XXX-2", {2024, 3, 6, 1, 7, 9}},  // two hours east: the next day
               {"XXX5", {2024, 3, 5, 18, 7, 9}}};
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    const auto t = FileLastWriteTime(file);
    ASSERT_TRUE(t.has_value()) << "case " << c.zone;
    const auto& e = c.expected;
    EXPECT_EQ((std::array{t->Year, t->Month, t->Day, t->Hour, t->Minute, t->Second}),
              (std::array{e.Year, e.Month, e.Day, e.Hour, e.Minute, e.Second}))
        << "case " << c.zone;
  }
  EXPECT_FALSE(FileLastWriteTime(dir / "missing.lin").has_value());
  EXPECT_FALSE(FileLastWriteTime(dir).has_value());  // a folder is no file
}

}  // namespace
}  // namespace bridge
