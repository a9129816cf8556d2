// Judging and presenting the outcome of the current game: contract, result,
// North-South score, IMP and matchpoint figures, and a few header checks.
#include <string>
#include <string_view>

#include "bridge/ContractScore.h"
#include "bridge/Calls.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "bridge/TextRoutines.h"
#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

constexpr const char* kScoringModeError = " :Scoring Mode is invalid";
constexpr const char* kBoardText = " Board ";
// A count of tricks that cannot be read.
constexpr int kNoTricks = -999;

bool NorthSouthSeat(handtype seat) { return seat == handtype::North || seat == handtype::South; }

// Characters from (0-based) position `from`, at most n of them.
std::string_view Mid(std::string_view s, std::size_t from, std::size_t n) {
  return LeftCodePoints(s.substr(LeftCodePoints(s, from).size()), n);
}

// A score or figure text: "NS" or "EW" anywhere (case as written) names the
// side, and the figure starts one character after the prefix; a bare figure
// belongs to the declarer's side.
struct SideFigure {
  bool northSouth;
  std::string_view figure;
};

SideFigure SplitSideFigure(std::string_view text, handtype declarer) {
  if (const std::size_t ns = text.find("NS"); ns != std::string_view::npos) {
    return {true, ns + 3 <= text.size() ? text.substr(ns + 3) : std::string_view()};
  }
  if (const std::size_t ew = text.find("EW"); ew != std::string_view::npos) {
    return {false, ew + 3 <= text.size() ? text.substr(ew + 3) : std::string_view()};
  }
  return {NorthSouthSeat(declarer), text};
}

// "NS 9" or "EW 4": the tricks of the named side, turned into declarer's.
int SideRelativeTricks(std::string_view v, handtype declarer) {
  std::string_view digits = Mid(v, 3, 2);
  if (digits.size() == 2 && digits[1] == ' ') digits = digits.substr(0, 1);
  const int tricks = StrToIntDef(digits, kNoTricks);
  const bool namesNorthSouth = v.starts_with("NS ");
  // A text that is no number stays unreadable rather than becoming 13 + 999.
  if (tricks != kNoTricks && namesNorthSouth != NorthSouthSeat(declarer)) return 13 - tricks;
  return tricks;
}

}  // namespace

bool TBridgeINI::ParseContract() {
  trBid = BidFromStr(trContract);
  // An "X" anywhere doubles, two in a row redouble, letter case aside; read
  // in place, as every table of a file is scored.
  trDoubled = 0;
  for (std::size_t i = 0; i < trContract.size() && trDoubled < 2; ++i) {
    if (UpChar(trContract[i]) != 'X') continue;
    trDoubled = i + 1 < trContract.size() && UpChar(trContract[i + 1]) == 'X' ? 2 : 1;
  }
  return trBid != TBid::biderror;
}

bool TBridgeINI::ParseResult() { return ReadTricks(DealList.Values("Result")); }

bool TBridgeINI::ReadTricks(std::string v) {
  // Some programs mark the tricks of a claimed or adjusted result with "^".
  if (CountCodePoints(v) > 1 && v[0] == '^') v = std::string(Mid(v, 1, 20));
  int n = StrToIntDef(v, kNoTricks);
  bool good = v.empty() || (n >= 0 && n <= 13);
  if (!good) {
    if (CountCodePoints(v) > 3 && (v.starts_with("NS ") || v.starts_with("EW "))) {
      n = SideRelativeTricks(v, Declarer);
      good = n >= 1 && n <= 13;
    }
  }
  DeclarerTricks = n < 0 ? 0 : n;
  return good;
}

int TBridgeINI::GetResult() const {
  if (trResult.empty()) return 0;
  std::string_view v = trResult;
  if (v[0] == '^') v = Mid(v, 1, 5);
  return StrToIntDef(v, 0);
}

int TBridgeINI::ResultMade() const {
  const int level = BidLevel(trBid);
  if (level == 0) return 0;
  if (DeclarerTricks < level + 6) return DeclarerTricks - (level + 6);
  return DeclarerTricks - 6;
}

// A board whose contract cannot be read, or whose result is missing or no
// whole number, keeps the score its file gave: scoring it from level 0 or no
// tricks would overwrite a real score with a made-up one.
int TBridgeINI::ScoreBoard() {
  if (trScore.empty() && trContract == "?") return 0;
  int tricks = 0;
  const bool resultIsNumber = TryReadInt(trResult, tricks);
  if (trBid != TBid::Pass && !(IsContractBid(trBid) && resultIsNumber)) {
    return trScore.empty() ? kNoScore : ParseScore();
  }
  if (!resultIsNumber) tricks = 0;
  const int score =
      ContractScore(trBid, trDoubled, Declarer, tricks, IsVulnerable(trVul, Declarer));
  trScore.assign("NS ").append(IntToStr(score));
  WriteParsedTag(GameTag::Score, trScore);
  // ParseScore of the text just made: every table of a file is scored.
  return score;
}

int TBridgeINI::ParseScore() const {
  const SideFigure side = SplitSideFigure(trScore, Declarer);
  const int value = StrToIntDef(LeftCodePoints(side.figure, 12), 0);
  return side.northSouth ? value : -value;
}

double TBridgeINI::GetReal(const std::string& value) const {
  if (value.empty()) return 0;
  const SideFigure side = SplitSideFigure(value, Declarer);
  // Either decimal mark, whatever this machine's separator is.
  const double figure = FloatFromStr(LeftCodePoints(side.figure, 13), 0);
  if (side.northSouth) return figure;
  // A matchpoint percentage of East-West seen from North-South.
  return trScoring == "MP" ? 100 - figure : -figure;
}

std::string TBridgeINI::ResultSTR() const {
  // The contract as ParseContract reads it, without setting the fields.
  const TBid bid = BidFromStr(trContract);
  if (trScore == "0" || bid == TBid::biderror) return "-";
  if (trContract.empty() || trContract[0] == 'P') return "Pass";
  const long long diff = static_cast<long long>(StrToIntDef(trResult, 0)) - 6 - BidLevel(bid);
  return ContractDisplayText(MarkDenomination(trContract), SeatInitial(Declarer), diff, " =");
}

std::string TBridgeINI::DisplayContract(const std::string& aContract,
                                        const std::string& aDec) const {
  if (aContract.empty()) return "--";
  if (aContract[0] == 'P') return ForeignPass;
  if (aContract[0] == '?') return "?";
  return MarkDenomination(aContract) + " " + aDec;
}

bool TBridgeINI::Defender() const { return OnOtherSide(PlayState.UserSeat, Declarer) != 0; }

void TBridgeINI::BadData(const std::string& data, const std::string& msg) {
  ErrorList.Add(msg + " : " + data);
}

void TBridgeINI::CheckScoringMode() {
  if (!PlayState.MatchInProgress) return;
  switch (TextIndex(trScoring, {"IMP", "MP", "RUBBER", "MATCH", ""})) {
    case 0: PlayState.ScoringMode = 0; return;
    case 1: PlayState.ScoringMode = 1; return;
    case 2: PlayState.ScoringMode = 2; return;
    default:
      PlayState.ScoringMode = 0;
      BadData(trScoring, ShortFileName + kBoardText + trBoard + kScoringModeError);
  }
}

bool TBridgeINI::CheckDate(const std::string& Date) const {
  std::string_view d = Date;
  const std::size_t blank = d.find(' ');
  // A weekday before the date ("Sun 2012.02.26").
  if (CountCodePoints(d) != 10 && blank != std::string_view::npos) {
    d = LeftCodePoints(d.substr(blank + 1), 20);
  }
  if (CountCodePoints(d) != 10) return false;
  int year, month, day;
  if (Mid(d, 4, 1) == "." && Mid(d, 7, 1) == ".") {
    year = StrToIntDef(Mid(d, 0, 4), -1);
    month = StrToIntDef(Mid(d, 5, 2), -1);
    day = StrToIntDef(Mid(d, 8, 2), -1);
  } else {
    month = StrToIntDef(Mid(d, 0, 2), -1);
    day = StrToIntDef(Mid(d, 3, 2), -1);
    year = StrToIntDef(Mid(d, 6, 4), -1);
  }
  return year >= 1901 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace bridge
