// Hand status, navigation over the deals, section writers, stored filters and
// the writer of a new deal: the part of TBridgeINI that interactive programs
// use and the batch conversion does not.
#include <string>
#include <utility>

#include "bridge/Cards.h"
#include "bridge/FileDate.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "bridge/TextRoutines.h"
#include "game/Game.h"
#include "inifile/TypedValues.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

constexpr const char* kScoreKey = "Score";
constexpr const char* kFilterKey = "KVL_Filters";
constexpr const char* kFilterLinesKey = "_KVL_Filters";
constexpr const char* kFilterVersion = "7.78";

// Makes entry HandNo + step of the process order current. At either end
// there is no such entry, and the current deal stays.
void StepDeal(TBridgeINI& ini, int step) {
  const long long target = static_cast<long long>(ini.HandNo) + step;
  if (target < 0 || target >= ini.trProcessOrder.Count()) return;
  const std::string section = ini.trProcessOrder[static_cast<int>(target)];
  ini.ReadGame(section, false);
}

}  // namespace

// ---- Hand status --------------------------------------------------------------

ThdStatus TBridgeINI::HandStatus(int aHandNo, const std::string& /*aPlayer*/) {
  if (aHandNo <= 0) return ThdStatus::hsNone;
  const std::string score = ReadString(IntToStr(aHandNo), kScoreKey, "");
  if (score.empty()) return ThdStatus::hsNone;
  return score == IntToStr(kNoScore) ? ThdStatus::hsSeen : ThdStatus::hsPlayed;
}

int TBridgeINI::FirstHandWithStatus(const std::string& aPlayer, TStatusSET StatusSET) {
  int handNo = 0;
  for (const auto& entry : FSectionList) {
    if (entry.text.find('.') != std::string::npos) continue;
    handNo = HandNoFromStr(entry.text);
    if (StatusSET.Contains(HandStatus(handNo, aPlayer))) return handNo;
  }
  return handNo;
}

int TBridgeINI::FirstHandNotSeen(const std::string& aplayer) {
  return FirstHandWithStatus(aplayer, {ThdStatus::hsNone});
}

int TBridgeINI::FirstHandPlayed(const std::string& aplayer) {
  return FirstHandWithStatus(aplayer, {ThdStatus::hsPlayed});
}

int TBridgeINI::FirstHandNotPlayed(const std::string& aplayer) {
  return FirstHandWithStatus(aplayer, {ThdStatus::hsNone, ThdStatus::hsSeen});
}

int TBridgeINI::LastHandPlayed(const std::string& aplayer) {
  int n = trProcessOrder.Count() - 1;
  while (n > 0 && HandStatus(n, aplayer) != ThdStatus::hsPlayed) --n;
  return n;
}

int TBridgeINI::LastHandSeen(const std::string& aplayer) {
  int n = trProcessOrder.Count() - 1;
  while (n > 0 && HandStatus(n, aplayer) == ThdStatus::hsNone) --n;
  return n + 1;
}

// ---- Navigation ---------------------------------------------------------------

void TBridgeINI::GetPriorDeal() { StepDeal(*this, -1); }

void TBridgeINI::GetNextDeal() { StepDeal(*this, 1); }

// ---- Section writers ------------------------------------------------------------

// A line without a key is skipped: the store's WriteString erases the whole
// section for an empty key, which would drop the lines written before it.
void TBridgeINI::WriteSection(const std::string& aSection, const TStringList& aList) {
  // aList may be the section's own line list, and aSection its name in the
  // section list: the erase frees both.
  const TStringList lines = aList;
  Section = aSection;
  EraseSection(Section);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string key = lines.Names(i);
    if (!key.empty()) WriteString(Section, key, lines.ValueFromIndex(i));
  }
}

// Empty lines are skipped for the same reason as keyless lines above.
void TBridgeINI::WriteLines(const std::string& aSection, const TStringList& aList) {
  const TStringList lines = aList;  // may be the section's own line list
  Section = aSection;
  for (const auto& entry : lines) {
    if (!entry.text.empty()) WriteString(Section, entry.text, "");
  }
}

// ---- Filters ------------------------------------------------------------------

// Throws EListError when the store holds no section.
void TBridgeINI::StoreFilters() {
  Section = FSectionList.Strings(0);
  if (FilterList.Empty()) {
    DeleteKey(Section, kFilterKey);
    DeleteKey(Section, kFilterLinesKey);
    return;
  }
  WriteINI(kFilterKey, kFilterVersion);
  WriteString(Section, kFilterLinesKey, FilterList.CommaText());
}

// Lists the host left out, and items without flags, have nothing to save.
void TBridgeINI::SaveFilters(const TStringList* /*TabBox*/) {
  FilterList.Clear();
  if (Filters[1] == nullptr) return;
  for (std::size_t n = 0; n < Filters.size(); ++n) {
    if (Filters[n] == nullptr) continue;
    const TStringList& list = *Filters[n];
    for (int i = 0; i < list.Count(); ++i) {
      const auto* item = dynamic_cast<const TFilterItem*>(list.Objects(i));
      if (item == nullptr || !(item->Include || item->Exclude)) continue;
      FilterList.Add(IntToStr(static_cast<long long>(n)) + ":" + list.Strings(i) + "=" +
                     ExcludeMarks[item->Include ? 1 : 0]);
    }
  }
}

// ---- Deal writer -----------------------------------------------------------------

void TBridgeINI::SetupDealStr() {
  constexpr int kSpades = 3;
  const int dealer = Ord(Dealer) % 4;
  std::string text = SeatLetters[static_cast<std::size_t>(dealer)] + ":";
  for (int k = 0; k < 4; ++k) {
    const int seat = (dealer + k) % 4;
    for (int suit = kSpades; suit >= 0; --suit) {
      text += RanksToStr(trHandBit[static_cast<std::size_t>(seat * 4 + suit)]);
      text += suit > 0 ? '.' : ' ';
    }
  }
  text.pop_back();
  trDeal = text;
}

void TBridgeINI::WriteINIDeal(std::string_view dateFormat) {
  HandNo = FSectionList.Count();
  // A file whose section numbers have gaps (a game the reader began but never
  // wrote) may already hold this number; writing into it would mix two deals.
  while (SectionExists(ZeroPad(HandNo, 6))) ++HandNo;
  Section = ZeroPad(HandNo, 6);

  // The format comes with the call: the process-wide settings are read by
  // every file converted at the same time and stay as they are.
  trDate = FormatDateTime(dateFormat, CurrentDateTime());

  trCompetition = PlayState.MatchInProgress ? "Match" : "";
  if (trBoard.empty()) trBoard = IntToStr(static_cast<long long>(HandNo) + 1);
  trScoring = PlayState.ScoringMode < ScoringNames.size()
                  ? std::string(ScoringNames[PlayState.ScoringMode])
                  : "";
  SetupDealStr();
  CheckScoringMode();

  const std::pair<const char*, std::string> tags[] = {
      {"Event", trEvent},
      {"Site", trSite},
      {"Date", trDate},
      {"Board", trBoard},
      {"West", trPlayer[Ord(handtype::West)]},
      {"North", trPlayer[Ord(handtype::North)]},
      {"East", trPlayer[Ord(handtype::East)]},
      {"South", trPlayer[Ord(handtype::South)]},
      {"Dealer", SeatLetter(Dealer)},
      {"Vulnerable", VulNames[static_cast<std::size_t>(Ord(trVul))]},
      {"Deal", trDeal},
      {"Scoring", trScoring},
      {"Declarer", SeatLetter(Declarer)},
      {"Contract", trContract}};
  for (const auto& [name, value] : tags) WriteINI(name, value);

  const std::pair<const char*, std::string> optionalTags[] = {{"Competition", trCompetition},
                                                              {"Generator", trGenerator},
                                                              {"HomeTeam", trHomeTeam},
                                                              {"Round", trRound},
                                                              {"VisitTeam", trVisitTeam}};
  for (const auto& [name, value] : optionalTags) WriteINI_if(name, value);
}

}  // namespace bridge
