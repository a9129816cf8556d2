// The PBN reader's Play section, its two result tables and its Note tags.
#include <array>

#include "bridge/Calls.h"
#include "bridge/Seats.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "platform/Trim.h"
#include "readers/NoteKeys.h"
#include "readers/PBNReaderState.h"

namespace bridge {

namespace {

constexpr std::size_t kFullPlay = 53;  // the leader's seat and 52 cards
constexpr const char* kEmptyNote = "--";

// The seat of a row labelled "N", "w"; -1 otherwise.
int RowSeat(std::string_view label) {
  for (std::size_t i = 0; i < SeatLetters.size(); ++i)
    if (SameText(label, SeatLetters[i])) return static_cast<int>(i);
  return -1;
}

// The denomination of a row labelled "NT", "N", "c"; -1 otherwise.
int RowDenomination(std::string_view label) {
  for (std::size_t i = 0; i < SuitTexts.size(); ++i)
    if (SameText(label, SuitTexts[i])) return static_cast<int>(i);
  if (SameText(label, "N")) return static_cast<int>(SuitTexts.size()) - 1;
  return -1;
}

}  // namespace

// A note reference or annotation written as an item of its own ("SK =1= H3")
// belongs to the card before it, also across a line break; as an item it
// would take a card's place and put every later card one seat off. Cards are
// stored in capitals.
void TPBNReader::ReadPlayLine(std::string_view text) {
  constexpr auto kCapitals = CommaTextItems::Letters::Capitals;
  CommaTextReader cards(text);
  std::string_view card;
  while (cards.Next(card)) {
    if (IsAnnotationToken(card) && SectionItems.Count() > 1)
      SectionItems.AppendToLast(card, kCapitals);
    else
      SectionItems.Add(card, kCapitals);
  }
  if (PlayComplete()) FinishPlay();
}

bool TPBNReader::PlayComplete() const {
  if (SectionItems.Count() == kFullPlay) return true;
  return SectionItems.Count() > 0 && SectionItems.Last().starts_with('*');
}

// A play cut short is marked with a final "*"; the number of cards it holds
// sizes an OptimumPlayTable that follows.
void TPBNReader::FinishPlay() {
  if (!PlayComplete()) SectionItems.Add("*");
  const std::size_t items = SectionItems.Count();
  CardsPlayed = items == kFullPlay ? 52 : static_cast<int>(items) - 2;
  WriteSectionAndClose();
}

// Only the trick column is kept, with the place that the row's declarer and
// denomination give it.
void TPBNReader::ReadOptimumResultLine() {
  CommaTextReader row(Rest());
  SkipLine();
  std::string_view cell;
  const int seat = row.Next(cell) ? RowSeat(cell) : -1;
  const int denomination = row.Next(cell) ? RowDenomination(cell) : -1;
  const bool labelled = seat >= 0 && denomination >= 0;
  RowPlaces.push_back(labelled ? seat * static_cast<int>(SuitTexts.size()) + denomination : -1);
  SectionItems.Add(row.Next(cell) ? cell : std::string_view("0"));
  if (static_cast<int>(SectionItems.Count()) == ExpectedRows) FinishResultTable();
}

// The stored table has one value per seat (North, East, South, West) and
// denomination (clubs to no trump). Programs list the rows in other orders
// (no trump first, West first) or only some of them; rows that all carry
// distinct labels are placed by them, leaving empty the places of rows the
// file does not give. Without usable labels the rows keep their order.
void TPBNReader::FinishResultTable() {
  // The row of each place, -1 for a place no row takes.
  std::array<int, SeatLetters.size() * SuitTexts.size()> rowOfPlace;
  rowOfPlace.fill(-1);
  bool byLabels = RowPlaces.size() == SectionItems.Count() - 1;
  for (std::size_t row = 0; byLabels && row < RowPlaces.size(); ++row) {
    const int place = RowPlaces[row];
    byLabels = place >= 0 && rowOfPlace[static_cast<std::size_t>(place)] < 0;
    if (byLabels) rowOfPlace[static_cast<std::size_t>(place)] = static_cast<int>(row);
  }
  if (byLabels) {
    PlacedItems.Clear();
    PlacedItems.Add(SectionItems[0]);
    for (const int row : rowOfPlace)
      PlacedItems.Add(row < 0 ? std::string_view() : SectionItems[static_cast<std::size_t>(row) + 1]);
    std::swap(SectionItems, PlacedItems);
  }
  RowPlaces.clear();
  WriteSectionAndClose();
}

void TPBNReader::ReadOptimumPlayLine() {
  SectionItems.Add(Rest());
  SkipLine();
  if (static_cast<int>(SectionItems.Count()) == ExpectedRows + 1) WriteSectionAndClose();
}

void TPBNReader::WriteSectionAndClose() {
  WriteINI(CurrentKey, SectionItems.Text());
  State = TPBNReadState::rsNone;
  SectionItems.Clear();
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
  CurrentKey = NoteKey(StrToIntDef(std::string_view(TagValue).substr(0, colon), 0));
  const std::string_view text = TrimControls(std::string_view(TagValue).substr(colon + 1));
  if (text.empty()) {
    TagValue = kEmptyNote;
    return;
  }
  // Cut out in place: a string of its own cost an allocation a note.
  const auto from = static_cast<std::size_t>(text.data() - TagValue.data());
  TagValue.resize(from + text.size());
  TagValue.erase(0, from);
}

}  // namespace bridge
