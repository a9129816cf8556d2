// Scaffolding of the output tests: a scratch folder, captured messages, game
// files loaded from PBN text, and the lines of a written file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "game/Game.h"
#include "output/PBNWriter.h"
#include "platform/Messages.h"
#include "platform/TextFile.h"

namespace bridge::testing {

inline const std::string kDeal1 =
    "N:A643.KJT8.92.AK3 2.653.QJT7.T9842 KQ97.Q9.AK54.J75 JT85.A742.863.Q6";
inline const std::string kDeal2 =
    "N:AK862.T652.T7.KQ Q7.K3.AQ2.965432 9543.QJ984.83.J7 JT.A7.KJ9654.AT8";

class OutputFixture : public ::testing::Test {
 protected:
  // A game file loaded from PBN text (lines joined with LF).
  std::unique_ptr<TBridgeINI> Load(const std::string& text, const std::string& name = "in.pbn") {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return std::make_unique<TBridgeINI>(path);
  }
  // A game file with an empty store.
  std::unique_ptr<TBridgeINI> Empty() { return std::make_unique<TBridgeINI>(dir_ / "none.pbn"); }

  // Writes the file and returns its lines (decoded, without line ends).
  std::vector<std::string> Write(TBridgeINI& game, int what) {
    const std::filesystem::path out = dir_ / "out.pbn";
    WritePBNFile(game, out, what);
    return SplitLines(ReadBytes(out));
  }

  std::vector<std::string> messages_;
  ScopedMessageHandler capture_{[this](const std::string& m) { messages_.push_back(m); }};
  ScratchFolder scratch_;
  const std::filesystem::path dir_ = scratch_.Root();
};

// Lines joined with LF, for readable failure output.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace bridge::testing
