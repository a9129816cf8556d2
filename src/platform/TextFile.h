// Whole-file text reading and writing.
//
// Reading: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one
// the bytes are UTF-16 when every second byte of the first ones is zero (LE
// or BE by which), else UTF-8 when valid, otherwise Windows-1252 (every byte
// maps to a character, so nothing is lost). Lines end at CR LF, LF or CR; a final line
// break adds no empty line. The result is UTF-8.
// Writing: the output code page (Windows-1252), no byte-order mark, CR LF after
// every line; a character the code page cannot hold is written as its plain
// form (platform/PlainForm.h: suit symbols as C, D, H, S, dashes and quotes
// as ASCII, letters without their marks), and only otherwise as "?".
// Failures throw EFileError whose what() names the action, the path and the
// system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const std::string& text, int error = 0)
      : std::runtime_error(text), error_(error) {}
  // The system's error number (errno) of the failing step; 0 when none.
  int Error() const { return error_; }

 private:
  int error_;
};

inline constexpr const char* kOpenFileError = "Cannot open file \"%s\". %s";
inline constexpr const char* kReadFileError = "Cannot read file \"%s\". %s";
inline constexpr const char* kCreateFileError = "Cannot create file \"%s\". %s";
inline constexpr const char* kWriteFileError = "Cannot write file \"%s\". %s";

// One of the texts above with the path and the system's reason for error
// (an errno value) put in.
std::string FileErrorText(const char* format, const std::filesystem::path& path, int error);

// The single-byte code page of the files written for the target program, and
// of files read without a byte-order mark that are not valid UTF-8.
// Decoding maps every byte to a character (0x81, 0x8D, 0x8F, 0x90 and 0x9D,
// unassigned in Windows-1252, to the code points of the same value), so that
// encoding gives the same bytes back; a character the code page cannot hold
// encodes as its plain form or else as "?", and each byte of invalid UTF-8 as
// "?".
std::string DecodeCodePage(std::string_view bytes);
std::string EncodeCodePage(std::string_view utf8);

// True when bytes without a byte-order mark are UTF-16 by the reading rule
// above; bigEndian then tells the byte order.
bool IsUnmarkedUtf16(std::string_view bytes, bool& bigEndian);
// Decodes file bytes to UTF-8 text by the reading rules above. After a UTF-8
// mark, each byte of an invalid sequence becomes U+FFFD; in UTF-16, so does an
// unpaired surrogate, and an odd last byte is dropped.
std::string DecodeText(std::string_view bytes);
// Splits text at CR LF, LF or CR; a final break adds no empty line, and an
// empty text has no lines. NUL is an ordinary character.
std::vector<std::string> SplitLines(std::string_view text);
// The lines SplitLines gives, handed one by one to add (as string_views into
// text), after reserve has been told their number; so a caller can build its
// own list without a second copy of millions of lines.
template <typename Reserve, typename Add>
void ForEachLine(std::string_view text, Reserve&& reserve, Add&& add);

// The lines SplitLines gives, kept as where each begins (4 bytes a line where
// a view takes 16: a file of a hundred thousand games has millions of lines,
// and their views took as much memory as its text). Over a text, the text
// must outlive the list; over a list of lines, the lines are copied into a
// text of the list's own, since a line of a list may hold a CR or an LF.
class TextLines {
 public:
  explicit TextLines(std::string_view text);
  explicit TextLines(const std::vector<std::string_view>& lines);
  std::size_t size() const { return Starts() - 1 - first_; }
  std::string_view operator[](std::size_t i) const;
  // Leaves the first line out from now on (a header line read on its own).
  void DropFirst() { ++first_; }

 private:
  std::size_t Starts() const { return wide_ ? wideStarts_.size() : starts_.size(); }
  std::size_t Start(std::size_t k) const { return wide_ ? wideStarts_[k] : starts_[k]; }
  void Reserve(std::size_t textSize, std::size_t lineCount);
  void AddStart(std::size_t start);

  std::string own_;
  std::string_view text_;
  // Where each line begins, then where a line after the last would begin;
  // the wide form only for a text of 4 GiB or more.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint64_t> wideStarts_;
  bool wide_ = false;
  bool oneByteBreaks_ = false;  // over a list: every line ends with one LF
  std::size_t first_ = 0;
};

// The whole file decoded by DecodeText.
std::string ReadTextFileText(const std::filesystem::path& path);
std::vector<std::string> ReadTextFileLines(const std::filesystem::path& path);
// Encodes every line in the output code page followed by CR LF.
std::string EncodeLines(const std::vector<std::string>& lines);
// Appends one line so encoded, with its CR LF, to bytes.
void AppendEncodedLine(std::string& bytes, std::string_view line);
// Writes so that the target is at every moment either its old content or the
// whole new one, also when the process is killed: the bytes go to an unnamed
// file in the target's folder (O_TMPFILE) that is linked under the target's
// name when complete. A target that exists already is replaced through a
// hidden temporary name (TemporaryFilePrefix...) renamed over it. Where the
// file system has no unnamed files, a hidden temporary file is written and
// renamed. On failure nothing is left behind and EFileError carries errno.
void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
enum class TemporaryFiles : std::uint8_t { UnnamedWhereAvailable, NamedOnly };
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         TemporaryFiles mode = TemporaryFiles::UnnamedWhereAvailable);

// Hidden temporary files are named ".~<pid>-<n>.tmp". A process killed while
// it wrote one leaves it behind; this removes, in folder only, every such file
// whose process is gone, and returns how many it removed. Other files, and the
// temporaries of running processes, are left alone.
inline constexpr const char* kTemporaryFilePrefix = ".~";
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// The first CR or LF at or after pos; npos when there is none.
std::size_t NextLineBreak(std::string_view text, std::size_t pos);

template <typename Reserve, typename Add>
void ForEachLine(std::string_view text, Reserve&& reserve, Add&& add) {
  constexpr std::size_t kNone = std::string_view::npos;
  // The break's last byte: a CR LF pair is one break.
  const auto breakEnd = [text](std::size_t pos) {
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? pos + 1 : pos;
  };
  std::size_t count = 0;
  for (std::size_t pos = NextLineBreak(text, 0); pos != kNone; pos = NextLineBreak(text, breakEnd(pos) + 1)) ++count;
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++count;
  reserve(count);
  std::size_t start = 0;
  for (std::size_t pos = NextLineBreak(text, 0); pos != kNone; pos = NextLineBreak(text, start)) {
    add(text.substr(start, pos - start));
    start = breakEnd(pos) + 1;
  }
  if (start < text.size()) add(text.substr(start));
}

}  // namespace bridge
