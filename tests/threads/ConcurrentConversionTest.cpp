// Two files converted on two threads at the same time give the same bytes as
// converted one after the other. Nothing of one file's conversion may live
// outside the objects of that file; under ThreadSanitizer (test.sh builds
// these tests so) any state the two share shows up as a race.
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "game/Game.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

// Each round makes the two threads meet again, so that their conversions
// overlap rather than one finishing before the other starts.
constexpr int kRounds = 8;

const fs::path kInputs = fs::path(PBN_TEST_DATA).parent_path() / "e2e";

std::string Convert(const fs::path& input, const fs::path& output) {
  TBridgeINI game(input);
  PruneForQuorvel(game);
  WritePBNFile(game, output, 2);
  return ReadBytes(output);
}

TEST(ConcurrentConversionTest, TwoFilesOnTwoThreadsGiveTheBytesOfOneAfterTheOther) {
  // Pairs of different files whose conversions touch every kind of state: a
  // teams match scored in IMPs, a vugraph LIN file (match data, tricks counted
  // from the play), notes and comments.
  const std::vector<std::pair<fs::path, fs::path>> pairs = {
      {kInputs / "writer_teams_match/input/match.pbn", kInputs / "lin_vugraph_match/input/cup-03-15-26.lin"},
      {kInputs / "writer_sections/input/notes.pbn", kInputs / "writer_multi_table/input/pairs.pbn"},
      {kInputs / "lin_vugraph_match/input/cup-03-15-26.lin", kInputs / "writer_encodings/input/cp1252.pbn"},
  };
  ScratchFolder scratch;
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto& [a, b] = pairs[p];
    const std::string tag = std::to_string(p);
    const std::string expectedA = Convert(a, scratch / ("a" + tag + "-alone.pbn"));
    const std::string expectedB = Convert(b, scratch / ("b" + tag + "-alone.pbn"));
    ASSERT_FALSE(expectedA.empty()) << a;
    ASSERT_FALSE(expectedB.empty()) << b;

    std::vector<std::string> gotA(kRounds), gotB(kRounds);
    std::latch start(2);
    auto run = [&](const fs::path& input, const std::string& name, std::vector<std::string>& got) {
      start.arrive_and_wait();
      for (int r = 0; r < kRounds; ++r) {
        got[static_cast<std::size_t>(r)] =
            Convert(input, scratch / (name + tag + "-" + std::to_string(r) + ".pbn"));
      }
    };
    std::thread first(run, a, "a", std::ref(gotA));
    std::thread second(run, b, "b", std::ref(gotB));
    first.join();
    second.join();
    for (int r = 0; r < kRounds; ++r) {
      EXPECT_EQ(gotA[static_cast<std::size_t>(r)], expectedA) << a << " round " << r;
      EXPECT_EQ(gotB[static_cast<std::size_t>(r)], expectedB) << b << " round " << r;
    }
  }
}

}  // namespace
}  // namespace bridge
