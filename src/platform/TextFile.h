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

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// own list without a second copy of millions of lines. Without reserve, the
// lines are walked once.
template <typename Reserve, typename Add>
void ForEachLine(std::string_view text, Reserve&& reserve, Add&& add);
template <typename Add>
void ForEachLine(std::string_view text, Add&& add);

// Text read from a file: a buffer whose length is kept apart from its room,
// so that the room a read is about to fill is not zero-filled first (a
// std::string's resize writes every byte of every file once more before the
// read does). Decoded text, which comes as a std::string, is taken over as
// it is. Move-only.
class TextPiece {
 public:
  std::string_view View() const {
    return adopted_ ? std::string_view(text_) : std::string_view(bytes_.get(), size_);
  }
  bool empty() const { return View().empty(); }
  std::size_t size() const { return View().size(); }
  // Room for n bytes in all, the bytes held kept; the room past size() is
  // left as it is, for Room() to be written and SetSize to take.
  void Reserve(std::size_t n);
  char* Room() { return bytes_.get() + size_; }
  // After Reserve: the first n bytes of the room are the text.
  void SetSize(std::size_t n) { size_ = n; }
  void Assign(std::string_view text);
  void Adopt(std::string&& text);
  void Clear();
  // Clears and gives back the memory.
  void Release() { *this = TextPiece(); }
  // Leaves the first n bytes out (at most size()).
  void DropFront(std::size_t n);
  void Swap(TextPiece& other) noexcept;

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
  std::string text_;  // adopted text
  bool adopted_ = false;
};

// The lines SplitLines gives. Over a text, kept as where each begins (4
// bytes a line where a view takes 16: a file of a hundred thousand games has
// millions of lines, and their views took as much memory as its text); the
// text must outlive the list. Over a list of lines, the lines are copied into
// a text of the list's own, since a line of a list may hold a CR or an LF.
// Over pieces drawn from a source as the lines are asked for (each piece
// ending after a line break, the last one perhaps not, so that no line spans
// two), a piece goes once every line of it lies before the line given to
// KeepFrom: a reader of a large file then holds a piece or two of its text,
// not all of it. There a line is found from the end of the line before it,
// as a reader asks for them, rather than every start of a piece listed when
// it comes: lines asked for out of order (a look ahead, a line gone back to)
// are walked to from the nearest place known.
class TextLines {
 public:
  explicit TextLines(std::string_view text);
  explicit TextLines(const std::vector<std::string_view>& lines);
  // next puts the next piece into its argument; false when none is left.
  using PieceSource = std::function<bool(TextPiece&)>;
  explicit TextLines(PieceSource next);
  // The same for pieces that come as strings.
  explicit TextLines(std::function<bool(std::string&)> next);

  // Whether line i exists; over pieces, draws them until it does or none is
  // left. Inline for the line after the one last read: a reader asks for
  // every line.
  bool Has(std::size_t i) {
    const std::size_t line = first_ + i;
    // A cursor before its first piece has an empty view.
    if (line == at_.after && StepInPiece(at_)) return true;
    return line < Known() || Draws(line);
  }
  // The lines known so far: all of them once Has has said no.
  std::size_t size() const { return Known() - first_; }
  // Line i, which Has has found; over pieces, not before the line last given
  // to KeepFrom (a line let go throws std::out_of_range). The view stays
  // valid until its piece goes. Inline for the line Has found last, where a
  // reader's lines nearly all are.
  std::string_view operator[](std::size_t i) const {
    const std::size_t line = first_ + i;
    if (line + 1 == at_.after) return at_.text;
    return Line(line);
  }
  // Lines before i may go when the next piece is drawn; no effect over a
  // text or a list.
  void KeepFrom(std::size_t i) { keepFrom_ = first_ + i; }
  // Leaves the first line out from now on (a header line read on its own).
  void DropFirst() { ++first_; }

 private:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  struct Piece {
    TextPiece text;
    std::size_t firstLine = 0;
    std::size_t number = 0;  // of pieces drawn before it
    mutable std::size_t lines = kUnknown;  // known once walked to its end
  };
  // A place among the lines of a piece: the line last stepped to, and the
  // breaks of the block after it not yet passed.
  struct Cursor {
    const Piece* piece = nullptr;  // none before the first step
    std::string_view view;         // piece's text
    std::string_view text;         // the line
    std::size_t after = 0;         // the number of the line after it
    std::size_t next = 0;          // where that line begins
    std::size_t base = 0;          // of the block whose breaks ends holds
    std::size_t loaded = 0;        // where the block after it begins
    std::uint64_t ends = 0;
  };
  // The line between start and the next line's start, without its break;
  // a next beyond the text ends an open last line.
  static std::string_view LineAt(std::string_view text, std::size_t start, std::size_t next,
                                 bool oneByteBreaks) {
    if (next > text.size()) return text.substr(start);
    std::size_t end = next - 1;
    if (!oneByteBreaks && end > start && text[end] == '\n' && text[end - 1] == '\r') --end;
    return text.substr(start, end - start);
  }
  // Steps c to the next line of its piece; false, c unchanged, at its end.
  static bool StepInPiece(Cursor& c) {
    const std::size_t start = c.next;
    if (c.ends == 0 && !LoadBreaks(c)) {
      if (start >= c.view.size()) return false;
      c.text = c.view.substr(start);  // an open last line
      c.next = c.view.size();
      ++c.after;
      return true;
    }
    const std::size_t at = c.base + static_cast<std::size_t>(std::countr_zero(c.ends));
    c.ends &= c.ends - 1;
    const char* bytes = c.view.data();
    // The CR of a CR LF pair is not the line's.
    const bool pair = bytes[at] == '\n' && at > start && bytes[at - 1] == '\r';
    c.text = std::string_view(bytes + start, at - start - (pair ? 1 : 0));
    c.next = at + 1;
    ++c.after;
    return true;
  }
  std::size_t Known() const { return std::max(known_, at_.after); }
  // The next block of c's piece with a break; false when none is left.
  static bool LoadBreaks(Cursor& c);
  static Cursor StartOf(const Piece& piece);
  // Steps c to the next line of the pieces drawn; false when none is left.
  bool Step(Cursor& c) const;
  std::size_t Starts() const { return wide_ ? wideStarts_.size() : starts_.size(); }
  std::size_t Start(std::size_t k) const { return wide_ ? wideStarts_[k] : starts_[k]; }
  void Reserve(std::size_t textSize, std::size_t lineCount);
  void AddStart(std::size_t start);
  // Has for a line not known yet: draws pieces until it is or none is left.
  bool Draws(std::size_t line);
  bool DrawPiece();
  // operator[] for a line over a text or a list, or of pieces away from the
  // line read last.
  std::string_view Line(std::size_t line) const;

  std::string own_;
  std::string_view text_;
  // Where each line begins, then where a line after the last would begin;
  // the wide form only for a text of 4 GiB or more.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint64_t> wideStarts_;
  bool wide_ = false;
  bool oneByteBreaks_ = false;  // over a list: every line ends with one LF
  std::size_t first_ = 0;
  // Lines known, counted from the first of all (first_ aside), but for
  // those at_ stepped to within its piece.
  mutable std::size_t known_ = 0;
  // Over pieces.
  PieceSource next_;
  std::deque<Piece> pieces_;  // a deque keeps each in place
  std::size_t dropped_ = 0;   // pieces let go
  bool drawn_ = false;
  std::size_t keepFrom_ = 0;
  mutable Cursor at_;     // the line read last
  mutable Cursor ahead_;  // a line read out of order
};

// A text file read and decoded by the rules of DecodeText piece by piece,
// each of about pieceBytes and ending after a line break (the last may not):
// the text of a file of hundreds of megabytes need not be held whole. Every
// piece handed out is valid UTF-8 (TextLines takes it as such). A file of
// more than one piece is read twice, first to learn whether it is valid
// UTF-8 (should it change in between, a piece no longer valid is decoded
// leniently); a file that is one piece is read and checked once, and its
// bytes as first read are the ones handed out. A file in UTF-16, or marked as
// UTF-8 and holding invalid bytes, comes as one piece.
// Throws EFileError when the file cannot be opened or read.
inline constexpr std::size_t kTextPieceBytes = std::size_t{1} << 20;
class TextFilePieces {
 public:
  explicit TextFilePieces(const std::filesystem::path& path, std::size_t pieceBytes = kTextPieceBytes);
  // The next piece of decoded text; false when the whole text is handed out.
  bool Next(TextPiece& piece);
  bool Next(std::string& piece);

 private:
  enum class Form : std::uint8_t { Utf8, CodePage, Whole };
  Form Examine();
  void Rewind();
  void ReadMore();
  bool NextRaw(TextPiece& raw);

  // The file's descriptor, closed with it.
  class Descriptor {
   public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    int fd = -1;
  };

  std::filesystem::path path_;
  std::size_t pieceBytes_;
  Descriptor file_;
  bool sized_ = false;         // a regular file, whose size fstat gave
  std::size_t fileBytes_ = 0;  // that size, when opened
  std::size_t readBytes_ = 0;  // since the file was opened or rewound
  TextPiece pending_;          // read, not yet handed out
  TextPiece held_;             // the whole of a one-piece file, checked by Examine
  bool atEnd_ = false;
  bool marked_ = false;     // begins with the UTF-8 byte-order mark
  bool firstPiece_ = true;  // the mark is still to be skipped
  Form form_ = Form::Utf8;
};

// The whole file decoded by DecodeText.
std::string ReadTextFileText(const std::filesystem::path& path);
std::vector<std::string> ReadTextFileLines(const std::filesystem::path& path);
// Encodes every line in the output code page followed by CR LF.
std::string EncodeLines(const std::vector<std::string>& lines);
// Appends one line so encoded, with its CR LF, to bytes.
void AppendEncodedLine(std::string& bytes, std::string_view line);
// Appends utf8 so encoded to bytes. Text cut between whole characters
// encodes piece by piece as it does whole: lines can go in runs. Neither
// line nor utf8 may lie in bytes, which grows under them.
void AppendEncoded(std::string& bytes, std::string_view utf8);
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

// A file's bytes written as they come into an unnamed file (O_TMPFILE) of
// the target's nearest existing folder, and given the target's name by
// Commit: the output of a file of a hundred thousand games need not wait
// whole in memory. The target is replaced as by WriteFileAtomically, only
// ever whole; a StagedFile let go without Commit leaves nothing behind.
// Move-only; one thread at a time.
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Makes the unnamed file for target; false, with nothing made, where the
  // file system or the folder gives none (the caller then keeps the bytes).
  bool Open(const std::filesystem::path& target);
  bool IsOpen() const { return fd_ >= 0; }
  // A failed write is kept for Commit to report; later bytes are dropped.
  void Append(std::string_view bytes);
  // Names the file as the target; the target's folder must exist by now.
  // Throws EFileError as WriteFileAtomically would for these bytes. Closed
  // afterwards, whatever happened.
  void Commit();

 private:
  void Close();
  std::string ReadBack() const;

  std::filesystem::path target_;
  int fd_ = -1;
  int error_ = 0;  // of the first failed write
};

// Hidden temporary files are named ".~<pid>-<n>.tmp". A process killed while
// it wrote one leaves it behind; this removes, in folder only, every such file
// whose process is gone, and returns how many it removed. Other files, and the
// temporaries of running processes, are left alone.
inline constexpr const char* kTemporaryFilePrefix = ".~";
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// The bytes among those of text from block on, at most kBreakBlock of them,
// that end a line: each LF, and each CR that no LF follows (the LF of a CR
// LF pair ends its line). As a mask, bit k for the byte at block + k.
// Game files are lines of some twenty bytes, where looking for the next break
// line by line cost more than the bytes it passed; a mask of a whole block is
// a few instructions, and a line then costs one bit (not two for CR LF). A
// block holds three or four lines, so that its cost is shared among them.
inline constexpr std::size_t kBreakBlock = 64;
inline std::uint64_t LineEndsIn(std::string_view text, std::size_t block) {
  const char* at = text.data() + block;
  const std::size_t n = std::min(kBreakBlock, text.size() - block);
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
#if defined(__SSE2__)
  if (n == kBreakBlock) {
    constexpr std::size_t kVector = 16;
    for (std::size_t k = 0; k < kBreakBlock; k += kVector) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k));
      const auto mask = [&bytes](char c) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))))};
      };
      lf |= mask('\n') << k;
      cr |= mask('\r') << k;
    }
  } else
#endif
  {
    for (std::size_t k = 0; k < n; ++k) {
      lf |= std::uint64_t{at[k] == '\n'} << k;
      cr |= std::uint64_t{at[k] == '\r'} << k;
    }
  }
  if (cr == 0) return lf;  // a file of LF breaks
  std::uint64_t paired = cr & (lf >> 1);
  // A pair may straddle two blocks.
  if (((cr >> (n - 1)) & 1) != 0 && block + n < text.size() && at[n] == '\n') paired |= std::uint64_t{1} << (n - 1);
  return lf | (cr & ~paired);
}

// Where each line that SplitLines gives begins, handed to add in order: a
// list kept as its lines' starts needs no line's end, nor the look at the
// byte before each break that finds a CR LF pair.
template <typename Add>
void ForEachLineStart(std::string_view text, Add&& add) {
  if (text.empty()) return;
  add(std::size_t{0});
  for (std::size_t block = 0; block < text.size(); block += kBreakBlock) {
    for (std::uint64_t ends = LineEndsIn(text, block); ends != 0; ends &= ends - 1) {
      const std::size_t next = block + static_cast<std::size_t>(std::countr_zero(ends)) + 1;
      if (next < text.size()) add(next);
    }
  }
}

template <typename Add>
void ForEachLine(std::string_view text, Add&& add) {
  std::size_t start = 0;
  for (std::size_t block = 0; block < text.size(); block += kBreakBlock) {
    for (std::uint64_t ends = LineEndsIn(text, block); ends != 0; ends &= ends - 1) {
      const std::size_t pos = block + static_cast<std::size_t>(std::countr_zero(ends));
      // The CR of a CR LF pair is not the line's.
      const bool pair = text[pos] == '\n' && pos > start && text[pos - 1] == '\r';
      add(text.substr(start, pos - start - (pair ? 1 : 0)));
      start = pos + 1;
    }
  }
  if (start < text.size()) add(text.substr(start));
}

template <typename Reserve, typename Add>
void ForEachLine(std::string_view text, Reserve&& reserve, Add&& add) {
  std::size_t count = 0;
  ForEachLine(text, [&count](std::string_view) { ++count; });
  reserve(count);
  ForEachLine(text, add);
}

}  // namespace bridge
