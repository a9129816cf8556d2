// ParseLINLines: the stream of fields, the record table and the records that
// fill a board; DateFromFileName and LINCardCode.
#include "readers/LINReader.h"

#include <array>
#include <bit>

#include "bridge/Cards.h"
#include "bridge/Seats.h"
#include "bridge/TextRoutines.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"
#include "platform/Trim.h"
#include "readers/LINReaderState.h"

namespace bridge {

namespace {

constexpr ProblemKind kBadDealer{"Bad dealer in deal: ", "deals with a bad dealer"};
constexpr ProblemKind kStrayDealCharacters{"Characters that are no cards in deal: ",
                                           "deals with characters that are no cards"};
constexpr ProblemKind kIncompleteDeal{"Deal without 13 cards in every hand, board skipped: ",
                                      "boards skipped for a deal without 13 cards in every hand"};
constexpr ProblemKind kNoteWithoutCall{"Explanation before any call dropped: ",
                                       "explanations before any call dropped"};
constexpr ProblemKind kTooManyCards{"More than 52 cards played, the rest dropped: ",
                                    "boards with more than 52 cards played"};
constexpr ProblemKind kBadClaim{"Claim that is no number of tricks dropped: ",
                                "claims that are no number of tricks"};

constexpr const char* kDefaultEvent = "Bridge Base Online";
constexpr const char* kDefaultScoring = "IMP";
constexpr const char* kAlertNAG = " $15";
constexpr int kAllRanks = 0x7FFC;  // bits 2 (the two) to 14 (the ace)
constexpr int kCardsPerHand = 13;
constexpr std::size_t kCompactDealLength = 54;

// LIN files write ranks in either case.
int RankOfLetter(char c) { return RankFromChar(UpChar(c)); }

// 0 clubs .. 3 spades for a suit letter in either case, otherwise -1.
int SuitIndex(char c) {
  switch (UpChar(c)) {
    case 'C':
      return 0;
    case 'D':
      return 1;
    case 'H':
      return 2;
    case 'S':
      return 3;
    default:
      return -1;
  }
}

bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

// A four-digit year, a hyphen, two digits, a hyphen, two digits at pos.
std::string IsoDateAt(std::string_view name, std::size_t hyphen) {
  if (hyphen < 4 || hyphen + 6 > name.size() || name[hyphen + 3] != '-') return {};
  const std::string_view year = name.substr(hyphen - 4, 4);
  const std::string_view month = name.substr(hyphen + 1, 2);
  const std::string_view day = name.substr(hyphen + 4, 2);
  if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) return {};
  const int m = StrToIntDef(month, 0);
  const int d = StrToIntDef(day, 0);
  if (m < 1 || m > 12 || d < 1 || d > 31) return {};
  return std::string(year) + "." + std::string(month) + "." + std::string(day);
}

// Month-day-year with a two-digit year around the hyphen at pos.
std::string MonthDayYearAt(std::string_view name, std::size_t hyphen) {
  if (hyphen + 6 > name.size() || name[hyphen + 3] != '-') return {};
  const std::size_t from = hyphen >= 2 ? hyphen - 2 : 0;
  const std::string_view a = name.substr(from, hyphen - from);
  const std::string_view b = name.substr(hyphen + 1, 2);
  const std::string_view c = name.substr(hyphen + 4, 2);
  const int month = StrToIntDef(a, 0);
  const int day = StrToIntDef(b, 0);
  const int year = StrToIntDef(c, 0);
  if (month < 1 || month > 12 || day < 1 || day > 31) return {};
  if (year <= 0 && c != "00") return {};
  const int fullYear = year <= 50 ? 2000 + year : 1900 + year;
  return IntToStr(fullYear) + "." + std::string(a) + "." + std::string(b);
}

}  // namespace

std::string DateFromFileName(std::string_view name) {
  for (std::size_t k = name.find('-'); k != std::string_view::npos; k = name.find('-', k + 1)) {
    // Names such as "boards-2026-01-14" hold the date year first; others
    // carry month-day-year, which must not swallow a year's last digits.
    std::string date = IsoDateAt(name, k);
    if (date.empty()) date = MonthDayYearAt(name, k);
    if (!date.empty()) return date;
  }
  return {};
}

int LINCardCode(std::string_view card, int& suit) {
  suit = card.empty() ? 4 : SuitIndex(card[0]);
  if (suit < 0) suit = 4;
  const int rank = card.size() < 2 ? 0 : RankOfLetter(card[1]);
  if (rank == 0) return 0;
  return (1 << rank) | suit;
}

void ParseLINLines(const TStringList& Lines, TBiggerINIFile& Target, const std::string& DateText) {
  TLINReader reader(Target, DateText);
  reader.Run(Lines);
}

TLINReader::TLINReader(TBiggerINIFile& target, const std::string& dateText)
    : Target(target), LINDate(dateText) {
  BaseCount = Target.FSectionList.Count();
}

void TLINReader::Run(const TStringList& lines) {
  // Single-hand records often have no "qx" at all; what comes before the
  // first board start belongs to the first board.
  Target.Section = ZeroPad(BaseCount, 6);
  for (int i = 0; i < lines.Count(); ++i) {
    LineNo = i + 1;
    TakeLine(lines[i]);
  }
  if (!BoardBegun) StartLINBoard("o1", true);
  FinishLINBoard();
}

void TLINReader::WriteINI(const std::string& name, const std::string& value) {
  Target.WriteINI(name, value);
}

// A record may run over several lines; the line where its value ended is the
// one named.
void TLINReader::Report(const ProblemKind& kind, std::string_view data) {
  ReportProblem(kind, Target.ReadString(Target.Section, "Board", ""), LineNo, data);
}

// Line breaks separate nothing: a record may run on the next line. Only
// commentary is taken line by line, so that a long "nt" text keeps its lines.
void TLINReader::TakeLine(const std::string& line) {
  // The text kept from earlier lines holds no "|": search the new part only.
  const std::size_t searchFrom = Pending.size();
  Pending += line;
  std::size_t start = 0;
  for (std::size_t bar = Pending.find('|', searchFrom); bar != std::string::npos;
       bar = Pending.find('|', start)) {
    std::string field = Pending.substr(start, bar - start);
    start = bar + 1;
    if (ExpectValue) {
      ExpectValue = false;
      HandleRecord(Code, field);
    } else {
      Code = LowerCase(field);
      ExpectValue = true;
    }
  }
  Pending.erase(0, start);
  if (!Pending.empty() && ExpectValue && Code == "nt") {
    HandleRecord(Code, Pending);
    Pending.clear();
  }
}

void TLINReader::HandleRecord(const std::string& code, const std::string& value) {
  using Handler = void (TLINReader::*)(const std::string&);
  struct Record {
    std::string_view code;
    Handler handler;
  };
  static constexpr std::array<Record, 15> kRecords{{
      {"vg", &TLINReader::ReadMatchHeading},
      {"rs", &TLINReader::ReadResults},
      {"pn", &TLINReader::ReadPlayerNames},
      {"nt", &TLINReader::ReadComment},
      {"md", &TLINReader::ReadDeal},
      {"sv", &TLINReader::ReadVulnerability},
      {"pc", &TLINReader::ReadCard},
      {"mc", &TLINReader::ReadClaim},
      {"an", &TLINReader::ReadExplanation},
      {"ah", &TLINReader::ReadHeading},
      {"pw", &TLINReader::ReadPlayerNamesFilled},
      {"mp", &TLINReader::ReadMatchScores},
      {"mn", &TLINReader::ReadMatchName},
      {"bn", nullptr},  // board numbers: the boards carry their own
      {"pg", nullptr},
  }};
  if ((code == "pn" || code == "md") && !BoardStartSeen &&
      Target.ValueExists(Target.Section, "Deal"))
    BeginImpliedBoard();
  if (code == "qx") {
    BoardStartSeen = true;
    StartLINBoard(value, false);
  } else if (code == "mb") {
    ReadCall(value);
  } else {
    for (const Record& r : kRecords) {
      if (r.code == code) {
        if (r.handler != nullptr) (this->*r.handler)(value);
        return;
      }
    }
  }
}

// Hand records saved one board a line carry no "qx": the players or the deal
// of the next board, arriving when this board already has its deal, begin
// it, so that no board but the last is lost.
void TLINReader::BeginImpliedBoard() {
  if (!BoardBegun) StartLINBoard("o1", true);
  StartLINBoard("o1", true);
}

void TLINReader::StartLINBoard(std::string v, bool madeUp) {
  InBidding = true;
  if (BoardIndex >= 0) FinishLINBoard();
  const std::size_t comma = v.find(',', 1);
  if (comma != std::string::npos) v.erase(comma);
  BoardNo = StrToIntDef(v.size() > 1 ? std::string_view(v).substr(1, 3) : "", 1);
  ++BoardsSeen;
  ++BoardIndex;
  Target.Section = ZeroPad(BaseCount + BoardIndex, 6);
  if (Match.EventName.empty()) Match.EventName = kDefaultEvent;
  WriteINI("Event", Match.EventName);
  if (!Match.RoundName.empty()) WriteINI("Round", Match.RoundName);
  if (!LINDate.empty()) WriteINI("Date", LINDate);
  // A board start made up at the end of a file without "qx" records must not
  // replace the number that the file's "ah" heading gave.
  if (!madeUp || Target.ReadString(Target.Section, "Board", "").empty())
    WriteINI("Board", IntToStr(BoardNo));
  RoomName = !v.empty() && v[0] == 'o' ? "Open" : "Closed";
  WriteINI("Room", RoomName);
  if (Match.ScoringName.empty()) Match.ScoringName = kDefaultScoring;
  WriteINI("Scoring", Match.ScoringName);
  if (!Match.HomeTeamName.empty()) WriteINI("HomeTeam", Match.HomeTeamName);
  if (!Match.VisitTeamName.empty()) WriteINI("VisitTeam", Match.VisitTeamName);
  if (Match.HomeCarry != 0 || Match.VisitCarry != 0) {
    WriteINI("CarryOver", IntToStr(Match.HomeCarry) + "," + IntToStr(Match.VisitCarry));
    Match.HomeCarry = 0;
    Match.VisitCarry = 0;
  }
  if (BoardBegun) {
    ClaimSeen = false;
    ResultTricks = -1;
  } else {
    BoardBegun = true;
  }
}

void TLINReader::ReadDeal(const std::string& v) {
  int d = v.empty() ? 1 : StrToIntDef(v.substr(0, 1), 1);
  if (d < 1 || d > 4) {
    Report(kBadDealer, v);
    d = 1;
  }
  LINDealer = ToSeat((d - 1 + 2) % 4);
  LINHands = {};
  const bool usual = v.find(',', 1) != std::string::npos;
  const handtype complete = usual ? ReadUsualDeal(v) : ReadCompactDeal(v);
  auto& completed = LINHands[static_cast<std::size_t>(Ord(complete))];
  int cards = 0;
  for (int suit = 0; suit < 4; ++suit) {
    int held = 0;
    for (std::size_t seat = 0; seat < 4; ++seat) {
      if (seat != static_cast<std::size_t>(Ord(complete))) held |= LINHands[seat][suit];
    }
    completed[suit] = kAllRanks & ~held;
  }
  bool whole = true;
  for (const auto& hand : LINHands) {
    cards = 0;
    for (int bits : hand) cards += std::popcount(static_cast<unsigned>(bits));
    whole = whole && cards == kCardsPerHand;
  }
  // Teaching records ("movies") give partial hands; a deal made of them
  // would be a corrupt Deal tag, so the board is reported and left out.
  if (!whole) {
    Report(kIncompleteDeal, v);
    return;
  }
  WriteINI("Dealer", DealerLetter());
  WriteINI("Deal", DealToStr(LINDealer, LINHands));
}

// South's hand first, then West's and North's, each after a comma; East's,
// given or not, is completed.
handtype TLINReader::ReadUsualDeal(std::string_view v) {
  handtype seat = handtype::South;
  int suit = 3;
  bool stray = false;
  for (char c : v.substr(1)) {
    if (c == ',') {
      seat = NextSeat(seat);
      LINHands[static_cast<std::size_t>(Ord(seat))] = {};
      suit = 3;
    } else if (SuitIndex(c) >= 0) {
      suit = SuitIndex(c);
    } else {
      stray = !PutDealCharacter(c, seat, suit) || stray;
    }
  }
  if (stray) Report(kStrayDealCharacters, v);
  if (BoardIndex < 0) Target.Section = ZeroPad(BaseCount, 6);
  return handtype::East;
}

// The three hands after the dealer, each opened by its spades; the dealer's
// is completed.
handtype TLINReader::ReadCompactDeal(std::string_view v) {
  handtype seat = LINDealer;
  int suit = 3;
  bool stray = false;
  for (char c : v.empty() ? v : v.substr(1, kCompactDealLength - 1)) {
    if (c == ',') continue;
    const int s = SuitIndex(c);
    if (s >= 0) {
      if (s == 3) seat = NextSeat(seat);
      suit = s;
      LINHands[static_cast<std::size_t>(Ord(seat))][static_cast<std::size_t>(suit)] = 0;
    } else {
      stray = !PutDealCharacter(c, seat, suit) || stray;
    }
  }
  if (stray) Report(kStrayDealCharacters, v);
  return LINDealer;
}

bool TLINReader::PutDealCharacter(char c, handtype seat, int suit) {
  const int rank = RankOfLetter(c);
  if (rank == 0) return false;
  LINHands[static_cast<std::size_t>(Ord(seat))][static_cast<std::size_t>(suit)] |= 1 << rank;
  return true;
}

void TLINReader::ReadVulnerability(const std::string& v) {
  const std::string up = UpperCase(v);
  std::string text = "None";
  if (up == "N") {
    text = "NS";
  } else if (up == "E") {
    text = "EW";
  } else if (up == "B" || up == "A") {
    text = "All";
  } else if (up != "0" && up != "O") {
    Report(kBadVulnerability, v);
  }
  LINVul = VulFromStr(text);
  WriteINI("Vulnerable", text);
}

void TLINReader::ReadHeading(const std::string& v) {
  std::string_view board = v;
  if (board.find("Board") != std::string_view::npos) {
    // "Board 12": the characters 6 to 8, counted in code points.
    board.remove_prefix(LeftCodePoints(board, 5).size());
    board = LeftCodePoints(board, 3);
  }
  WriteINI("Board", std::string(TrimControls(board)));
}

void TLINReader::ReadCall(std::string v) {
  v = UpperCase(v);
  if (v.find("PPP") != std::string::npos) {
    ReadCallRun(v);
    return;
  }
  const bool alerted = v.find('!') != std::string::npos;
  if (alerted) std::erase(v, '!');
  if (!v.empty() && v[0] == 'D') {
    v = "X" + v.substr(1);
  } else if (!v.empty() && v[0] == 'R') {
    v = "XX" + v.substr(1);
  } else if (v == "PASS" || v == "P") {
    v = "Pass";
  } else if (v.size() > 1 && v[1] == 'N' && (v.size() < 3 || v[2] != 'T')) {
    v.insert(2, "T");
  }
  if (alerted) v += kAlertNAG;
  if (v == "-") return;
  const std::size_t at = v.find('@');
  if (at == std::string::npos) {
    LINCalls.push_back(v);
    return;
  }
  std::string before = v.substr(0, at);
  if (before.starts_with("PASS")) before = "Pass" + before.substr(4);
  LINCalls.push_back(before);
  LINCalls.push_back(v.substr(at + 1));
}

// Some records give a whole auction in one value ("1SP2HPPP").
void TLINReader::ReadCallRun(std::string_view v) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    const char c = v[k];
    if (c >= '1' && c <= '7') {
      if (k + 1 >= v.size()) break;
      std::string call{c, v[k + 1]};
      ++k;
      if (call[1] == 'N') call += 'T';
      LINCalls.push_back(call);
    } else if (c == 'P') {
      LINCalls.emplace_back("Pass");
    } else if (c == 'D') {
      LINCalls.emplace_back("X");
    } else if (c == 'R') {
      LINCalls.emplace_back("XX");
    }
  }
}

void TLINReader::ReadExplanation(const std::string& v) {
  if (LINCalls.empty()) {
    Report(kNoteWithoutCall, v);
    return;
  }
  LINNotes.push_back(ReplaceAll(ReplaceAll(v, "\\", "\\\\"), "\"", "\\\""));
  std::string& call = LINCalls.back();
  const std::size_t nag = call.find("$15");
  if (nag != std::string::npos) call.erase(nag, 3);
  call += "=" + IntToStr(static_cast<long long>(LINNotes.size())) + "=";
}

void TLINReader::ReadComment(const std::string& v) {
  if (v.empty()) return;
  (InBidding ? BiddingComments : PlayComments).push_back(v);
}

void TLINReader::ReadCard(const std::string& v) {
  InBidding = false;
  if (LINPlays.size() >= 52) {
    if (LINPlays.size() == 52) Report(kTooManyCards, v);
    LINPlays.push_back(v);  // counted, so that the message comes once
    return;
  }
  LINPlays.push_back(v);
}

void TLINReader::ReadClaim(const std::string& v) {
  int tricks = 0;
  if (!TryReadInt(v, tricks) || tricks < 0 || tricks > 13) {
    Report(kBadClaim, v);
    return;
  }
  ClaimSeen = true;
  ClaimTricks = tricks;
}

}  // namespace bridge
