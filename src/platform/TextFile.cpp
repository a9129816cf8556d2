#include "platform/TextFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/CodePoint.h"
#include "platform/MessageFormat.h"
#include "platform/PlainForm.h"

namespace bridge {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The first bytes, which decide between UTF-16 without a mark and the rest.
constexpr std::size_t kHeadBytes = 512;

// Windows-1252, bytes 0x80-0x9F; the other bytes above 0x7F are the code
// points of the same value. The five bytes the code page leaves unassigned
// keep their own value so that an unknown single-byte file survives a round
// trip unchanged.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePageChar(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHighBytes[b - 0x80] : b; }

// The bytes 0x80-0x9F by their code points, for a binary search: the
// letters of Central European names are searched for among them, and are
// nearly all not there.
struct HighByte {
  char16_t cp;
  unsigned char byte;
};
constexpr std::array<HighByte, kHighBytes.size()> kHighBytesByCodePoint = [] {
  std::array<HighByte, kHighBytes.size()> byCodePoint{};
  for (std::size_t i = 0; i < kHighBytes.size(); ++i)
    byCodePoint[i] = {kHighBytes[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(byCodePoint.begin(), byCodePoint.end(), [](HighByte a, HighByte b) { return a.cp < b.cp; });
  return byCodePoint;
}();

char CodePageByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  const auto* const end = kHighBytesByCodePoint.end();
  const auto* const it = std::lower_bound(kHighBytesByCodePoint.begin(), end, cp,
                                          [](HighByte h, char32_t c) { return h.cp < c; });
  return it != end && it->cp == cp ? static_cast<char>(it->byte) : '?';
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

}  // namespace

std::string FileErrorText(const char* format, const std::filesystem::path& path, int error) {
  const std::string reason = std::error_code(error, std::generic_category()).message();
  return FormatMessage(format, {path.string(), reason});
}

namespace {

[[noreturn]] void ThrowFileError(const char* format, const std::filesystem::path& path, int error) {
  throw EFileError(FileErrorText(format, path, error), error);
}

}  // namespace

// UTF-16 written without a byte-order mark (some programs save so): in text
// that is mostly ASCII every second byte is zero. The first bytes decide:
// at least four code units, three quarters or more of the high bytes zero
// and fewer than one in eight of the low bytes. An 8-bit text has no such
// run of zeros, so it is never taken for UTF-16.
bool IsUnmarkedUtf16(std::string_view bytes, bool& bigEndian) {
  constexpr std::size_t kMinUnits = 4;
  const std::size_t units = std::min(bytes.size(), kHeadBytes) / 2;
  if (units < kMinUnits) return false;
  std::size_t evenZeros = 0;
  std::size_t oddZeros = 0;
  for (std::size_t i = 0; i < units; ++i) {
    evenZeros += bytes[2 * i] == '\0' ? 1 : 0;
    oddZeros += bytes[2 * i + 1] == '\0' ? 1 : 0;
  }
  const auto mostly = [units](std::size_t n) { return 4 * n >= 3 * units; };
  const auto rarely = [units](std::size_t n) { return 8 * n < units; };
  if (mostly(oddZeros) && rarely(evenZeros)) {
    bigEndian = false;
    return true;
  }
  if (mostly(evenZeros) && rarely(oddZeros)) {
    bigEndian = true;
    return true;
  }
  return false;
}

std::string DecodeCodePage(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size());
  for (std::size_t pos = 0;;) {
    const std::size_t high = NextNonAscii(bytes, pos);
    r.append(bytes.substr(pos, high - pos));
    if (high == bytes.size()) break;
    AppendUtf8(r, CodePageChar(static_cast<unsigned char>(bytes[high])));
    pos = high + 1;
  }
  return r;
}

namespace {

// A character becomes one byte, or a plain form no longer than the
// character's own bytes, so the text's bytes are written in room made for
// them at once: appended one by one, the accented letters of names cost a
// call each. A Latin-1 letter or sign (U+00A0 to U+00FF, nearly every one
// in a name) is its own byte, without decoding.
void AppendCodePage(std::string& r, std::string_view utf8) {
  std::size_t pos = NextNonAscii(utf8, 0);
  r.append(utf8.substr(0, pos));  // ASCII is its own byte
  if (pos == utf8.size()) return;
  const std::size_t at = r.size();
  r.resize(at + (utf8.size() - pos));
  char* out = r.data() + at;
  while (pos < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
      const std::size_t high = NextNonAscii(utf8, pos);
      out = std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(pos),
                      utf8.begin() + static_cast<std::ptrdiff_t>(high), out);
      pos = high;
      continue;
    }
    if ((lead == 0xC3 || lead == 0xC2) && pos + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[pos + 1]);
      if ((next & 0xC0) == 0x80 && (lead == 0xC3 || next >= 0xA0)) {
        *out++ = static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
        pos += 2;
        continue;
      }
    }
    char32_t cp = 0;
    const int n = DecodeUtf8(utf8, pos, cp);
    const std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 1;
    pos += length;
    const char byte = n > 0 ? CodePageByte(cp) : '?';
    // A suit symbol in a note ("2+\u2663") is written "2+C", not "2+?".
    const std::string_view plain = n > 0 && byte == '?' ? PlainForm(cp) : std::string_view();
    if (plain.empty()) {
      *out++ = byte;
      continue;
    }
    if (plain.size() > length) {
      const auto done = static_cast<std::size_t>(out - r.data());
      r.resize(r.size() + plain.size() - length);
      out = r.data() + done;
    }
    out = std::copy(plain.begin(), plain.end(), out);
  }
  r.resize(static_cast<std::size_t>(out - r.data()));
}

}  // namespace

std::string EncodeCodePage(std::string_view utf8) {
  std::string r;
  r.reserve(utf8.size());
  AppendCodePage(r, utf8);
  return r;
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return DecodeUtf8Lenient(bytes.substr(kUtf8Mark.size()));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  // Before the UTF-8 test: zero bytes are valid UTF-8.
  if (bool bigEndian = false; IsUnmarkedUtf16(bytes, bigEndian)) return DecodeUtf16(bytes, bigEndian);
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

TextLines::TextLines(std::string_view text) : text_(text) {
  std::size_t count = 0;
  ForEachLineStart(text, [&count](std::size_t) { ++count; });
  Reserve(text.size(), count);
  ForEachLineStart(text, [this](std::size_t start) { AddStart(start); });
  // A last line without a break ends as if one followed it.
  const bool openEnd = !text.empty() && text.back() != '\r' && text.back() != '\n';
  AddStart(text.size() + (openEnd ? 1 : 0));
  known_ = Starts() - 1;
}

TextLines::TextLines(const std::vector<std::string_view>& lines) : oneByteBreaks_(true) {
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + 1;
  own_.reserve(size);
  Reserve(size, lines.size());
  for (std::string_view line : lines) {
    AddStart(own_.size());
    own_.append(line).push_back('\n');
  }
  AddStart(own_.size());
  text_ = own_;
  known_ = Starts() - 1;
}

void TextLines::Reserve(std::size_t textSize, std::size_t lineCount) {
  // The end of an open last line lies one past the text.
  wide_ = textSize >= std::numeric_limits<std::uint32_t>::max();
  if (wide_)
    wideStarts_.reserve(lineCount + 1);
  else
    starts_.reserve(lineCount + 1);
}

void TextLines::AddStart(std::size_t start) {
  if (wide_)
    wideStarts_.push_back(start);
  else
    starts_.push_back(static_cast<std::uint32_t>(start));
}

void TextPiece::Reserve(std::size_t n) {
  if (adopted_) {
    const std::string text = std::move(text_);
    Clear();
    Assign(text);
  }
  if (n <= room_) return;
  // Doubling, for a file read on by pieces until a line ends.
  const std::size_t room = std::max(n, 2 * room_);
  auto bytes = std::make_unique_for_overwrite<char[]>(room);
  if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  room_ = room;
}

void TextPiece::Assign(std::string_view text) {
  Clear();
  Reserve(text.size());
  if (!text.empty()) std::memcpy(bytes_.get(), text.data(), text.size());
  size_ = text.size();
}

void TextPiece::Adopt(std::string&& text) {
  text_ = std::move(text);
  adopted_ = true;
  size_ = 0;
}

void TextPiece::Clear() {
  size_ = 0;
  text_.clear();
  adopted_ = false;
}

void TextPiece::DropFront(std::size_t n) {
  if (adopted_) {
    text_.erase(0, n);
    return;
  }
  n = std::min(n, size_);
  if (n > 0) std::memmove(bytes_.get(), bytes_.get() + n, size_ - n);
  size_ -= n;
}

void TextPiece::Swap(TextPiece& other) noexcept {
  std::swap(bytes_, other.bytes_);
  std::swap(size_, other.size_);
  std::swap(room_, other.room_);
  text_.swap(other.text_);
  std::swap(adopted_, other.adopted_);
}

TextLines::TextLines(PieceSource next) : next_(std::move(next)), drawn_(true) {}

TextLines::TextLines(std::function<bool(std::string&)> next)
    : TextLines([next = std::move(next), text = std::string()](TextPiece& piece) mutable {
        if (!next(text)) return false;
        piece.Assign(text);
        return true;
      }) {}

bool TextLines::LoadBreaks(Cursor& c) {
  while (c.loaded < c.view.size()) {
    c.base = c.loaded;
    c.loaded += kBreakBlock;
    c.ends = LineEndsIn(c.view, c.base);
    if (c.ends != 0) return true;
  }
  return false;
}

TextLines::Cursor TextLines::StartOf(const Piece& piece) {
  Cursor c;
  c.piece = &piece;
  c.view = piece.text.View();
  c.after = piece.firstLine;
  return c;
}

bool TextLines::Step(Cursor& c) const {
  if (c.piece == nullptr) {
    if (pieces_.empty()) return false;
    c = StartOf(pieces_.front());
  }
  while (!StepInPiece(c)) {
    c.piece->lines = c.after - c.piece->firstLine;
    const std::size_t k = c.piece->number + 1 - dropped_;
    if (k >= pieces_.size()) return false;
    c = StartOf(pieces_[k]);
  }
  known_ = std::max(known_, c.after);
  return true;
}

bool TextLines::Draws(std::size_t line) {
  if (!drawn_) return false;
  // The line after the one read last, or a look ahead from there.
  Cursor& c = line == at_.after ? at_ : ahead_;
  if (&c == &ahead_ && (ahead_.piece == nullptr || ahead_.after > line || ahead_.after < at_.after)) ahead_ = at_;
  while (c.after <= line) {
    if (Step(c)) continue;
    if (!DrawPiece()) return false;
  }
  return true;
}

bool TextLines::DrawPiece() {
  if (!next_) return false;
  while (!pieces_.empty() && &pieces_.front() != at_.piece && pieces_.front().lines != kUnknown &&
         pieces_.front().firstLine + pieces_.front().lines <= keepFrom_) {
    if (ahead_.piece == &pieces_.front()) ahead_ = Cursor();
    pieces_.pop_front();
    ++dropped_;
  }
  Piece piece;
  do {
    if (!next_(piece.text)) {
      next_ = nullptr;
      return false;
    }
  } while (piece.text.empty());
  // A piece is drawn once the one before it has been walked to its end.
  if (!pieces_.empty()) piece.firstLine = pieces_.back().firstLine + pieces_.back().lines;
  piece.number = dropped_ + pieces_.size();
  pieces_.push_back(std::move(piece));
  return true;
}

std::string_view TextLines::Line(std::size_t line) const {
  if (!drawn_) return LineAt(text_, Start(line), Start(line + 1), oneByteBreaks_);
  if (line == at_.after && Step(at_)) return at_.text;
  const bool usable = ahead_.piece != nullptr && ahead_.after <= line + 1;
  if (line >= at_.after) {
    if (!usable || ahead_.after < at_.after) ahead_ = at_;
  } else if (!usable) {
    // A line gone back to: walked to from the start of its piece.
    auto piece = pieces_.rbegin();
    while (piece != pieces_.rend() && piece->firstLine > line) ++piece;
    if (piece == pieces_.rend()) throw std::out_of_range("TextLines: a line let go was asked for");
    ahead_ = StartOf(*piece);
  }
  while (ahead_.after <= line)
    if (!Step(ahead_)) throw std::out_of_range("TextLines: a line not drawn was asked for");
  return ahead_.text;
}

TextFilePieces::Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

// Through the descriptor: one fstat, and a small file in one read (stdio
// looked at the file again and read its tail through a buffer of its own).
TextFilePieces::TextFilePieces(const std::filesystem::path& path, std::size_t pieceBytes)
    : path_(path), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {
  file_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file_.fd < 0) ThrowFileError(kOpenFileError, path, errno);
  if (struct stat status{}; ::fstat(file_.fd, &status) == 0 && S_ISREG(status.st_mode)) {
    sized_ = true;
    fileBytes_ = static_cast<std::size_t>(status.st_size);
  }
  form_ = Examine();
  if (held_.empty()) Rewind();
}

// The order of DecodeText's tests. Only the UTF-8 test needs the whole file,
// and it holds for the whole when it holds for each piece: a piece ends at an
// LF, which no sequence of two or more bytes contains.
TextFilePieces::Form TextFilePieces::Examine() {
  do {
    ReadMore();
  } while (!atEnd_ && pending_.size() < kHeadBytes);
  const std::string_view head = pending_.View();
  marked_ = head.starts_with(kUtf8Mark);
  bool bigEndian = false;
  if (!marked_ && (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
                   IsUnmarkedUtf16(head, bigEndian)))
    return Form::Whole;
  TextPiece raw;
  for (bool first = true; NextRaw(raw); first = false) {
    const std::string_view bytes = first && marked_ ? raw.View().substr(kUtf8Mark.size()) : raw.View();
    const bool valid = IsValidUtf8(bytes);
    if (!valid && marked_) return Form::Whole;
    // Most files are far smaller than a piece: their bytes are kept rather
    // than read (and checked) a second time.
    if (first && atEnd_) {
      held_.Swap(raw);
      return valid ? Form::Utf8 : Form::CodePage;
    }
    if (!valid) return Form::CodePage;
  }
  return Form::Utf8;
}

void TextFilePieces::Rewind() {
  if (::lseek(file_.fd, 0, SEEK_SET) < 0) ThrowFileError(kReadFileError, path_, errno);
  pending_.Clear();
  readBytes_ = 0;
  atEnd_ = false;
  firstPiece_ = true;
}

// Straight into pending_, each byte copied once from the system: a read
// asks for the rest of the file as its size was, and one byte more to see
// the end, so that a small file is one read into a buffer of its size (a
// read through a buffer of a piece's size copied every byte twice).
void TextFilePieces::ReadMore() {
  // A file grown since it was opened is read on by pieces.
  const bool sizeHolds = sized_ && readBytes_ <= fileBytes_;
  const std::size_t rest = sizeHolds ? fileBytes_ - readBytes_ + 1 : pieceBytes_;
  const std::size_t want = std::min(rest, pieceBytes_);
  const std::size_t before = pending_.size();
  pending_.Reserve(before + want);
  std::size_t n = 0;
  while (n < want) {
    const ssize_t got = ::read(file_.fd, pending_.Room() + n, want - n);
    if (got < 0 && errno == EINTR) continue;
    // A folder opens like a file here and fails on the first read.
    if (got < 0) ThrowFileError(kReadFileError, path_, errno);
    if (got == 0) break;
    n += static_cast<std::size_t>(got);
  }
  pending_.SetSize(before + n);
  readBytes_ += n;
  atEnd_ = n < want;
}

// The bytes read up to their last LF, or all the rest at the end.
bool TextFilePieces::NextRaw(TextPiece& raw) {
  std::size_t lf = std::string::npos;
  while (!atEnd_ && (lf = pending_.View().rfind('\n')) == std::string::npos) ReadMore();
  if (atEnd_) lf = pending_.size() - 1;
  if (pending_.empty()) return false;
  raw.Swap(pending_);
  pending_.Assign(raw.View().substr(lf + 1));
  raw.SetSize(lf + 1);
  return true;
}

bool TextFilePieces::Next(TextPiece& piece) {
  if (form_ == Form::Whole) {
    if (atEnd_ && pending_.empty()) return false;
    while (!atEnd_) ReadMore();
    piece.Adopt(DecodeText(pending_.View()));
    pending_.Release();
    return true;
  }
  const bool checked = !held_.empty();
  if (checked) {
    piece.Swap(held_);
    held_.Release();
  } else if (!NextRaw(piece)) {
    return false;
  }
  if (firstPiece_ && marked_) piece.DropFront(kUtf8Mark.size());
  firstPiece_ = false;
  if (form_ == Form::CodePage) {
    piece.Adopt(DecodeCodePage(piece.View()));
  } else if (!checked && !IsValidUtf8(piece.View())) {
    // Changed since the first reading: the text stays UTF-8 all the same.
    piece.Adopt(DecodeUtf8Lenient(piece.View()));
  }
  return true;
}

bool TextFilePieces::Next(std::string& piece) {
  TextPiece text;
  if (!Next(text)) return false;
  piece.assign(text.View());
  return true;
}

std::string ReadTextFileText(const std::filesystem::path& path) {
  TextFilePieces pieces(path);
  std::string text;
  TextPiece piece;
  while (pieces.Next(piece)) text += piece.View();
  return text;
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
  for (const auto& line : lines) AppendEncodedLine(r, line);
  return r;
}

void AppendEncodedLine(std::string& bytes, std::string_view line) {
  AppendCodePage(bytes, line);
  bytes += "\r\n";
}

void AppendEncoded(std::string& bytes, std::string_view utf8) { AppendCodePage(bytes, utf8); }

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// The temporary name is hidden (leading ".") so that the folder search never
// takes a leftover for a game file, and short so that it fits beside any name.
// The process id in it lets a later batch tell a leftover from the file of a
// batch that is still running.
std::filesystem::path TemporaryPath(const std::filesystem::path& target) {
  // Files written on several threads at once each take a number of their own.
  static std::atomic<unsigned> counter{0};
  std::string name = kTemporaryFilePrefix;
  name += std::to_string(::getpid()) + "-" + std::to_string(++counter);
  name += kTemporarySuffix;
  return target.parent_path() / name;
}

int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int attempt = 0;; ++attempt) {
    temp = TemporaryPath(target);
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
  // No fsync: a file appears under its name only when complete, and syncing
  // every one of thousands of small files made a batch wait on the disk for
  // most of its time.
  return 0;
}

int WriteAndClose(int fd, std::string_view bytes) {
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

std::string ParentOrDot(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// The unnamed file's descriptor, or -1 when the file system (or the kernel)
// has no unnamed files; errno then tells whether to fall back.
int OpenUnnamed(const std::filesystem::path& target) {
#ifdef O_TMPFILE
  return ::open(ParentOrDot(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
  (void)target;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// Links the complete unnamed file under the target's name. A new target gets
// its name in one step; an existing one is replaced by a rename, through a
// hidden name that only a kill in between can leave behind.
int LinkUnnamed(int fd, const std::filesystem::path& target) {
  const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return 0;
  if (errno != EEXIST) return errno;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = TemporaryPath(target);
    if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (std::rename(temp.c_str(), target.c_str()) == 0) return 0;
    const int error = errno;
    ::unlink(temp.c_str());
    return error;
  }
  return EEXIST;
}

// 0 on success; -1 when unnamed files cannot be had here (nothing was made).
int WriteThroughUnnamed(const std::filesystem::path& target, std::string_view bytes,
                        bool& created) {
  const int fd = OpenUnnamed(target);
  created = fd >= 0;
  if (fd < 0) return NoUnnamedFiles(errno) ? -1 : errno;
  int error = WriteAll(fd, bytes);
  if (error == 0) error = LinkUnnamed(fd, target);
  if (::close(fd) != 0 && error == 0) error = errno;
  // The folder was there a moment ago, so a missing name is /proc, which some
  // sandboxes do not mount: the named way still works there.
  return error == ENOENT ? -1 : error;
}

int WriteThroughNamed(const std::filesystem::path& target, std::string_view bytes,
                      bool& created) {
  std::filesystem::path temp;
  const int fd = CreateTemporary(target, temp);
  created = fd >= 0;
  if (fd < 0) return errno;
  int error = WriteAndClose(fd, bytes);
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

// The process id of a name ".~<pid>-<n>.tmp", or 0 when the name is not one.
pid_t TemporaryFileOwner(std::string_view name) {
  if (!name.starts_with(kTemporaryFilePrefix) || !name.ends_with(kTemporarySuffix)) return 0;
  name.remove_prefix(std::string_view(kTemporaryFilePrefix).size());
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  if (ec != std::errc() || end != name.data() + dash || pid <= 0) return 0;
  for (char c : name.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         TemporaryFiles mode) {
  bool created = false;
  int error = mode == TemporaryFiles::UnnamedWhereAvailable
                  ? WriteThroughUnnamed(path, bytes, created)
                  : -1;
  if (error == -1) error = WriteThroughNamed(path, bytes, created);
  if (error != 0) ThrowFileError(created ? kWriteFileError : kCreateFileError, path, error);
}

void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  WriteFileAtomically(path, EncodeLines(lines));
}

namespace {

// An unnamed file for target, made now in its nearest existing folder: the
// folder may come only at the file's turn, and linkat needs no more than the
// same file system, which a folder made below the nearest existing one
// shares. Each folder is tried by opening the file there, not looked at
// first: a look is another walk of the path in the kernel, for every file.
int OpenInNearestFolder(const std::filesystem::path& target) {
#ifdef O_TMPFILE
  for (std::filesystem::path folder = target.parent_path();; folder = folder.parent_path()) {
    const char* name = folder.empty() ? "." : folder.c_str();
    const int fd = ::open(name, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
    if (folder.empty() || folder == folder.parent_path()) return -1;
  }
#else
  (void)target;
  return -1;
#endif
}

}  // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      fd_(std::exchange(other.fd_, -1)),
      error_(std::exchange(other.error_, 0)) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    Close();
    target_ = std::move(other.target_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

StagedFile::~StagedFile() { Close(); }

void StagedFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  error_ = 0;
}

bool StagedFile::Open(const std::filesystem::path& target) {
  Close();
  target_ = target;
  fd_ = OpenInNearestFolder(target);
  return IsOpen();
}

void StagedFile::Append(std::string_view bytes) {
  if (fd_ >= 0 && error_ == 0) error_ = WriteAll(fd_, bytes);
}

std::string StagedFile::ReadBack() const {
  std::string bytes;
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(kReadFileError, target_, errno);
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Where the name cannot be linked in (no /proc mounted, another file system
// below the folder, a folder that refuses it), the bytes take the way of
// WriteFileAtomically, which names every failure as it does for any file.
void StagedFile::Commit() {
  if (!IsOpen()) return;
  int error = error_;
  if (error == 0 && LinkUnnamed(fd_, target_) != 0) {
    std::string bytes;
    try {
      bytes = ReadBack();
    } catch (...) {
      Close();
      throw;
    }
    Close();
    WriteFileAtomically(target_, bytes);
    return;
  }
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  error_ = 0;
  if (error != 0) ThrowFileError(kWriteFileError, target_, error);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const pid_t owner = TemporaryFileOwner(it->path().filename().string());
    std::error_code typeEc;
    if (owner == 0 || owner == ::getpid() || !it->is_regular_file(typeEc)) continue;
    if (ProcessGone(owner) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace bridge
