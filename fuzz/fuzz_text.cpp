// Text decoding, line splitting and comma-text on arbitrary bytes: decoding
// always yields valid UTF-8, a single-byte file survives the code page round
// trip, a file read in pieces of any size gives the text of the whole, and
// joining items then splitting the result gives the items back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePoint.h"
#include "platform/StringList.h"
#include "platform/TextFile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Items are the input cut at 0xFF, a byte that comma-text treats as ordinary.
std::vector<std::string> Items(std::string_view data) {
  std::vector<std::string> items;
  if (data.empty()) return items;
  std::size_t start = 0;
  for (std::size_t cut; (cut = data.find('\xFF', start)) != std::string_view::npos; start = cut + 1)
    items.emplace_back(data.substr(start, cut - start));
  items.emplace_back(data.substr(start));
  return items;
}

void CheckDecoding(std::string_view data) {
  using namespace bridge;
  const std::string text = DecodeText(data);
  Check(IsValidUtf8(text));
  const bool marked = data.substr(0, 2) == "\xFF\xFE" || data.substr(0, 2) == "\xFE\xFF" ||
                      data.substr(0, 3) == "\xEF\xBB\xBF";
  bool bigEndian = false;
  if (!marked && !IsUnmarkedUtf16(data, bigEndian) && !IsValidUtf8(data))
    Check(EncodeCodePage(text) == data);
  for (const auto& line : SplitLines(text))
    Check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
  const std::size_t count = CountCodePoints(text);
  const std::size_t half = count / 2;
  Check(CountCodePoints(LeftCodePoints(text, half)) == half);
}

void CheckPieces(std::string_view data) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz_text." + std::to_string(getpid()) + ".pbn");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
  const std::size_t size = data.empty() ? 1 : 1 + static_cast<unsigned char>(data.back()) % 16;
  bridge::TextFilePieces pieces(file, size);
  std::string text, piece;
  while (pieces.Next(piece)) text += piece;
  Check(text == bridge::DecodeText(data));
}

void CheckCommaText(std::string_view data) {
  const auto items = Items(data);
  const std::string joined = bridge::JoinCommaText(items);
  Check(bridge::SplitCommaText(joined) == items);
  bridge::SplitCommaText(data);  // must not fail on anything
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  CheckDecoding(data);
  CheckPieces(data);
  CheckCommaText(data);
  return 0;
}
