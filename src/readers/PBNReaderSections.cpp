// The PBN reader's Play section, its two result tables and its Note tags.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "inifile/GameStore.h"
#include "inifile/TypedValues.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "readers/PBNReaderState.h"

namespace bridge {

namespace {

constexpr std::size_t kFullPlay = 53;  // the leader's seat and 52 cards
constexpr const char* kEmptyNote = "--";

std::string_view TrimBlanksAndControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The row's place in the stored table, seat * 5 + denomination (seats N, E,
// S, W; denominations C, D, H, S, NT), from its two labels; -1 when they name
// none.
int TableSlot(const std::vector<std::string>& row) {
  if (row.size() < 3) return -1;
  const std::size_t seat = std::string_view("NESW").find(UpperCase(row[0]));
  const std::string denomination = UpperCase(row[1]);
  constexpr std::array<std::string_view, 5> kDenominations{"C", "D", "H", "S", "NT"};
  const auto d = std::find(kDenominations.begin(), kDenominations.end(), denomination);
  if (row[0].size() != 1 || seat == std::string_view::npos || d == kDenominations.end()) return -1;
  return static_cast<int>(seat) * 5 + static_cast<int>(d - kDenominations.begin());
}

}  // namespace

void TPBNReader::ReadPlayLine() {
  Tokens = SplitCommaText(UpperCase(Rest()));
  SkipLine();
  Calls.insert(Calls.end(), std::make_move_iterator(Tokens.begin()),
               std::make_move_iterator(Tokens.end()));
  if (PlayComplete()) FinishPlay();
}

bool TPBNReader::PlayComplete() const {
  if (Calls.size() == kFullPlay) return true;
  return !Calls.empty() && !Calls.back().empty() && Calls.back()[0] == '*';
}

// A play cut short is marked with a final "*"; the number of cards it holds
// sizes an OptimumPlayTable that follows.
void TPBNReader::FinishPlay() {
  if (!PlayComplete()) Calls.emplace_back("*");
  CardsPlayed = Calls.size() == kFullPlay ? 52 : static_cast<int>(Calls.size()) - 2;
  WriteSectionAndClose();
}

// Only the trick column is kept; the rows are stored North, East, South,
// West, each clubs to no trump, the order the par and the writer read.
void TPBNReader::ReadOptimumResultLine() {
  Tokens = SplitCommaText(Rest());
  SkipLine();
  TableSlots.push_back(TableSlot(Tokens));
  Calls.push_back(Tokens.size() >= 3 ? std::move(Tokens[2]) : std::string("0"));
  if (static_cast<int>(Calls.size()) == ExpectedRows) {
    PlaceTableRowsByLabels();
    WriteSectionAndClose();
  }
}

// Hand records list the rows in orders of their own (no trump first; North,
// South, East, West); kept in file order, each count would be written under
// another row's label and the par taken from the wrong contracts. The rows
// move only when their labels name every seat and denomination once.
void TPBNReader::PlaceTableRowsByLabels() {
  constexpr std::size_t kRows = 20;
  if (TableSlots.size() != kRows || Calls.size() != kRows + 1) return;
  std::array<bool, kRows> named{};
  for (const int slot : TableSlots) {
    if (slot < 0 || named[static_cast<std::size_t>(slot)]) return;
    named[static_cast<std::size_t>(slot)] = true;
  }
  std::array<std::string, kRows> placed;
  for (std::size_t row = 0; row < kRows; ++row) {
    placed[static_cast<std::size_t>(TableSlots[row])] = std::move(Calls[row + 1]);
  }
  std::move(placed.begin(), placed.end(), Calls.begin() + 1);
}

void TPBNReader::ReadOptimumPlayLine() {
  Calls.emplace_back(Rest());
  SkipLine();
  if (static_cast<int>(Calls.size()) == ExpectedRows + 1) WriteSectionAndClose();
}

void TPBNReader::WriteSectionAndClose() {
  WriteINI(CurrentKey, JoinCommaText(Calls));
  State = TPBNReadState::rsNone;
  Calls.clear();
}

// "1:(alert) Strong club" is note 1 with the text "Strong club"; the
// parenthesised alert mark is dropped.
void TPBNReader::ParseNoteTag() {
  const std::size_t alert = TagValue.find(":(");
  if (alert != std::string::npos) {
    const std::size_t close = TagValue.find(')', alert + 2);
    if (close != std::string::npos) TagValue.erase(alert + 1, close - alert);
  }
  const std::size_t colon = TagValue.find(':');
  if (colon == std::string::npos || colon == 0) return;
  CurrentKey = "Note" + ZeroPad(StrToIntDef(std::string_view(TagValue).substr(0, colon), 0), 2);
  const std::string_view text = TrimBlanksAndControls(std::string_view(TagValue).substr(colon + 1));
  TagValue = text.empty() ? std::string(kEmptyNote) : std::string(text);
}

}  // namespace bridge
