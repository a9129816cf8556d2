// The whole per-file conversion on arbitrary bytes: load as a PBN file, prune,
// write. Any crash, sanitizer report or escaping exception is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Game.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"
#include "platform/Messages.h"
#include "platform/TextFile.h"

namespace {

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("fuzz_convert." + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bridge::ScopedMessageHandler quiet([](const std::string&) {});
  const std::filesystem::path input = ScratchFolder() / "in.pbn";
  const std::filesystem::path output = ScratchFolder() / "out.pbn";
  {
    std::ofstream f(input, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bridge::TBridgeINI game(input);
  bridge::SharedTags shared;
  PruneForQuorvel(game, &shared);
  // The shared tags worked out on the way must be those a pass of their own
  // finds in the pruned store.
  const bridge::TStringList own = bridge::FindSharedTagLines(game.SectionNames());
  if (!bridge::SameLines(own, shared.lines)) std::abort();
  bridge::WriteFileAtomically(output, bridge::RenderPBNFile(game, 2, 0, &shared));
  return 0;
}
