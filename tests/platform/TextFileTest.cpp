#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "platform/CodePoint.h"
#include "platform/StringList.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PBN_TEST_DATA) / "platform";

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A byte string from a literal, embedded NULs included.
template <std::size_t N>
std::string S(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class TextFileTest : public ::testing::Test {
 protected:
  bridge::testing::ScratchFolder scratch_;
  const fs::path dir_ = scratch_.Root();
};

struct DecodeCase {
  std::string bytes, text;
};

const std::vector<DecodeCase>& DecodeCases() {
  static const std::vector<DecodeCase> cases = {
      {S(""), S("")},
      {S("plain"), S("plain")},
      {S("a\0b"), S("a\0b")},
      {S("h\xC3\xA9"), S("h\xC3\xA9")},  // valid UTF-8 stays
      {S("\xEF\xBB\xBF"), S("")},
      {S("\xEF\xBB\xBFh\xC3\xA9"), S("h\xC3\xA9")},
      {S("\xEF\xBB\xBF"
         "a\xFF"),
       S("a\xEF\xBF\xBD")},          // a mark, then a bad byte
      {S("h\xE9"), S("h\xC3\xA9")},  // not UTF-8: Windows-1252
      {S("\x80\x9F"), S("\xE2\x82\xAC\xC5\xB8")},
      {S("\x81\x8D\x8F\x90\x9D"), S("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D")},
      {S("\xC0\xAF"), S("\xC3\x80\xC2\xAF")},                  // overlong form is not UTF-8
      {S("\xED\xA0\x80"), S("\xC3\xAD\xC2\xA0\xE2\x82\xAC")},  // nor is an encoded surrogate
      {S("\xF4\x90\x80\x80"), S("\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC")},  // > U+10FFFF
      {S("\xC3"), S("\xC3\x83")},                                              // truncated sequence
      {S("\xFF\xFEh\0\xE9\0"), S("h\xC3\xA9")},
      {S("\xFE\xFF\0h\0\xE9"), S("h\xC3\xA9")},
      {S("\xFF\xFE\x3D\xD8\x00\xDE"), S("\xF0\x9F\x98\x80")},  // surrogate pair
      {S("\xFE\xFF\xD8\x3D\xDE\x00"), S("\xF0\x9F\x98\x80")},
      {S("\xFF\xFE\x3D\xD8"), S("\xEF\xBF\xBD")},  // unpaired high surrogate
      {S("\xFF\xFE\x00\xDE"
         "a\0"),
       S("\xEF\xBF\xBD"
         "a")},  // lone low surrogate
      {S("\xFF\xFE"
         "a\0b"),
       S("a")},  // odd last byte
      {S("\xFF\xFE\0\0"), S("\0")},
      // UTF-16 without a mark: every second byte of the first ones is zero.
      {S("[\0E\0v\0e\0n\0t\0]\0"), S("[Event]")},
      {S("\0[\0E\0v\0e\0n\0t\0]"), S("[Event]")},
      {S("[\0E\0v\0`&n\0t\0]\0"), S("[Ev\xE2\x99\xA0nt]")},  // a spade among ASCII
      {S("a\0b\0"), S("a\0b\0")},                                  // too short to tell
      {S("a\0b\0c\0d\0e\0f\0g\0h\0\0\0\0\0"), S("a\0b\0c\0d\0e\0f\0g\0h\0\0\0\0\0")},
  };
  return cases;
}

TEST(DecodeTextTest, MarksUtf8AndCodePage) {
  for (const auto& c : DecodeCases()) EXPECT_EQ(DecodeText(c.bytes), c.text) << "case " << c.bytes;
}

std::vector<std::string> LinesOf(const TextLines& lines) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < lines.size(); ++i) r.emplace_back(lines[i]);
  return r;
}

TEST(DecodeTextTest, SplitLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {std::string("\0\n\0", 3), {std::string(1, '\0'), std::string(1, '\0')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.text), c.lines) << "case " << c.text;
    EXPECT_EQ(LinesOf(TextLines(c.text)), c.lines) << "case " << c.text;
  }
}

// Over a list, a line's own CR or LF stays in it; the header line can be
// left out.
TEST(DecodeTextTest, TextLinesOfAList) {
  const std::vector<std::string_view> list = {"%header", "a\r", "", "\r\n", "b\nc"};
  TextLines lines(list);
  EXPECT_EQ(LinesOf(lines), std::vector<std::string>(list.begin(), list.end()));
  lines.DropFirst();
  EXPECT_EQ(LinesOf(lines), std::vector<std::string>(list.begin() + 1, list.end()));
  EXPECT_EQ(LinesOf(TextLines(std::vector<std::string_view>{})), std::vector<std::string>{});
}

// Breaks found a block at a time: at every place of a block and across the
// end of one (a CR LF pair split between two blocks), with bytes beside them
// that differ from CR or LF by one bit or are not ASCII.
TEST(DecodeTextTest, SplitLinesOfLongText) {
  const auto oneByOne = [](std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') {
        line += text[i];
        continue;
      }
      lines.push_back(std::exchange(line, {}));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  };
  const std::string fillers[] = {"abcdefghijklmnopq", "\x0c\x0e\x0b\x09\x8d\x8a\x1d\x2a\xc3\xa9 x", std::string(19, '\0')};
  const std::string breaks[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
  for (std::size_t shift = 0; shift < kBreakBlock; ++shift) {
    for (const std::string& filler : fillers) {
      for (const std::string& brk : breaks) {
        std::string text(shift, 'x');
        for (std::size_t length = 0; length < filler.size(); ++length) text += filler.substr(0, length) + brk;
        for (std::size_t cut = text.size() - 12; cut <= text.size(); ++cut) {
          const std::string_view part = std::string_view(text).substr(0, cut);
          EXPECT_EQ(SplitLines(part), oneByOne(part)) << "break " << static_cast<int>(brk[0]) << ", cut " << cut << ", shift " << shift;
          EXPECT_EQ(LinesOf(TextLines(part)), oneByOne(part)) << "break " << static_cast<int>(brk[0]) << ", cut " << cut;
          // The same text drawn as one piece.
          bool given = false;
          TextLines drawn([&](std::string& piece) {
            piece.assign(part);
            return !std::exchange(given, true);
          });
          drawn.Has(part.size() + 1);
          EXPECT_EQ(LinesOf(drawn), oneByOne(part)) << "break " << static_cast<int>(brk[0]) << ", cut " << cut;
        }
      }
    }
  }
}

TEST(DecodeTextTest, EncodeCodePage) {
  struct Case {
    std::string text, bytes;
  } cases[] = {
      {"abc", "abc"},
      {"\xE2\x82\xAC\xC5\xB8\xC3\xBF", "\x80\x9F\xFF"},
      {"\xC2\x81\xC2\x9D", "\x81\x9D"},
      {"\xC2\x80\xC4\x80", "?A"},  // U+0080 and U+0100 have no byte; U+0100 is an A
      {"\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF", "\xA0\xBF\xC0\xFF"},  // Latin-1 at both ends
      {"\xC3\xC3\xA9\xC2" "a\xC2", "?\xE9?a?"},  // a lead without its second byte
      // Plain forms: suit symbols, dashes and quotes outside the code page,
      // letters without their marks; cp1252's own dashes and quotes stay.
      {"2+\xE2\x99\xA3 3\xE2\x99\xA6 4\xE2\x99\xA5 5\xE2\x99\xA0 \xE2\x99\xA7", "2+C 3D 4H 5S C"},
      {"a\xE2\x80\x90" "b\xE2\x88\x92" "1 \xE2\x80\x9B\xE2\x80\xB3", "a-b-1 '\""},
      {"\xE2\x80\x93\xE2\x80\x94\xE2\x80\x9C\xE2\x80\x9D", "\x96\x97\x93\x94"},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\xB2", "L\xF3" "dz IJ"},
      {"10+5+5=20 \xE2\x86\x92 1S", "10+5+5=20 -> 1S"},
      {"\xF0\x9F\x98\x80", "?"},   // one character, one "?"
      {"a\xFF"
       "b",
       "a?b"},  // a stray byte is no character
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeCodePage(c.text), c.bytes) << "case " << c.text;
  EXPECT_EQ(EncodeLines({"a", "", "\xE2\x82\xAC"}), "a\r\n\r\n\x80\r\n");
  EXPECT_EQ(EncodeLines({}), "");
}

// ASCII runs are copied eight bytes at a time: a byte outside ASCII, or a
// broken sequence, at every place of a word and across the end of one.
TEST(DecodeTextTest, OneHighByteAnywhereInALongText) {
  const std::string ascii = "0123456789abcdefghij";
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    const std::string before = ascii.substr(0, at), after = ascii.substr(at);
    const std::string bytes = before + "\xE9" + after, text = before + "\xC3\xA9" + after;
    EXPECT_EQ(DecodeText(bytes), text) << "at " << at;
    EXPECT_EQ(EncodeCodePage(text), bytes) << "at " << at;
    EXPECT_TRUE(IsValidUtf8(text)) << "at " << at;
    EXPECT_FALSE(IsValidUtf8(before + "\xC3" + after)) << "at " << at;
    EXPECT_EQ(EncodeCodePage(before + "\xC3" + after), before + "?" + after) << "at " << at;
  }
}

// A Windows-1252 file with every byte but NUL, CR and LF, and the same text
// saved as UTF-8 with and without a mark and as UTF-16 in both byte orders.
TEST_F(TextFileTest, EveryEncodingReadsToTheSameLinesAndWritesCodePageBytes) {
  const std::string original = Bytes(kData / "cp1252.txt");
  ASSERT_EQ(original.size(), 253u + 2 * 16);
  const auto lines = ReadTextFileLines(kData / "cp1252.txt");
  ASSERT_EQ(lines.size(), 16u);
  for (const char* name : {"cp1252.txt", "utf8.txt", "utf8bom.txt", "utf16le.txt", "utf16be.txt"}) {
    EXPECT_EQ(ReadTextFileLines(kData / name), lines) << "case " << name;
    const fs::path out = dir_ / name;
    WriteTextFileLines(out, ReadTextFileLines(kData / name));
    EXPECT_EQ(Bytes(out), original) << "case " << name;
  }
}

// A file read in pieces gives the text DecodeText gives for its bytes, also
// when a piece ends inside a character or a CR LF pair would be split, and
// when the bad byte that makes a file Windows-1252 comes late.
TEST_F(TextFileTest, PiecesJoinToTheDecodedText) {
  const fs::path path = dir_ / "pieces.pbn";
  for (const DecodeCase& c : DecodeCases()) {
    const std::string variants[] = {c.bytes, c.bytes + "\r\n" + c.bytes, "x\n\xC3\xA9\r\n" + c.bytes + "\n" + c.bytes};
    for (const std::string& bytes : variants) {
      PutBytes(path, bytes);
      for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, kTextPieceBytes}) {
        TextFilePieces pieces(path, size);
        std::string text, piece;
        while (pieces.Next(piece)) {
          EXPECT_TRUE(text.empty() || text.back() == '\n') << "a piece ends after a line feed: case " << bytes;
          text += piece;
        }
        EXPECT_EQ(text, DecodeText(bytes)) << "case " << bytes << ", pieces of " << size;
      }
    }
  }
}

// A file changed between its two readings still reads as UTF-8; a file of
// one piece, UTF-8 or not, is read once, and the bytes then read are its text.
TEST_F(TextFileTest, PiecesStayUtf8WhenTheFileChangesBetweenReadings) {
  const fs::path path = dir_ / "changing.pbn";
  const std::string tail(600, '\n');  // more than the first reading's head: two pieces of 64
  struct Case {
    std::size_t pieceBytes;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {kTextPieceBytes, "h\xC3\xA9\n", "h\xC3\xA9\n"},
      {kTextPieceBytes, "h\xE9\n", "h\xC3\xA9\n"},  // Windows-1252, read once too
      {64, "h\xC3\xA9\n" + tail, "h\xEF\xBF\xBD\n\xEF\xBF\xBD" + tail},
  };
  for (const Case& c : cases) {
    PutBytes(path, c.bytes);
    TextFilePieces pieces(path, c.pieceBytes);
    {
      std::ofstream same(path, std::ios::binary | std::ios::in | std::ios::out);  // the same file, rewritten
      same.write("h\xE9\n\xFF", 4);
    }
    std::string text, piece;
    while (pieces.Next(piece)) text += piece;
    EXPECT_TRUE(IsValidUtf8(text)) << "pieces of " << c.pieceBytes;
    EXPECT_EQ(text, c.text) << "pieces of " << c.pieceBytes;
  }
}

// Lines over pieces: the lines of the whole text, and the lines kept stay
// where they are while later pieces come and earlier ones go.
TEST(DecodeTextTest, TextLinesOverPieces) {
  const std::string text = "a\r\nbb\n\nccc\rdd\r\n\r\nlast";
  std::vector<std::string> pieces;
  for (std::size_t start = 0, lf; start < text.size(); start = lf + 1) {
    lf = std::min(text.find('\n', start), text.size() - 1);
    pieces.push_back(text.substr(start, lf + 1 - start));
  }
  pieces.insert(pieces.begin() + 1, "");
  std::size_t drawn = 0;
  TextLines lines([&](std::string& piece) {
    if (drawn == pieces.size()) return false;
    piece = pieces[drawn++];
    return true;
  });
  const std::vector<std::string> expected = SplitLines(text);
  std::vector<std::string> seen;
  for (std::size_t i = 0; lines.Has(i); ++i) {
    lines.KeepFrom(i);
    const std::string_view line = lines[i];
    ASSERT_EQ(lines.Has(i + 2), i + 2 < expected.size());
    seen.emplace_back(line);  // still there after the look ahead
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(lines.size(), expected.size());
}

// A reader reads lines in order but looks ahead (for a tag further on) and
// goes back to a line it kept (where a comment opened): every line asked for
// out of order, across the ends of pieces of one or a few lines, is the same
// line, and the line read in order after it too.
TEST(DecodeTextTest, TextLinesOverPiecesOutOfOrder) {
  const std::string text = "a\r\nbb\n\nccc\rdd\r\n\r\nee\rff\n\ng\r\n\rlast";
  const std::vector<std::string> expected = SplitLines(text);
  struct Case {
    std::size_t linesPerPiece;
    std::size_t ahead;
    std::size_t back;
  } cases[] = {{1, 1, 0}, {1, 3, 2}, {2, 2, 1}, {3, 5, 4}, {100, 4, 3}, {1, 100, 1}};
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0, lf, n = 0; start < text.size(); start = lf + 1) {
      lf = std::min(text.find('\n', start), text.size() - 1);
      if (n++ % c.linesPerPiece == 0) pieces.emplace_back();
      pieces.back() += text.substr(start, lf + 1 - start);
    }
    std::size_t drawn = 0;
    TextLines lines([&](std::string& piece) {
      if (drawn == pieces.size()) return false;
      piece = pieces[drawn++];
      return true;
    });
    for (std::size_t i = 0; lines.Has(i); ++i) {
      const std::size_t kept = i - std::min(i, c.back);
      lines.KeepFrom(kept);
      ASSERT_EQ(lines[i], expected[i]) << "line " << i << ", pieces of " << c.linesPerPiece;
      for (std::size_t j = i + 1; j <= i + c.ahead && lines.Has(j); ++j)
        ASSERT_EQ(lines[j], expected[j]) << "ahead " << j << " from " << i;
      for (std::size_t j = kept; j <= i; ++j) ASSERT_EQ(lines[j], expected[j]) << "back " << j << " from " << i;
    }
    EXPECT_EQ(lines.size(), expected.size()) << "pieces of " << c.linesPerPiece;
  }
}

TEST_F(TextFileTest, LineEndsReadAlike) {
  for (const char* bytes : {"x\r\n\r\ny", "x\n\ny\n", "x\r\ry\r"}) {
    PutBytes(dir_ / "f.txt", bytes);
    EXPECT_EQ(ReadTextFileLines(dir_ / "f.txt"), (std::vector<std::string>{"x", "", "y"}))
        << "case " << bytes;
  }
}

TEST_F(TextFileTest, WritingReplacesTheWholeFileAndLeavesNothingBehind) {
  const fs::path out = dir_ / "game.pbn";
  PutBytes(out, "a much longer old content\r\n");
  TStringList list{"new"};
  list.SaveToFile(out);
  EXPECT_EQ(Bytes(out), "new\r\n");
  list.LoadFromFile(out);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Both ways of writing (an unnamed file linked in, or a hidden named one where
// the file system has no unnamed files) create and replace whole files and
// leave nothing else in the folder.
TEST_F(TextFileTest, AtomicWritingCreatesAndReplacesInBothModes) {
  for (TemporaryFiles mode : {TemporaryFiles::UnnamedWhereAvailable, TemporaryFiles::NamedOnly}) {
    const int m = static_cast<int>(mode);
    const fs::path out = dir_ / ("mode" + std::to_string(m) + ".pbn");
    WriteFileAtomically(out, "first\r\n", mode);
    EXPECT_EQ(Bytes(out), "first\r\n") << "case " << m;
    WriteFileAtomically(out, "second, longer\r\n", mode);
    EXPECT_EQ(Bytes(out), "second, longer\r\n") << "case " << m;
    WriteFileAtomically(out, "", mode);
    EXPECT_EQ(Bytes(out), "") << "case " << m;
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"mode0.pbn", "mode1.pbn"}));
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder));
  std::sort(names.begin(), names.end());
  return names;
}

// Staged bytes appear under the target's name only at Commit, whole, also
// over an old file and in a folder made after the bytes were staged; staging
// makes no folder, and a stage let go leaves nothing.
TEST_F(TextFileTest, StagedFileAppearsWholeOnlyAtCommit) {
  PutBytes(dir_ / "old.pbn", "an old, longer content\r\n");
  struct Case {
    const char* target;
    std::vector<std::string> pieces;
  } cases[] = {{"new.pbn", {"first\r\n", "second\r\n"}},
               {"old.pbn", {"replaced\r\n"}},
               {"later/deeper/made.pbn", {"x", "", "y\r\n"}},
               {"empty.pbn", {}}};
  for (const Case& c : cases) {
    const std::vector<std::string> before = NamesIn(dir_);
    StagedFile staged;
    ASSERT_TRUE(staged.Open(dir_ / c.target)) << "case " << c.target;
    std::string whole;
    for (const std::string& piece : c.pieces) {
      staged.Append(piece);
      whole += piece;
    }
    EXPECT_EQ(NamesIn(dir_), before) << "case " << c.target;
    fs::create_directories((dir_ / c.target).parent_path());
    staged.Commit();
    EXPECT_EQ(Bytes(dir_ / c.target), whole) << "case " << c.target;
    EXPECT_FALSE(staged.IsOpen()) << "case " << c.target;
  }
  {
    StagedFile dropped;
    ASSERT_TRUE(dropped.Open(dir_ / "dropped.pbn"));
    dropped.Append("never named\r\n");
    StagedFile moved = std::move(dropped);
    EXPECT_FALSE(dropped.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
  }
  EXPECT_EQ(NamesIn(dir_), (std::vector<std::string>{"empty.pbn", "later", "later/deeper", "later/deeper/made.pbn",
                                                     "new.pbn", "old.pbn"}));
}

// A failure is the one WriteFileAtomically gives: a write that fails (here
// past the file-size limit) at Commit as a write error, a name that cannot be
// linked (the folder is gone) as that failure of the named way; neither
// leaves a file behind.
TEST_F(TextFileTest, StagedFileFailuresAreThoseOfAtomicWriting) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    StagedFile staged;
    if (!staged.Open(dir_ / "big.pbn")) _exit(2);
    staged.Append(std::string(8192, 'x'));
    try {
      staged.Commit();
    } catch (const EFileError& e) {
      const std::string expected = "Cannot write file \"" + (dir_ / "big.pbn").string() + "\". File too large";
      _exit(e.what() == expected && !fs::exists(dir_ / "big.pbn") ? 0 : 3);
    }
    _exit(4);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const fs::path folder = dir_ / "gone";
  fs::create_directory(folder);
  StagedFile staged;
  ASSERT_TRUE(staged.Open(folder / "f.pbn"));
  staged.Append("bytes\r\n");
  fs::remove(folder);
  std::string expected, got;
  try {
    WriteFileAtomically(folder / "f.pbn", "bytes\r\n");
  } catch (const EFileError& e) {
    expected = e.what();
  }
  try {
    staged.Commit();
  } catch (const EFileError& e) {
    got = e.what();
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{});
}

// Only the leftovers of processes that are gone are removed: a running batch's
// temporary file and every other name stay.
TEST_F(TextFileTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child), self = std::to_string(getpid());
  const std::vector<std::string> stale = {".~" + gone + "-1.tmp", ".~" + gone + "-22.tmp"};
  const std::vector<std::string> kept = {".~" + self + "-1.tmp", ".~1-1.tmp", ".~x-1.tmp",
                                         ".~" + gone + "-1.tmp.pbn", "~" + gone + "-1.tmp",
                                         ".~" + gone + "-.tmp", "game.pbn"};
  for (const auto& n : stale) PutBytes(dir_ / n, "partial");
  for (const auto& n : kept) PutBytes(dir_ / n, "keep");
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_), 2);
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir_ / n)) << "case " << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir_ / n)) << "case " << n;
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_ / "no such folder"), 0);
}

TEST_F(TextFileTest, FailuresNameActionPathAndReason) {
  fs::create_directory(dir_ / "folder");
  const std::string d = dir_.string();
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"open", [&] { ReadTextFileLines(dir_ / "none.pbn"); },
       "Cannot open file \"" + d + "/none.pbn\". No such file or directory"},
      {"read", [&] { ReadTextFileLines(dir_ / "folder"); },
       "Cannot read file \"" + d + "/folder\". Is a directory"},
      {"create", [&] { WriteTextFileLines(dir_ / "no" / "x.pbn", {"a"}); },
       "Cannot create file \"" + d + "/no/x.pbn\". No such file or directory"},
      {"replace", [&] { WriteTextFileLines(dir_ / "folder", {"a"}); },
       "Cannot write file \"" + d + "/folder\". Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error: " << c.what;
    } catch (const EFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << "case " << c.what;
    }
  }
  // The failed replacement removed its temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace bridge
