#include "readers/NoteKeys.h"

#include "platform/CaseFold.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

constexpr std::string_view kNote = "Note";
constexpr std::size_t kNoteTextAt = kNote.size() + 3;  // after "NoteNN="


// The number of a "NoteNN=" line, else 0.
int NoteNumber(std::string_view line) {
  const std::size_t eq = kNoteTextAt - 1;
  if (line.size() <= eq || line[eq] != '=' || !StartsWithText(line, kNote)) return 0;
  const char tens = line[kNote.size()];
  const char units = line[kNote.size() + 1];
  if (!IsDigit(tens) || !IsDigit(units)) return 0;
  return (tens - '0') * 10 + (units - '0');
}

void NoteFirstLine(TNoteLines& found, const std::string& line) {
  const int n = NoteNumber(line);
  if (n < 1 || n > kMaxNote || found[static_cast<std::size_t>(n)] != nullptr) return;
  found[static_cast<std::size_t>(n)] = &line;
}

}  // namespace

// A key of two digits, as nearly every note has, is made in place: the
// general form took two strings and a join for each note read.
std::string NoteKey(int n) {
  if (n < 0 || n > 99) return std::string(kNote) + ZeroPad(n, 2);
  std::string key(kNote);
  key += static_cast<char>('0' + n / 10);
  key += static_cast<char>('0' + n % 10);
  return key;
}

// One pass over the lines: a name lookup per possible number would cost a
// pass each, for every game read and every game written.
TNoteLines FirstNoteLines(const TStringList& lines) {
  TNoteLines found{};
  for (const auto& entry : lines) NoteFirstLine(found, entry.text);
  return found;
}

TNoteLines FirstNoteLines(std::span<const std::string* const> lines) {
  TNoteLines found{};
  for (const std::string* line : lines) NoteFirstLine(found, *line);
  return found;
}

std::string_view NoteText(const std::string& line) {
  return std::string_view(line).substr(kNoteTextAt);
}

}  // namespace bridge
