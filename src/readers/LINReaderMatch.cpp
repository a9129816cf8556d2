// The vugraph records of a LIN file: match heading, match name, players,
// results of all boards and match scores, and what a board takes from them.
#include <array>

#include "bridge/Calls.h"
#include "bridge/Cards.h"
#include "bridge/Seats.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"
#include "readers/LINReaderState.h"

namespace bridge {

namespace {

constexpr ProblemKind kTooManyNames{"More than eight player names, the rest dropped: ",
                                    "lists of more than eight player names"};
constexpr ProblemKind kBadResult{"Result that cannot be read, board counted as passed out: ",
                                 "results that cannot be read"};

constexpr std::size_t kHeadingItems = 9;
constexpr std::size_t kNamesPerRoom = 4;
// The order of names in "pn" and "pw": South, West, North, East.
constexpr std::array<std::size_t, kNamesPerRoom> kNameSeats{2, 3, 0, 1};

// A value split at every comma, without quoting or trimming; a trailing
// comma gives no item. Some files put "h " before the list.
std::vector<std::string> CommaList(std::string_view v) {
  if (v.size() > 2 && v.starts_with("h ")) v.remove_prefix(2);
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < v.size()) {
    const std::size_t comma = v.find(',', start);
    if (comma == std::string_view::npos) {
      items.emplace_back(v.substr(start));
      break;
    }
    items.emplace_back(v.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

std::string ScoringFromItem(const std::string& item) {
  switch (item.empty() ? ' ' : UpChar(item[0])) {
    case 'I':
      return "IMP";
    case 'M':
      return "MP";
    case 'B':
      return "BAM";
    default:
      return item;
  }
}

}  // namespace

void TLINReader::ReadMatchHeading(const std::string& v) {
  std::vector<std::string> items = CommaList(v);
  while (items.size() < kHeadingItems) items.emplace_back(".");
  Match.EventName = items[0];
  Match.RoundName = items[1];
  Match.ScoringName = ScoringFromItem(items[2]);
  Match.HomeTeamName = items[5];
  Match.HomeCarry = StrToIntDef(items[6], 0);
  Match.VisitTeamName = items[7];
  Match.VisitCarry = StrToIntDef(items[8], 0);
  for (std::size_t k = kHeadingItems; k < items.size(); ++k) {
    Report(kUnknownVGData, items[k]);
  }
}

void TLINReader::ReadMatchName(const std::string& v) {
  if (Match.EventName.empty()) Match.EventName = v;
}

void TLINReader::ReadPlayerNames(const std::string& v) {
  const std::vector<std::string> names = CommaList(v);
  if (names.size() > 2 * kNamesPerRoom) Report(kTooManyNames, v);
  for (std::size_t k = 0; k < names.size() && k < 2 * kNamesPerRoom; ++k) {
    Match.PlayerNames[k / kNamesPerRoom][kNameSeats[k % kNamesPerRoom]] = names[k];
  }
}

// Closed-room seats left empty are those where the same players sat in both
// rooms.
void TLINReader::ReadPlayerNamesFilled(const std::string& v) {
  const std::vector<std::string> names = CommaList(v);
  for (std::size_t k = 0; k < names.size() && k < 2 * kNamesPerRoom; ++k) {
    const std::string& name =
        k >= kNamesPerRoom && names[k].empty() ? names[k - kNamesPerRoom] : names[k];
    Match.PlayerNames[k / kNamesPerRoom][kNameSeats[k % kNamesPerRoom]] = name;
  }
}

void TLINReader::ReadResults(const std::string& v) { Match.LINResults = SplitCommaText(v); }

void TLINReader::ReadMatchScores(const std::string& v) {
  Match.MatchScores = CommaList(v);
  if (Match.MatchScores.size() % 2 == 1) Match.MatchScores.emplace_back("0.0");
}

void TLINReader::SetPassedOut() {
  LINContract = TBid::Pass;
  LINDoubled = 0;
  LINDeclarer = PriorSeat(LINDealer);
  ResultTricks = 0;
}

// A board whose auction the file does not give takes its contract from the
// results record, by board number (the same entry serves both rooms).
void TLINReader::ContractFromLINResult() {
  const std::vector<std::string>& results = Match.LINResults;
  const bool usable = results.size() >= static_cast<std::size_t>(BoardsSeen) && BoardNo >= 1 &&
                      static_cast<std::size_t>(BoardNo) <= results.size() &&
                      !results[static_cast<std::size_t>(BoardNo) - 1].empty();
  if (!usable) {
    SetPassedOut();
    return;
  }
  const std::string r = UpperCase(results[static_cast<std::size_t>(BoardNo) - 1]);
  if (r[0] == 'P') {
    SetPassedOut();
  } else if (!ReadResultEntry(r)) {
    Report(kBadResult, r);
    SetPassedOut();
  }
}

// "4SE-1", "3NNXX=", "2HWX+1": level, denomination, declarer, doubles, then
// "=" or the overtricks or undertricks.
bool TLINReader::ReadResultEntry(const std::string& r) {
  const std::size_t declarerAt = 2;
  if (r.size() < 4 || r[0] < '1' || r[0] > '7') return false;
  const std::size_t seat = std::string_view("NESW").find(r[declarerAt]);
  if (seat == std::string_view::npos) return false;
  std::size_t mark = declarerAt + 1;
  int doubled = 0;
  while (doubled < 2 && mark < r.size() && r[mark] == 'X') {
    ++doubled;
    ++mark;
  }
  if (mark >= r.size()) return false;
  const int level = r[0] - '0';
  int tricks = level + 6;
  if (r[mark] != '=') {
    int difference = 0;
    if (!TryReadInt(std::string_view(r).substr(mark + 1), difference) || difference < 0)
      return false;
    tricks += r[mark] == '+' ? difference : -difference;
  }
  if (tricks < 0 || tricks > 13) return false;
  const TBid bid = MakeBid(level, ToTrump(SuitFromChar(r[1])));
  LINDoubled = doubled;
  LINContract = doubled == 0 ? bid : doubled == 1 ? DoubledBid(bid) : RedoubledBid(bid);
  LINDeclarer = ToSeat(static_cast<int>(seat));
  ResultTricks = tricks;
  return true;
}

void TLINReader::WriteMatchScore() {
  const std::vector<std::string>& scores = Match.MatchScores;
  if (BoardNo < 1 || scores.size() < 2 * static_cast<std::size_t>(BoardNo)) return;
  const std::string& ns = scores[2 * static_cast<std::size_t>(BoardNo) - 2];
  const std::string& ew = scores[2 * static_cast<std::size_t>(BoardNo) - 1];
  // Two empty items: the board was not scored yet; "NS -" would be no score.
  if (ns.empty() && ew.empty()) return;
  const std::string s = ns.empty() ? "-" + ew : ns;
  const std::size_t percent = s.find('%');
  if (percent != std::string::npos) {
    WriteINI("Scoring", "MP");
    WriteINI("ScorePercentage", "NS " + s.substr(0, percent));
  } else {
    WriteINI("Scoring", "IMP");
    WriteINI("ScoreIMP", "NS " + s);
  }
}

}  // namespace bridge
