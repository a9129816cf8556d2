// The PBN reader's Play section, its two result tables and its Note tags.
#include <iterator>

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

}  // namespace

void TPBNReader::ReadPlayLine() {
  Tokens = SplitCommaText(UpperCase(Rest()));
  SkipLine();
  Calls.insert(Calls.end(), std::make_move_iterator(Tokens.begin()), std::make_move_iterator(Tokens.end()));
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

// Only the trick column is kept: the declarer and denomination columns are
// always in the same order.
void TPBNReader::ReadOptimumResultLine() {
  Tokens = SplitCommaText(Rest());
  SkipLine();
  Calls.push_back(Tokens.size() >= 3 ? std::move(Tokens[2]) : std::string("0"));
  if (static_cast<int>(Calls.size()) == ExpectedRows) WriteSectionAndClose();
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
  CurrentKey = NoteKey(StrToIntDef(std::string_view(TagValue).substr(0, colon), 0));
  const std::string_view text = TrimControls(std::string_view(TagValue).substr(colon + 1));
  TagValue = text.empty() ? std::string(kEmptyNote) : std::string(text);
}

}  // namespace bridge
