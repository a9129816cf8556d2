// Whole-file text reading and writing.
//
// Reading: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one
// the bytes are UTF-8 when valid, otherwise Windows-1252 (every byte maps to a
// character, so nothing is lost). Lines end at CR LF, LF or CR; a final line
// break adds no empty line. The result is UTF-8.
// Writing: the output code page (Windows-1252), no byte-order mark, CR LF after
// every line; a character the code page cannot hold becomes "?".
// Failures throw EFileError whose what() names the action, the path and the
// system's reason.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes file bytes to UTF-8 text by the reading rules above.
std::string DecodeText(std::string_view bytes);
// Splits text at CR LF, LF or CR.
std::vector<std::string> SplitLines(std::string_view text);

std::vector<std::string> ReadTextFileLines(const std::filesystem::path& path);
// Encodes every line in the output code page followed by CR LF.
std::string EncodeLines(const std::vector<std::string>& lines);
// Writes through a temporary file in the same folder, renamed over the target.
void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace bridge
