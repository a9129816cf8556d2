// The PBN reader's Play section, its two result tables and its Note tags.
#include "inifile/BiggerINI.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "readers/PBNReader.h"

namespace bridge {

namespace {

constexpr int kFullPlay = 53;  // the leader's seat and 52 cards
constexpr const char* kEmptyNote = "--";

std::string_view TrimBlanksAndControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void TPBNReader::ReadPlayLine() {
  Tokens = SplitCommaText(UpperCase(Rest()));
  SkipLine();
  for (const std::string& t : Tokens) Calls.Add(t);
  if (PlayComplete()) FinishPlay();
}

bool TPBNReader::PlayComplete() const {
  if (Calls.Count() == kFullPlay) return true;
  if (Calls.Empty()) return false;
  const std::string& last = Calls[Calls.Count() - 1];
  return !last.empty() && last[0] == '*';
}

// A play cut short is marked with a final "*"; the number of cards it holds
// sizes an OptimumPlayTable that follows.
void TPBNReader::FinishPlay() {
  if (!PlayComplete()) Calls.Add("*");
  CardsPlayed = Calls.Count() == kFullPlay ? 52 : Calls.Count() - 2;
  WriteSectionAndClose();
}

// Only the trick column is kept: the declarer and denomination columns are
// always in the same order.
void TPBNReader::ReadOptimumResultLine() {
  Tokens = SplitCommaText(Rest());
  SkipLine();
  Calls.Add(Tokens.size() >= 3 ? Tokens[2] : std::string("0"));
  if (Calls.Count() == ExpectedRows) WriteSectionAndClose();
}

void TPBNReader::ReadOptimumPlayLine() {
  Calls.Add(std::string(Rest()));
  SkipLine();
  if (Calls.Count() == ExpectedRows + 1) WriteSectionAndClose();
}

void TPBNReader::WriteSectionAndClose() {
  WriteINI(CurrentKey, Calls.CommaText());
  State = TPBNReadState::rsNone;
  Calls.Clear();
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
