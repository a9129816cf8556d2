#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/CodePoint.h"
#include "platform/MessageFormat.h"

namespace bridge {

namespace {

// Windows-1252, bytes 0x80-0x9F; the other bytes above 0x7F are the code
// points of the same value. The five bytes the code page leaves unassigned
// keep their own value so that an unknown single-byte file survives a round
// trip unchanged.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePageChar(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHighBytes[b - 0x80] : b; }

char CodePageByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighBytes.size(); ++i)
    if (kHighBytes[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

std::string DecodeUtf8Lenient(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) AppendUtf8(r, NextCodePoint(bytes, pos));
  return r;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  const std::size_t units = bytes.size() / 2;  // an odd last byte holds no character
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  std::string r;
  r.reserve(bytes.size());
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(r, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(r, u);  // an unpaired surrogate becomes U+FFFD there
  }
  return r;
}

[[noreturn]] void ThrowFileError(const char* format, const std::filesystem::path& path, int error) {
  const std::string reason = std::error_code(error, std::generic_category()).message();
  throw EFileError(FormatMessage(format, {path.string(), reason}));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string ReadAllBytes(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowFileError(kOpenFileError, path, errno);
  std::string bytes;
  std::array<char, 65536> buffer;
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
    bytes.append(buffer.data(), n);
    if (n < buffer.size()) break;
  }
  // A folder opens like a file here and fails on the first read.
  if (std::ferror(file.get())) ThrowFileError(kReadFileError, path, errno ? errno : EIO);
  return bytes;
}

}  // namespace

std::string DecodeCodePage(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(r, CodePageChar(static_cast<unsigned char>(c)));
  return r;
}

namespace {

void AppendCodePage(std::string& r, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {  // ASCII is its own byte
      r += utf8[pos++];
      continue;
    }
    char32_t cp = 0;
    const int n = DecodeUtf8(utf8, pos, cp);
    r += n > 0 ? CodePageByte(cp) : '?';
    pos += n > 0 ? static_cast<std::size_t>(n) : 1;
  }
}

}  // namespace

std::string EncodeCodePage(std::string_view utf8) {
  std::string r;
  r.reserve(utf8.size());
  AppendCodePage(r, utf8);
  return r;
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8Lenient(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeCodePage(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(
      text, [&](std::size_t count) { lines.reserve(count); },
      [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string ReadTextFileText(const std::filesystem::path& path) {
  // The raw bytes are dropped as soon as they are decoded.
  return DecodeText(ReadAllBytes(path));
}

std::vector<std::string> ReadTextFileLines(const std::filesystem::path& path) {
  const std::string text = ReadTextFileText(path);
  return SplitLines(text);
}

std::string EncodeLines(const std::vector<std::string>& lines) {
  // Encoding never lengthens a line, so one allocation holds a whole file.
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string r;
  r.reserve(size);
  for (const auto& line : lines) {
    AppendCodePage(r, line);
    r += "\r\n";
  }
  return r;
}

namespace {

// The temporary name is hidden (leading ".") so that the folder search never
// takes a leftover for a game file, and short so that it fits beside any name.
std::filesystem::path TemporaryPath(const std::filesystem::path& target, int attempt) {
  // Files written on several threads at once each take a number of their own.
  static std::atomic<unsigned> counter{0};
  std::string name = ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                     std::to_string(attempt) + ".tmp";
  return target.parent_path() / name;
}

int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int attempt = 0;; ++attempt) {
    temp = TemporaryPath(target, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt >= 100) return fd;
  }
}

// 0 on success, else the errno of the failing step.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // No fsync: the rename already keeps a stopped batch from leaving a
  // truncated file, and syncing every one of thousands of small files made a
  // batch wait on the disk for most of its time.
  return 0;
}

}  // namespace

void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  const std::string bytes = EncodeLines(lines);
  std::filesystem::path temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) ThrowFileError(kCreateFileError, path, errno);
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    ThrowFileError(kWriteFileError, path, error);
  }
}

}  // namespace bridge
