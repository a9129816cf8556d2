// Parsing the current game: the board section into the object's fields, with
// the few DealList rewrites that the writer then carries into the output.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Calls.h"
#include "bridge/DealText.h"
#include "bridge/Cards.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "bridge/SuitSymbols.h"
#include "bridge/TextRoutines.h"
#include "game/Game.h"
#include "readers/NoteKeys.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"

namespace bridge {

namespace {

constexpr const char* kBoardText = " Board ";
constexpr const char* kDealStartError = " :Deal does not start with N,E,S, or  W";
constexpr const char* kDealLengthError = " :52 cards not dealt";
// Hand-typed deals carry "10", "x" for small cards, "-" for a void or lower
// case; such a deal is reported instead of being read into wrong holdings.
constexpr const char* kIllegalCardError = " :Illegal card in deal";

constexpr std::string_view kDealSeats = "NESW";

std::size_t SeatIndex(handtype seat) { return static_cast<std::size_t>(Ord(seat)); }

// Event data and the other plain tags of the board. Scoring alone needs
// only the board (named in deal errors) and the room, which is written back.
void ReadHeaderTags(TBridgeINI& ini, GameParse parse) {
  const TStringList& tags = ini.DealList;
  ini.trBoard = tags.Values("Board");
  std::string room;
  ini.DefaultRoom(room);
  ini.trRoom = room;
  if (parse == GameParse::ScoreOnly) return;
  ini.trEvent = tags.Values("Event");
  ini.trRound = tags.Values("Round");
  ini.trSite = tags.Values("Site");
  ini.trDate = tags.Values("Date");
  ini.trScoring = tags.Values("Scoring");
  // Some programs write the scoring of a teams match as the single letter P.
  if (ini.trScoring == "P") ini.trScoring = "IMP";
  ini.trTable = tags.Values("Table");
  const std::string home = tags.Values("HomeTeam");
  if (!home.empty()) ini.trHomeTeam = home;
  const std::string visit = tags.Values("VisitTeam");
  if (!visit.empty()) ini.trVisitTeam = visit;
  ini.trNAGs.SetCommaText(tags.Values("NAGs"));
}

void ReadVulnerability(TBridgeINI& ini) {
  ini.trVulnerable = ini.DealList.Values("Vulnerable");
  ini.trVul = VulFromStr(ini.trVulnerable);
  ini.DealList.SetValue("Vulnerable", VulNames[static_cast<std::size_t>(Ord(ini.trVul))]);
}

// Files spell a pass "P" and a double "D..."; the "*" that marks an
// unfinished auction is dropped from the stored calls.
void NormaliseAuction(TBridgeINI& ini) {
  std::vector<std::string> calls = SplitCommaText(ini.DealList.Values("Auction"));
  for (std::string& call : calls) {
    if (call == "P") {
      call = "Pass";
    } else if (!call.empty() && call[0] == 'D') {
      call[0] = 'X';
    }
  }
  const std::string text = ReplaceAll(JoinCommaText(calls), "*", "");
  ini.DealList.SetValue("Auction", text);
  ini.AuctionList.SetCommaText(text);
}

bool DeclarerMissing(const std::string& declarer) { return declarer.empty() || declarer == "?"; }

// A missing declarer ("?" when the reader met a damaged game) is taken from
// the auction and written back.
void ReadDeclarer(TBridgeINI& ini) {
  ini.trDeclarer = ini.DealList.Values("Declarer");
  if (!DeclarerMissing(ini.trDeclarer)) {
    ini.Declarer = SeatFromStr(ini.trDeclarer);
    return;
  }
  ini.Declarer = DeclarerFromAuction(ini.AuctionList, ini.Dealer);
  ini.trDeclarer = SeatLetter(ini.Declarer);
  ini.DealList.SetValue("Declarer", ini.trDeclarer);
}

// "3N" and "3NX" become "3NT" and "3NTX"; a passed-out board ("PASS", "Pass")
// loses its declarer and result and scores 0.
void ReadContract(TBridgeINI& ini) {
  std::string contract = ini.DealList.Values("Contract");
  if (contract.size() > 1 && contract[1] == 'N' && (contract.size() == 2 || contract[2] != 'T')) {
    contract = WithTAfterN(contract);
    ini.DealList.SetValue("Contract", contract);
  }
  ini.trContract = contract;
  if (contract.size() > 1 && contract[0] == 'P') {
    ini.trContract = "Pass";
    ini.DealList.SetValue("Declarer", "");
    ini.DealList.SetValue("Contract", "Pass");
    ini.DealList.SetValue("Score", "0");
    ini.DealList.SetValue("Result", "");
  }
}

void ReadResultAndScore(TBridgeINI& ini, GameParse parse) {
  ini.trScore = ini.DealList.Values("Score");
  ini.trResult = ini.DealList.Values("Result");
  const int resultTricks = StrToIntDef(ini.trResult, 0);
  const bool contract = ini.ParseContract();
  if (parse == GameParse::Whole) {
    ini.trResultStr = contract ? ini.ResultSTR()
                               : ContractResultStr(ini.trContract, ini.Declarer, resultTricks);
  }
  ini.NSScore = ini.ScoreBoard();
  ini.trMade = resultTricks;
  if (ini.trMade == 0 && ini.NSScore != 0) ini.ParseResult();
}

void ReadFigures(TBridgeINI& ini) {
  ini.trScoreIMP = ini.DealList.Values("ScoreIMP");
  ini.NSIMPs = ini.GetReal(ini.trScoreIMP);
  if (ini.trScoring != "MP") return;
  ini.trScoreMP = ini.DealList.Values("ScoreMP");
  ini.trScorePercentage = ini.DealList.Values("ScorePercentage");
  ini.NSMPs = ini.GetReal(ini.trScorePercentage);
  if (ini.NSMPs == 0) ini.NSMPs = ini.GetReal(ini.trScoreMP);
}

void ReadNotes(TBridgeINI& ini) {
  ini.trAlerts.Clear();
  const TNoteLines notes = FirstNoteLines(ini.DealList);
  for (int n = 1; n <= kMaxNote; ++n) {
    const std::string* found = notes[static_cast<std::size_t>(n)];
    if (found == nullptr || NoteText(*found).empty()) continue;
    const std::string_view note = NoteText(*found);
    std::string line = "(";
    line += IntToStr(n);
    line += ") ";
    line += note;
    ini.trAlerts.Add(line);
  }
  ConvertSuitSymbols(ini.trAlerts);
}

// Comments on the auction and the play may spell suits as "@s", "~h" or
// "!d"; they are rewritten only when such a spelling occurs.
void ConvertCommentSymbols(TBridgeINI& ini) {
  for (const char* key : {"_Auction", "_Play"}) {
    TStringList lines;
    lines.SetCommaText(ini.DealList.Values(key));
    if (ConvertSuitSymbols(lines)) ini.DealList.SetValue(key, lines.CommaText());
  }
}

}  // namespace

void TBridgeINI::ParseHand(GameParse parse) {
  const bool whole = parse == GameParse::Whole;
  DealList.Clear();
  ReadSectionValues(Section, DealList);
  GettrPlayers();
  SetupOpponentList();
  ReadHeaderTags(*this, parse);
  ParseDeal(DealList.Values("Deal"));
  ReadVulnerability(*this);
  if (whole) ParseParResults();
  // Scoring needs the calls only to find a declarer the file does not name.
  if (whole || DeclarerMissing(DealList.Values("Declarer"))) NormaliseAuction(*this);
  if (whole) trPlays.SetCommaText(DealList.Values("Play"));
  ReadDeclarer(*this);
  if (whole) SetupActualPlays();
  ReadContract(*this);
  ReadResultAndScore(*this, parse);
  if (!whole) return;
  ReadFigures(*this);
  ReadNotes(*this);
  ConvertCommentSymbols(*this);
}

void TBridgeINI::ParseDeal(const std::string& value) {
  const std::string deal = value;  // value may be one of our own fields
  if (deal.empty()) {
    trHandBit.fill(0);
    trDeal.clear();
    trDealer.clear();
    Dealer = handtype::North;
    return;
  }
  trDeal = UpperCase(deal);
  // The holdings read by the strict walk are those of the deal: every hand
  // and suit was reached once, so no holding of the last game is left over.
  THoldingMasks holdings{};
  const auto fault = [&](const char* text) { BadData(deal, ShortFileName + kBoardText + trBoard + text); };
  switch (ReadDealText(deal, holdings)) {
    case DealTextFault::None: break;
    case DealTextFault::NoSeat: fault(kDealStartError); return;
    case DealTextFault::TooShort: fault(kDealLengthError); return;
    case DealTextFault::IllegalCard:
    case DealTextFault::CardTwice:
    case DealTextFault::HandNotThirteen: fault(kIllegalCardError); return;
  }
  trDealer = UpperCase(DealList.Values("Dealer"));
  if (trDealer.size() != 1 || kDealSeats.find(trDealer[0]) == std::string_view::npos) {
    trDealer = deal.substr(0, 1);
  }
  Dealer = SeatFromStr(trDealer);
  trHandBit = holdings;
}

void TBridgeINI::ParseHandBits(const std::string& Deal) { WalkDealText(Deal, trHandBit, false); }

void TBridgeINI::SetupActualPlays() {
  handtype leader = NextSeat(Declarer);
  if (trPlays.Count() > 0) leader = SeatFromStr(trPlays[0]);
  const std::size_t first = SeatIndex(leader) % 4;
  for (int i = 0; i < 52; ++i) {
    const std::size_t trick = static_cast<std::size_t>(i / 4);
    const std::size_t seat = (first + static_cast<std::size_t>(i % 4)) % 4;
    ActualPlays[trick][seat] = trPlays.Count() > i + 1 ? trPlays[i + 1] : "-";
  }
}

std::string TBridgeINI::ContractFromBids() {
  trDoubled = 0;
  std::array<std::array<bool, 5>, 4> named{};
  std::size_t caller = SeatIndex(Dealer) % 4;
  TBid lastBid = TBid::Pass;
  std::size_t declarer = caller;
  for (const auto& entry : AuctionList) {
    const TBid bid = BidFromStr(entry.text);
    if (bid == TBid::Rdbl || bid == TBid::Dbl) {
      ++trDoubled;
    } else if (bid != TBid::Pass) {
      lastBid = bid;
      trBid = bid;
      const std::size_t denomination = static_cast<std::size_t>(Ord(BidTrump(bid)));
      const std::size_t partner = (caller + 2) % 4;
      if (named[partner][denomination]) {
        declarer = partner;
      } else {
        named[caller][denomination] = true;
        declarer = caller;
      }
      trDoubled = 0;
    }
    caller = (caller + 1) % 4;
  }
  trDeclarer = SeatLetters[declarer];
  return ContractToStr(lastBid);
}

void TBridgeINI::FillIN_PlayRecord() {
  for (int i = 0; i < 52; ++i) trPlays.Add("..");
  const auto& played = PlayState.PlayedCards;
  const int count = PlayState.PlayedCount < 52 ? PlayState.PlayedCount : 52;
  for (int j = 0; j < count; ++j) {
    const int trick = j / 4;
    const TPlayedCard& card = played[static_cast<std::size_t>(j)];
    const TPlayedCard& nextLead = played[static_cast<std::size_t>(4 * (trick + 1))];
    std::string text = CardToPBN(card.Card);
    if (card.Seat == nextLead.Seat) text += ">";
    // Each trick from declarer's left-hand opponent on.
    const int column = (card.Seat - Ord(Declarer) + 7) % 4;
    const int item = 4 * trick + column;
    if (item < trPlays.Count()) trPlays.SetString(item, text);
  }
}

std::string TBridgeINI::MatchName() const { return trDate + "    " + trEvent; }

int TBridgeINI::PlayerSits(const std::string& aPlayer) const {
  const std::string wanted = UpperCase(aPlayer);
  for (std::size_t seat = 0; seat < SeatNames.size(); ++seat) {
    if (UpperCase(DealList.Values(SeatNames[seat])) == wanted) return static_cast<int>(seat);
  }
  return Ord(handtype::nobidder);
}

}  // namespace bridge
