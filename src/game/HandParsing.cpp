// Parsing the current game: the board section into the object's fields, with
// the few line rewrites that the writer then carries into the output.
#include <algorithm>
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

bool DeclarerMissing(const std::string& declarer) { return declarer.empty() || declarer == "?"; }

// The tags a score needs (the auction gives a declarer the file does not
// name), and those the writer's parse needs besides. Only the whole parse
// reads the players, the event, par, play and figure tags: a player names
// at most a later table's room, and is read from the lines then.
constexpr GameTagSet kScoreTags =
    TagSet({GameTag::Board, GameTag::Room, GameTag::Deal, GameTag::Dealer, GameTag::Vulnerable,
            GameTag::Auction, GameTag::Declarer, GameTag::Contract, GameTag::Score, GameTag::Result});
// The IMP pass writes its figures where the score's walk found their lines.
constexpr GameTagSet kImpPassTags = kScoreTags | TagSet({GameTag::ScoreIMP, GameTag::ScoreMP});
constexpr GameTagSet kWritingTags = kScoreTags | TagSet({GameTag::AuctionComments, GameTag::PlayComments});

// What a byte of an auction is to IsNormalAuction: most bytes are calls'
// letters and digits, passed at one test each.
enum : unsigned char { kPlainByte, kItemEnd, kNotPlain };
std::array<unsigned char, 256> AuctionByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (std::size_t b = 0; b < classes.size(); ++b) {
    const char c = static_cast<char>(b);
    if (c == ',') {
      classes[b] = kItemEnd;
    } else if (NeedsCommaTextQuotes(c) || c == '*') {
      classes[b] = kNotPlain;
    }
  }
  return classes;
}
const std::array<unsigned char, 256> kAuctionByteClasses = AuctionByteClasses();

// Whether an item beginning at text[at] is one NormaliseAuction rewrites.
bool RewrittenCallAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  return text[at] == 'D' || (text[at] == 'P' && (at + 1 == text.size() || text[at + 1] == ','));
}

// Whether NormaliseAuction gives text back as it is: plain items (no blank,
// control character or quote, which the comma-text reading treats apart),
// none of them "P" or beginning with "D", and no "*". An empty text has no
// items, and its empty rewrite drops the line.
bool IsNormalAuction(std::string_view text) {
  if (text.empty() || RewrittenCallAt(text, 0)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = kAuctionByteClasses[static_cast<unsigned char>(text[i])];
    if (c == kPlainByte) continue;
    if (c == kNotPlain || RewrittenCallAt(text, i + 1)) return false;
  }
  return true;
}

}  // namespace

namespace detail {

// The steps of one parse, over the tags read once at its start. A tag the
// parse rewrites is rewritten in the tags too, so that a later step reads
// what a lookup in DealList would give.
class GameParser {
 public:
  GameParser(TBridgeINI& ini, GameParse parse)
      : ini_(ini), tags_(ini.tags_), parse_(parse) {}

  void Run();

 private:
  const std::string& Tag(GameTag tag) const { return tags_[tag]; }
  // Every field is set.
  bool Whole() const { return parse_ == GameParse::Whole; }
  // The game's lines are kept, rewritten: in DealList for the whole parse,
  // in the lines for writing for the writer's.
  bool KeepsLines() const { return parse_ != GameParse::ScoreOnly; }
  // Only a parse that keeps the lines hands them on.
  void Rewrite(GameTag tag, const std::string& value) {
    tags_.Set(tag, value);
    if (KeepsLines()) SetDealListValue(tag, value);
  }
  // SetValue of the tag's name on the kept lines: nearly every line a parse
  // for writing rewrites already reads so, and is then left as it is with
  // no search and no new text.
  void SetDealListValue(GameTag tag, const std::string& value);
  void ReadLines();
  void ReadPlayers();
  void ReadHeaderTags();
  void ReadVulnerability();
  void NormaliseAuction();
  std::string NormalisedCalls(std::string_view auction);
  void ReadDeclarer();
  void ReadContract();
  void ReadResultAndScore();
  void ReadFigures();
  void ReadNotes();
  void ConvertCommentSymbols();

  TBridgeINI& ini_;
  GameTagValues& tags_;
  const GameParse parse_;
  // DealList holds the walked lines at their places (lines appended aside),
  // found by the same rule of letter case: a tag's first line in DealList
  // is the walk's.
  bool linesInPlace_ = false;
};

void GameParser::Run() {
  ReadLines();
  // The players and their partners serve a host program; scoring or
  // writing a game has no use for them.
  if (Whole()) {
    ReadPlayers();
    ini_.SetupOpponentList();
  }
  ReadHeaderTags();
  // Kept for every parse: it names a deal that cannot be read in ErrorList,
  // and the dealer may be needed to find the declarer.
  ini_.ParseDeal(Tag(GameTag::Deal), Tag(GameTag::Dealer));
  ReadVulnerability();
  if (Whole()) ini_.ParseParResults();
  // Scoring needs the calls only to find a declarer the file does not name;
  // the writer needs them rewritten.
  if (KeepsLines() || DeclarerMissing(Tag(GameTag::Declarer))) NormaliseAuction();
  if (Whole()) ini_.trPlays.SetCommaText(Tag(GameTag::Play));
  ReadDeclarer();
  if (Whole()) ini_.SetupActualPlays();
  ReadContract();
  ReadResultAndScore();
  if (!KeepsLines()) return;
  if (Whole()) {
    ReadFigures();
    ReadNotes();
  }
  ConvertCommentSymbols();
}

// The tags are read before anything is written back: writing moves lines.
void GameParser::ReadLines() {
  ini_.DealList.Clear();
  const TStringList* lines = ini_.SectionLines(ini_.Section);
  ini_.parsedLines_ = lines;
  // The writer reads the section's lines where the store keeps them: a
  // copy of every game's section was the largest copy of a conversion.
  if (parse_ == GameParse::ForWriting) ini_.writtenLines_.Start(lines);
  if (lines == nullptr) {
    tags_.Read(TStringList());
    return;
  }
  const GameTagSet wanted =
      Whole() ? kAllGameTags : (parse_ == GameParse::ForWriting ? kWritingTags : kImpPassTags);
  tags_.Read(*lines, wanted);
  if (!Whole()) return;
  ini_.DealList.AddStrings(*lines);
  linesInPlace_ = !ini_.DealList.Sorted() && ini_.DealList.CaseSensitive() == lines->CaseSensitive();
}

void GameParser::SetDealListValue(GameTag tag, const std::string& value) {
  const std::string_view name = NameOfTag(tag);
  if (!Whole()) {
    ini_.writtenLines_.SetValue(name, value, tags_.LineOf(tag));
    return;
  }
  TStringList& deal = ini_.DealList;
  // The walk's line (or, after a write-back appended the tag to the
  // store's lines, the line at that place) is the tag's first in DealList
  // only while no line was taken out; the text of the line tells the rest.
  const int at = tags_.LineOf(tag);
  if (linesInPlace_ && !value.empty() && at >= 0 && at < deal.Count() && IsJoined(deal[at], name, "=", value)) {
    return;
  }
  const int count = deal.Count();
  deal.SetValue(name, value);
  if (deal.Count() < count) linesInPlace_ = false;
}

void GameParser::ReadPlayers() {
  for (std::size_t seat = 0; seat < ini_.trPlayer.size(); ++seat) {
    ini_.trPlayer[seat] = Tag(static_cast<GameTag>(static_cast<std::size_t>(GameTag::North) + seat));
  }
}

// Event data and the other plain tags of the board. Scoring alone needs
// only the board (named in deal errors) and the room, which is written back.
void GameParser::ReadHeaderTags() {
  ini_.trBoard = Tag(GameTag::Board);
  ini_.trRoom = Tag(GameTag::Room);
  // A later table without a room of its own is named after its South
  // player, whom only the whole parse has read; nothing is written back yet.
  if (!Whole() && ini_._NumTables > 1 && ini_.trRoom.empty() && ini_.trLastTable != 0) {
    const std::size_t south = static_cast<std::size_t>(handtype::South);
    ini_.trPlayer[south] = ini_.parsedLines_ != nullptr ? ini_.parsedLines_->Values(NameOfTag(GameTag::South)) : "";
  }
  std::string room;
  ini_.NameRoom(room);
  if (ini_._NumTables > 1) Rewrite(GameTag::Room, room);
  ini_.trRoom = room;
  if (!Whole()) return;
  ini_.trEvent = Tag(GameTag::Event);
  ini_.trRound = Tag(GameTag::Round);
  ini_.trSite = Tag(GameTag::Site);
  ini_.trDate = Tag(GameTag::Date);
  ini_.trScoring = Tag(GameTag::Scoring);
  // Some programs write the scoring of a teams match as the single letter P.
  if (ini_.trScoring == "P") ini_.trScoring = "IMP";
  ini_.trTable = Tag(GameTag::Table);
  if (!Tag(GameTag::HomeTeam).empty()) ini_.trHomeTeam = Tag(GameTag::HomeTeam);
  if (!Tag(GameTag::VisitTeam).empty()) ini_.trVisitTeam = Tag(GameTag::VisitTeam);
  ini_.trNAGs.SetCommaText(Tag(GameTag::NAGs));
}

void GameParser::ReadVulnerability() {
  ini_.trVulnerable = Tag(GameTag::Vulnerable);
  ini_.trVul = VulFromStr(ini_.trVulnerable);
  Rewrite(GameTag::Vulnerable, VulNames[static_cast<std::size_t>(Ord(ini_.trVul))]);
}

// Files spell a pass "P" and a double "D..."; the "*" that marks an
// unfinished auction is dropped from the stored calls.
void GameParser::NormaliseAuction() {
  const std::string& given = Tag(GameTag::Auction);
  // The readers store the calls so already: nearly every auction stays as
  // it is, and is not taken apart and joined again.
  if (IsNormalAuction(given)) {
    if (KeepsLines()) SetDealListValue(GameTag::Auction, given);
  } else {
    Rewrite(GameTag::Auction, NormalisedCalls(given));
  }
  if (Whole() || DeclarerMissing(Tag(GameTag::Declarer))) ini_.AuctionList.SetCommaText(Tag(GameTag::Auction));
}

std::string GameParser::NormalisedCalls(std::string_view auction) {
  // Each call is rewritten as it is read, into one reused text.
  CommaTextItems& calls = ini_.normalisedCalls_;
  calls.Clear();
  CommaTextReader reader(auction);
  for (std::string_view call; reader.Next(call);) {
    if (call == "P") {
      calls.Add("Pass");
    } else if (!call.empty() && call[0] == 'D') {
      calls.Add("X");
      calls.AppendToLast(call.substr(1));
    } else {
      calls.Add(call);
    }
  }
  return ReplaceAll(calls.Text(), "*", "");
}

// A missing declarer ("?" when the reader met a damaged game) is taken from
// the auction and written back.
void GameParser::ReadDeclarer() {
  ini_.trDeclarer = Tag(GameTag::Declarer);
  if (!DeclarerMissing(ini_.trDeclarer)) {
    ini_.Declarer = SeatFromStr(ini_.trDeclarer);
    return;
  }
  ini_.Declarer = DeclarerFromAuction(ini_.AuctionList, ini_.Dealer);
  ini_.trDeclarer = SeatLetter(ini_.Declarer);
  Rewrite(GameTag::Declarer, ini_.trDeclarer);
}

// "3N" and "3NX" become "3NT" and "3NTX"; a passed-out board ("PASS", "Pass")
// loses its declarer and result and scores 0.
void GameParser::ReadContract() {
  std::string contract = Tag(GameTag::Contract);
  if (contract.size() > 1 && contract[1] == 'N' && (contract.size() == 2 || contract[2] != 'T')) {
    contract = WithTAfterN(contract);
    Rewrite(GameTag::Contract, contract);
  }
  ini_.trContract = contract;
  if (contract.size() > 1 && contract[0] == 'P') {
    ini_.trContract = "Pass";
    Rewrite(GameTag::Declarer, "");
    Rewrite(GameTag::Contract, "Pass");
    Rewrite(GameTag::Score, "0");
    Rewrite(GameTag::Result, "");
  }
}

void GameParser::ReadResultAndScore() {
  ini_.trScore = Tag(GameTag::Score);
  ini_.trResult = Tag(GameTag::Result);
  const int resultTricks = StrToIntDef(ini_.trResult, 0);
  const bool contract = ini_.ParseContract();
  if (Whole()) {
    ini_.trResultStr = contract ? ini_.ResultSTR()
                                : ContractResultStr(ini_.trContract, ini_.Declarer, resultTricks);
  }
  ini_.NSScore = ini_.ScoreBoard();
  ini_.trMade = resultTricks;
  if (ini_.trMade == 0 && ini_.NSScore != 0) ini_.ReadTricks(Tag(GameTag::Result));
}

void GameParser::ReadFigures() {
  ini_.trScoreIMP = Tag(GameTag::ScoreIMP);
  ini_.NSIMPs = ini_.GetReal(ini_.trScoreIMP);
  if (ini_.trScoring != "MP") return;
  ini_.trScoreMP = Tag(GameTag::ScoreMP);
  ini_.trScorePercentage = Tag(GameTag::ScorePercentage);
  ini_.NSMPs = ini_.GetReal(ini_.trScorePercentage);
  if (ini_.NSMPs == 0) ini_.NSMPs = ini_.GetReal(ini_.trScoreMP);
}

void GameParser::ReadNotes() {
  ini_.trAlerts.Clear();
  const TNoteLines notes = FirstNoteLines(ini_.DealList);
  for (int n = 1; n <= kMaxNote; ++n) {
    const std::string* found = notes[static_cast<std::size_t>(n)];
    if (found == nullptr || NoteText(*found).empty()) continue;
    const std::string_view note = NoteText(*found);
    std::string line = "(";
    line += IntToStr(n);
    line += ") ";
    line += note;
    ini_.trAlerts.Add(line);
  }
  ConvertSuitSymbols(ini_.trAlerts);
}

// Comments on the auction and the play may spell suits as "@s", "~h" or
// "!d"; they are rewritten only when such a spelling occurs.
void GameParser::ConvertCommentSymbols() {
  for (const GameTag tag : {GameTag::AuctionComments, GameTag::PlayComments}) {
    // A comment's items hold no character its text does not: most comments
    // are not taken apart.
    if (!MaySpellSuits(Tag(tag))) continue;
    TStringList lines;
    lines.SetCommaText(Tag(tag));
    if (ConvertSuitSymbols(lines)) Rewrite(tag, lines.CommaText());
  }
}

}  // namespace detail

void TBridgeINI::ParseHand(GameParse parse) {
  // The walk's lines are known only while the parse runs: a host program
  // may change the section between parses.
  struct ParseEnd {
    const TStringList*& lines;
    bool& writing;
    ~ParseEnd() {
      lines = nullptr;
      writing = false;
    }
  } end{parsedLines_, writingParse_};
  linesHeld_ = false;
  writingParse_ = parse == GameParse::ForWriting;
  detail::GameParser(*this, parse).Run();
  if (!writingParse_) return;
  writtenLines_.Finish();
  linesHeld_ = true;
}

void TBridgeINI::ParseDeal(const std::string& deal, const std::string& dealer) {
  if (deal.empty()) {
    trHandBit.fill(0);
    trDeal.clear();
    trDealer.clear();
    Dealer = handtype::North;
    return;
  }
  // The tables of a deal are scored, then written, one after another: the
  // walk of a text read last is not taken again.
  if (deal != walkedDeal_.text) {
    walkedDeal_.text = deal;
    if (const DealHoldings* indexed = IndexedHoldings(deal)) {
      walkedDeal_.fault = DealTextFault::None;
      walkedDeal_.capitals = true;
      std::copy(indexed->masks.begin(), indexed->masks.end(), walkedDeal_.holdings.begin());
    } else {
      walkedDeal_.fault = ReadDealText(deal, walkedDeal_.holdings);
      walkedDeal_.capitals = !HasSmallLetter(deal);
    }
  }
  if (walkedDeal_.capitals) {
    trDeal.assign(deal);
  } else {
    trDeal.clear();
    AppendUpperCase(trDeal, deal);
  }
  const auto fault = [&](const char* text) { BadData(deal, ShortFileName + kBoardText + trBoard + text); };
  switch (walkedDeal_.fault) {
    case DealTextFault::None: break;
    case DealTextFault::NoSeat: fault(kDealStartError); return;
    case DealTextFault::TooShort: fault(kDealLengthError); return;
    case DealTextFault::IllegalCard:
    case DealTextFault::CardTwice:
    case DealTextFault::HandNotThirteen: fault(kIllegalCardError); return;
  }
  trDealer.clear();
  AppendUpperCase(trDealer, dealer);
  if (trDealer.size() != 1 || kDealSeats.find(trDealer[0]) == std::string_view::npos) {
    trDealer = deal.substr(0, 1);
  }
  Dealer = SeatFromStr(trDealer);
  // Every hand and suit was reached once by the strict walk, so no holding
  // of the last game is left over.
  trHandBit = walkedDeal_.holdings;
}

void TBridgeINI::ParseHandBits(const std::string& Deal) { WalkDealText(Deal, trHandBit, false); }

void TBridgeINI::SetupActualPlays() {
  handtype leader = NextSeat(Declarer);
  if (trPlays.Count() > 0) leader = SeatFromStr(trPlays[0]);
  const std::size_t first = SeatIndex(leader) % 4;
  // The cards follow the leader's item; a play cut short leaves "-".
  auto card = trPlays.begin();
  if (card != trPlays.end()) ++card;
  for (std::size_t i = 0; i < 52; ++i) {
    std::string& cell = ActualPlays[i / 4][(first + i % 4) % 4];
    if (card == trPlays.end()) {
      cell = "-";
    } else {
      cell = card->text;
      ++card;
    }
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
