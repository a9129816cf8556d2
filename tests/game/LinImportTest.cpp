// A LIN file loaded as a game file: the date comes from its name, or else
// from the file's own date.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "game/Game.h"
#include "platform/Messages.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecord =
    "pn|a,b,c,d|st||md|3S49KH6D356KC245TQ,S268QAH29JQD4JC3J,STJH34578DQAC789K,|rh||"
    "ah|Board 4|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||\n";

TEST(ConvertFromLIN, DateFromTheNameOrElseFromTheFile) {
  const testing::ScratchFolder scratch;
  const fs::path dir = scratch.Root();
  const struct {
    const char* name;
    const char* date;
  } cases[] = {{"club-05-06-24.lin", "2024.05.06"}, {"club.LIN", "2023.11.02"}};
  for (const auto& c : cases) {
    const fs::path file = dir / c.name;
    std::ofstream(file) << kRecord;
    // Noon UTC: the same day in every time zone the tests run in.
    using namespace std::chrono;
    const auto noon = sys_days{year{2023} / November / 2} + hours{12};
    fs::last_write_time(file, file_clock::from_sys(time_point_cast<seconds>(noon)));
    const ScopedMessageHandler quiet([](const std::string&) {});
    TBridgeINI ini(file);
    ASSERT_EQ(ini.FSectionList.Count(), 1) << "case " << c.name;
    EXPECT_EQ(ini.ReadString(ini.FSectionList[0], "Date", ""), c.date) << "case " << c.name;
    EXPECT_EQ(ini.ReadString(ini.FSectionList[0], "Board", ""), "4") << "case " << c.name;
  }
}

}  // namespace
}  // namespace bridge
