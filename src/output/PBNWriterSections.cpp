// The writer's multi-line sections: auction and play tokens four to a line,
// the notes after the auction, and the double-dummy result table.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "bridge/Calls.h"
#include "bridge/Seats.h"
#include "bridge/TextRoutines.h"
#include "output/PBNWriter.h"
#include "readers/NoteKeys.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bridge {

namespace {

constexpr std::size_t kTokensPerLine = 4;
constexpr std::size_t kFullPlayItems = 53;  // the leader's seat and 52 cards
constexpr std::size_t kTableRows = 20;
// The trick counts a row can show, 0 to 13.
constexpr std::size_t kTrickCounts = 14;
constexpr int kUndescribedWidth = 4;
// A width as written can be anything ("Result\\220151006R" would pad every
// cell to 220 million blanks); the cells are a seat, a denomination and a
// count of tricks, so a wider column only wastes the file.
constexpr int kMaxColumnWidth = 16;

struct Column {
  int width = 0;
  bool alignRight = false;
};

// A width written in a column description, held to 0..kMaxColumnWidth; 0
// when it is not a number.
int WidthOf(std::string_view text) {
  int width = 0;
  if (!TryReadInt(text, width)) return 0;
  return std::clamp(width, 0, kMaxColumnWidth);
}

// "Result\2R": the number after the backslash is the width, a following R or
// L the alignment; no backslash (or one in first place) means four wide.
Column DescribeColumn(std::string_view text) {
  const std::size_t p = text.find('\\');
  if (p == std::string_view::npos || p == 0) return {kUndescribedWidth, false};
  std::size_t q = text.find('R', p);
  if (q == std::string_view::npos) q = text.find('L', p);
  if (q == std::string_view::npos) return {WidthOf(text.substr(p + 1)), false};
  return {WidthOf(text.substr(p + 1, q - p - 1)), text[q] == 'R'};
}

// The column descriptions are separated by ";" and, as in comma-text, by
// blanks outside quotes ("Declarer Suit Tricks" names three columns).
std::vector<Column> DescribeColumns(std::string_view header) {
  std::vector<Column> columns;
  std::size_t start = 0;
  while (start <= header.size()) {
    std::size_t end = header.find(';', start);
    const bool last = end == std::string_view::npos;
    if (last) end = header.size();
    const std::string_view piece = header.substr(start, end - start);
    const std::vector<std::string> parts = SplitCommaText(piece);
    // Two separators in a row, or one at the very end, give an empty column.
    if (parts.empty() && (!last || (piece.empty() && start > 0))) columns.push_back(DescribeColumn(""));
    for (const std::string& part : parts) columns.push_back(DescribeColumn(part));
    start = end + 1;
  }
  return columns;
}

// A column the header does not describe is as wide as its cells.
Column ColumnAt(const std::vector<Column>& columns, std::size_t i) {
  return i < columns.size() ? columns[i] : Column{};
}

void AppendCell(std::string& row, std::string_view text, Column column) {
  AppendPadded(row, text, column.width, column.alignRight);
}

// The count of tricks a cell holds when it is written as such ("0" to "13",
// no sign, no leading zero), -1 for any other cell.
int TrickCount(std::string_view cell) {
  if (cell.empty() || cell.size() > 2 || cell[0] < '0' || cell[0] > '9') return -1;
  if (cell.size() == 1) return cell[0] - '0';
  if (cell[0] != '1' || cell[1] < '0' || cell[1] > '3') return -1;
  return 10 + (cell[1] - '0');
}

// The call or card that opens a stored token; the rest of it is its note
// reference and annotations.
std::string_view CallOf(std::string_view token) { return LeftCodePoints(token, CallLength(token)); }

// Whether token is nothing but its call, as CallOf tells. A card or a bid
// ("SA", "4H": two ASCII bytes led by a suit or a level) is, whatever
// ASCII byte follows its lead; only other tokens need the length of their
// call worked out, a call for each of the hundreds a game holds.
inline bool IsBareCall(std::string_view token) {
  if (token.size() == 2 && static_cast<unsigned char>(token[1]) < 0x80) {
    const char lead = token[0];
    if ((lead >= '1' && lead <= '7') || lead == 'S' || lead == 'H' || lead == 'D' || lead == 'C') return true;
  }
  return CallOf(token).size() == token.size();
}

// A line of calls that stand one separator apart, each nothing but its
// call, written at out as their run with each separator turned into a
// blank and a blank after the last, as AppendToken would give them one by
// one; gives the end.
char* WriteRun(char* out, std::span<const std::string_view> line) {
  const char* const start = line.front().data();
  char* const lineOut = out;
  out = std::copy(start, line.back().data() + line.back().size(), out);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) lineOut[line[i].data() + line[i].size() - start] = ' ';
  *out++ = ' ';
  return out;
}

// A line of tokens, each followed by a blank, and its line break, appended
// as one run when the tokens stand in value one separator apart and each is
// nothing but its call (as nearly every call and card is): the separators
// become the blanks, and the line is what AppendToken would give token by
// token. False, with nothing appended, for any other line.
bool AppendPlainRun(std::string& text, std::string_view value, std::span<const std::string_view> line,
                    std::string_view lineBreak) {
  // Each token is placed in value before any distance is taken: a token
  // the comma-text reader unquoted lies in another buffer.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!ViewsInto(line[i], value) || CallOf(line[i]).size() != line[i].size()) return false;
    if (i > 0 && line[i].data() - (line[i - 1].data() + line[i - 1].size()) != 1) return false;
  }
  const auto run = static_cast<std::size_t>(line.back().data() + line.back().size() - line.front().data());
  const std::size_t at = text.size();
  text.resize(at + run + 1 + lineBreak.size());
  std::copy(lineBreak.begin(), lineBreak.end(), WriteRun(text.data() + at, line));
  return true;
}

// Writes token as AppendToken appends it, at out, and gives the end: the
// call, then its note reference and each NAG suffix, each after a blank.
// At most twice the token's bytes: each blank goes before a piece of it.
char* WriteToken(char* out, std::string_view token) {
  const std::string_view call = CallOf(token);
  out = std::copy(call.begin(), call.end(), out);
  // Nearly every call and card is nothing but its call.
  if (call.size() == token.size()) return out;
  std::string_view rest = token.substr(call.size());
  // A lone "=" without its partner is no note reference; it stays with the
  // piece it stands in.
  const std::size_t p = rest.find('=');
  const std::size_t q = p == std::string_view::npos ? p : rest.find('=', p + 1);
  std::string withoutNote;
  if (q != std::string_view::npos) {
    const std::string_view note = rest.substr(p, q - p + 1);
    *out++ = ' ';
    out = std::copy(note.begin(), note.end(), out);
    withoutNote.append(rest.substr(0, p)).append(rest.substr(q + 1));
    rest = withoutNote;
  }
  while (!rest.empty()) {
    const std::size_t next = rest.find('$', 1);
    const std::string_view piece = rest.substr(0, next == std::string_view::npos ? rest.size() : next);
    *out++ = ' ';
    out = std::copy(piece.begin(), piece.end(), out);
    rest.remove_prefix(piece.size());
  }
  return out;
}

// The lines of calls that stand in their value one comma apart, as a value
// split at its commas leaves them, and the star when due after the last:
// the section grows the text once. A line of calls that are nothing but
// their call (nearly every line) is its run of the value with the commas
// turned into blanks; any other line goes call by call.
void AppendSplitCalls(std::string& text, std::span<const std::string_view> calls, bool star,
                      std::string_view lineBreak) {
  constexpr std::string_view kStar = "* ";
  const std::size_t lines = (calls.size() + (star ? 1 : 0) + kTokensPerLine - 1) / kTokensPerLine;
  const auto span = static_cast<std::size_t>(calls.back().data() + calls.back().size() - calls.front().data());
  // Each call written with its blank takes at most twice its bytes and one.
  const std::size_t room = 2 * span + 1 + kStar.size() + lines * lineBreak.size();
  const std::size_t at = text.size();
  text.resize(at + room);
  char* const begin = text.data() + at;
  char* out = begin;
  for (std::size_t k = 0; k < calls.size(); k += kTokensPerLine) {
    const std::span<const std::string_view> line = calls.subspan(k, std::min(kTokensPerLine, calls.size() - k));
    const bool whole = std::all_of(line.begin(), line.end(), [](std::string_view c) { return IsBareCall(c); });
    if (whole) {
      out = WriteRun(out, line);
    } else {
      for (const std::string_view call : line) {
        out = WriteToken(out, call);
        *out++ = ' ';
      }
    }
    if (star && line.size() < kTokensPerLine) break;
    out = std::copy(lineBreak.begin(), lineBreak.end(), out);
  }
  if (star) out = std::copy(lineBreak.begin(), lineBreak.end(), std::copy(kStar.begin(), kStar.end(), out));
  text.resize(at + static_cast<std::size_t>(out - begin));
}

}  // namespace

void AppendToken(std::string& line, std::string_view token) {
  const std::size_t at = line.size();
  line.resize(at + 2 * token.size());
  line.resize(static_cast<std::size_t>(WriteToken(line.data() + at, token) - line.data()));
}

namespace {

// The items of a value that holds no quote and no blank are the texts
// between its commas as they stand, which is what the comma-text reader
// gives for them; nearly every play and auction is such a value, and
// splitting it at its commas costs a fraction of reading it item by item.
// False, with tokens empty, for a value that is not so.
bool SplitAtCommas(std::string_view value, std::vector<std::string_view>& tokens) {
  if (value.empty()) return true;
  const char* const end = value.data() + value.size();
  const char* start = value.data();
  const char* p = start;
#if defined(__SSE2__)
  // Sixteen bytes at a time as bit masks: a play's cards are two bytes each.
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i blank = _mm_set1_epi8(' ');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blanks = _mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes);  // unsigned <= ' '
    if (_mm_movemask_epi8(_mm_or_si128(blanks, _mm_cmpeq_epi8(bytes, quote))) != 0) break;
    for (auto commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))); commas != 0;
         commas &= commas - 1) {
      const char* const at = p + std::countr_zero(commas);
      tokens.emplace_back(start, static_cast<std::size_t>(at - start));
      start = at + 1;
    }
  }
#endif
  for (; p != end; ++p) {
    if (*p == ',') {
      tokens.emplace_back(start, static_cast<std::size_t>(p - start));
      start = p + 1;
    } else if (*p == '"' || IsCommaTextBlank(*p)) {
      tokens.clear();
      return false;
    }
  }
  tokens.emplace_back(start, static_cast<std::size_t>(end - start));
  return true;
}

}  // namespace

bool TPBNWriter::ReadTokens(std::string_view value) {
  tokens_.clear();
  heldTokens_.clear();
  if (SplitAtCommas(value, tokens_)) return true;
  CommaTextReader reader(value);
  std::string_view item;
  while (reader.Next(item)) {
    tokens_.push_back(ViewsInto(item, value) ? item : std::string_view(heldTokens_.emplace_back(item)));
  }
  return false;
}

void TPBNWriter::WriteTokenSection(std::string_view tag, std::string_view value) {
  // Read as views: splitting a play into strings cost more than writing it.
  const bool splitAtCommas = ReadTokens(value);
  if (tokens_.size() < 2) return;
  bool star = false;
  if (tokens_.back() != "*") {
    star = tag == "Play" ? tokens_.size() != kFullPlayItems : !AuctionEnded(tokens_, TAuctionEnd::AsStored);
  }
  AddTagLine(tag, tokens_[0]);
  if (splitAtCommas) {
    AppendSplitCalls(text_, std::span(tokens_).subspan(1), star, kLineBreak);
  } else {
    if (star) tokens_.emplace_back("*");
    WriteTokenLines(value);
  }
  if (tag == "Auction") WriteNotes();
}

void TPBNWriter::WriteTokenLines(std::string_view value) {
  for (std::size_t k = 1; k < tokens_.size(); k += kTokensPerLine) {
    const std::span<const std::string_view> line(tokens_.data() + k,
                                                 std::min(kTokensPerLine, tokens_.size() - k));
    if (AppendPlainRun(text_, value, line, kLineBreak)) continue;
    for (const std::string_view token : line) {
      AppendToken(text_, token);
      text_ += ' ';
    }
    text_.append(kLineBreak);
  }
}

void TPBNWriter::WriteNotes() {
  const TNoteLines notes = FirstNoteLines(game_.LinesForWriting().Lines());
  for (int n = 1; n <= kMaxNote; ++n) {
    const std::string* line = notes[static_cast<std::size_t>(n)];
    if (line == nullptr || NoteText(*line).empty()) continue;
    // "n:" and the text, built in the line itself.
    std::array<char, 16> number{};
    char* const end = std::to_chars(number.data(), number.data() + number.size() - 1, n).ptr;
    *end = ':';
    AddTagLine("Note", std::string_view(number.data(), static_cast<std::size_t>(end + 1 - number.data())),
               NoteText(*line));
  }
}

const TPBNWriter::TableLayout& TPBNWriter::LayoutFor(std::string_view header) {
  if (!table_.rowHeads.empty() && table_.header == header) return table_;
  const std::vector<Column> columns = DescribeColumns(header);
  table_.header.assign(header);
  table_.plainHeader = !header.empty() && std::none_of(header.begin(), header.end(), [](char c) {
    return c == '"' || IsCommaTextBlank(c);
  });
  table_.rowHeads.assign(kTableRows, {});
  for (std::size_t row = 0; row < kTableRows; ++row) {
    std::string& head = table_.rowHeads[row];
    AppendCell(head, SeatLetters[row / DenominationLetters.size()], ColumnAt(columns, 0));
    AppendCell(head, DenominationLetters[row % DenominationLetters.size()], ColumnAt(columns, 1));
  }
  const Column tricks = ColumnAt(columns, 2);
  table_.tricksWidth = tricks.width;
  table_.tricksRight = tricks.alignRight;
  table_.rows.assign(kTableRows * kTrickCounts, {});
  return table_;
}

void TPBNWriter::AppendTableRow(std::string& text, std::size_t row, std::string_view cell) const {
  text.append(table_.rowHeads[row]);
  AppendPadded(text, cell, table_.tricksWidth, table_.tricksRight);
  text.append(kLineBreak);
}

const std::string& TPBNWriter::KeptRow(std::size_t row, int tricks, std::string_view cell) {
  std::string& kept = table_.rows[row * kTrickCounts + static_cast<std::size_t>(tricks)];
  if (kept.empty()) AppendTableRow(kept, row, cell);
  return kept;
}

bool TPBNWriter::WriteKeptRows(std::string_view tag, std::string_view value) {
  const std::string_view header = table_.header;
  if (!table_.plainHeader || value.size() <= header.size() || value[header.size()] != ',' ||
      !value.starts_with(header)) {
    return false;
  }
  // The cells up to the twentieth, split at their commas as the comma-text
  // reader splits them when they hold nothing but digits; an empty one is a
  // row the file did not give.
  std::array<const std::string*, kTableRows> rows{};
  std::size_t bytes = 0;
  const char* p = value.data() + header.size() + 1;
  const char* const end = value.data() + value.size();
  for (std::size_t row = 0; row < kTableRows; ++row) {
    const char* const start = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    if (p != end && *p != ',') return false;
    const std::string_view cell(start, static_cast<std::size_t>(p - start));
    if (!cell.empty()) {
      const int tricks = TrickCount(cell);
      if (tricks < 0) return false;
      rows[row] = &KeptRow(row, tricks, cell);
      bytes += rows[row]->size();
    }
    if (p == end) break;
    ++p;
  }
  AddTagLine(tag, header);
  const std::size_t at = text_.size();
  text_.resize(at + bytes);
  char* out = text_.data() + at;
  for (const std::string* row : rows) {
    if (row != nullptr) out = std::copy(row->begin(), row->end(), out);
  }
  return true;
}

void TPBNWriter::WriteResultTable(std::string_view tag, std::string_view value) {
  if (WriteKeptRows(tag, value)) return;
  // The items are read as views, one at a time: tables come one a game.
  CommaTextReader items(value);
  std::string_view item;
  if (!items.Next(item)) return;
  LayoutFor(item);
  if (!items.Next(item)) return;
  AddTagLine(tag, table_.header);
  // The table has one row per seat and denomination; what lies beyond the
  // twentieth value has no row to go to and is not written, and an empty
  // value is a row the file it came from did not give.
  std::size_t row = 0;
  do {
    if (item.empty()) continue;
    const int tricks = TrickCount(item);
    if (tricks < 0) {
      AppendTableRow(text_, row, item);
      continue;
    }
    // Each table of a file shows the same few rows again: a row of a trick
    // count is made once and then copied whole.
    text_.append(KeptRow(row, tricks, item));
  } while (++row < kTableRows && items.Next(item));
}

}  // namespace bridge
