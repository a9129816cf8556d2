// Deal texts from files on their way to the double-dummy solver: the
// parser's walk, the checks, and the text handed to libdds, which must read
// back as itself. The solver itself is not called (a deal takes a third of
// a second).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/DealText.h"
#include "bridge/DoubleDummy.h"

using namespace bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view deal(reinterpret_cast<const char*>(data), size);
  THoldingMasks masks{};
  WalkDealText(deal, masks, false);
  ReadDealText(deal, masks);
  std::string problem;
  const std::string text = SolverDealText(deal, problem);
  if (text.empty() == problem.empty()) std::abort();
  if (!text.empty()) {
    std::string again;
    if (text.size() != kDealLength || SolverDealText(text, again) != text) std::abort();
  }
  return 0;
}
