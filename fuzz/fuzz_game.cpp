// The game model on arbitrary bytes: load them as a PBN file (index, IMP
// pass), then read every processed game with parsing. Any crash, sanitizer
// report or escaping exception is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Game.h"
#include "platform/Messages.h"

namespace {

std::filesystem::path ScratchFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz_game." + std::to_string(getpid()) + ".pbn");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bridge::ScopedMessageHandler quiet([](const std::string&) {});
  const std::filesystem::path input = ScratchFile();
  {
    std::ofstream f(input, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bridge::TBridgeINI ini(input);
  for (int i = 0; i < ini.trProcessOrder.Count(); ++i) ini.ReadGame(ini.trProcessOrder[i], true);
  std::error_code ec;
  std::filesystem::remove(input, ec);
  return 0;
}
