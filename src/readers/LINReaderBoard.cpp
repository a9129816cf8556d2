// The end of a LIN board: players, auction and notes, contract, tricks,
// play, result and score.
#include <algorithm>
#include <array>

#include "bridge/Calls.h"
#include "bridge/ContractScore.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"
#include "readers/LINReaderState.h"
#include "readers/NoteKeys.h"

namespace bridge {

namespace {

constexpr std::size_t kTricks = 13;
constexpr std::size_t kCards = 52;
constexpr const char* kNoCard = "- ";
constexpr const char* kAlertMark = "$15";
// A passed-out board is written as a PBN file writes it, whatever the source.
constexpr const char* kPassedOut = "Pass";

}  // namespace

void TLINReader::FinishLINBoard() {
  ResultTricks = -1;
  const std::size_t room = RoomName == "Open" ? 0 : 1;
  WriteINI("Room", RoomName);
  for (std::size_t seat = 0; seat < 4; ++seat) {
    WriteINI(SeatNames[seat], Match.PlayerNames[room][seat]);
  }
  if (!BiddingComments.empty()) {
    WriteINI("_Auction", JoinCommaText(BiddingComments));
    BiddingComments.clear();
  }
  if (!LINCalls.empty()) WriteAuction();
  const bool contractKnown = SettleContract();
  const std::size_t played = std::min(LINPlays.size(), kCards);
  const int t = CountLINTricks(LINDeclarer);
  // A play that stops short without a claim gives no result: the tricks
  // counted so far are not what declarer took.
  if (ResultTricks == -1) ResultTricks = ClaimSeen ? ClaimTricks : played == kCards ? t : -1;
  if (contractKnown) WriteContract();
  if (!PlayComments.empty()) {
    WriteINI("_Play", JoinCommaText(PlayComments));
    PlayComments.clear();
  }
  if (!LINPlays.empty())
    WriteINI("Play", SeatLetter(NextSeat(LINDeclarer)) + "," + JoinCommaText(LINPlays));
  if (contractKnown) WriteScore();
  WriteMatchScore();
  LINPlays.clear();
  LINCalls.clear();
  if (!Target.ValueExists(Target.Section, "Deal")) {
    Target.EraseSection(Target.Section);
    --BoardIndex;
  }
  ClaimSeen = false;
}

void TLINReader::WriteAuction() {
  WriteINI("Auction", DealerLetter() + "," + JoinCommaText(LINCalls));
  for (std::size_t i = 0; i < LINNotes.size(); ++i) {
    WriteINI(NoteKey(static_cast<int>(i) + 1), LINNotes[i]);
  }
  LINNotes.clear();
  // An alert that no explanation replaced stays as NAG 15 on its call; the
  // game's NAG list says so, as it does for PBN auctions.
  for (const std::string& call : LINCalls) {
    if (call.find(kAlertMark) != std::string::npos) {
      WriteINI("NAGs", "15");
      break;
    }
  }
}

// A long enough auction gives the contract; a board without one takes it
// from the results record, else from the calls it has. A board with neither
// calls nor a result (hand records) has no contract at all: false.
bool TLINReader::SettleContract() {
  if (LINCalls.size() > 3) {
    ContractFromLINAuction();
    return true;
  }
  if (ContractFromLINResult()) return true;
  if (!LINCalls.empty()) {
    ContractFromLINAuction();
    return true;
  }
  LINContract = TBid::Pass;
  LINDoubled = 0;
  return false;
}

void TLINReader::ContractFromLINAuction() {
  std::vector<TBid> bids;
  for (const std::string& call : LINCalls) {
    if (!call.starts_with("=")) bids.push_back(BidFromStr(call));
  }
  LINContract = TBid::Pass;
  LINDoubled = 0;
  int last = -1;
  for (int k = static_cast<int>(bids.size()) - 1; k >= 0 && last < 0; --k) {
    const TBid bid = bids[static_cast<std::size_t>(k)];
    if (bid == TBid::Dbl || bid == TBid::Rdbl) {
      ++LINDoubled;
    } else if (IsContractBid(bid)) {
      last = k;
    }
  }
  if (last < 0) {
    // Passed out (or no bid at all): the seat before the dealer "declares".
    LINDoubled = 0;
    LINDeclarer = PriorSeat(LINDealer);
    return;
  }
  const TBid contract = bids[static_cast<std::size_t>(last)];
  int first = last;
  for (int k = last - 2; k >= 0; k -= 2) {
    const TBid bid = bids[static_cast<std::size_t>(k)];
    if (BidLevel(bid) > 0 && BidTrump(bid) == BidTrump(contract)) first = k;
  }
  LINDeclarer = ToSeat((Ord(LINDealer) + first) % 4);
  LINContract = contract;
  if (LINDoubled == 1) LINContract = DoubledBid(contract);
  if (LINDoubled >= 2) {
    LINDoubled = 2;
    LINContract = RedoubledBid(contract);
  }
}

int TLINReader::CountLINTricks(handtype declarer) {
  std::array<std::array<std::string, 4>, kTricks> table;
  for (auto& trick : table) trick.fill(kNoCard);
  Trick.TrumpSuit = static_cast<std::uint8_t>(Ord(BidTrump(LINContract)));
  if (LINPlays.empty()) return 0;
  int t = 0;
  handtype seat = NextSeat(declarer);
  const std::size_t played = std::min(LINPlays.size(), kCards);
  for (std::size_t i = 0; i < played; ++i) {
    const std::string card = UpperCase(LINPlays[i]);
    table[i / 4][static_cast<std::size_t>(Ord(seat))] = card;
    int suit = 4;
    const int code = LINCardCode(card, suit);
    if (code == 0) Report(kIllegalCard, card);
    if (i % 4 == 0 || Trick.CardWinsTrick(code, static_cast<std::uint8_t>(suit), Trick.TrumpSuit)) {
      Trick.WinningCard = code;
      Trick.WinningSuit = static_cast<std::uint8_t>(suit);
      Trick.WinningSeat = seat;
    }
    if (i % 4 == 3) {
      seat = Trick.WinningSeat;
      if (SideOfSeat(Trick.WinningSeat) == SideOfSeat(declarer)) ++t;
    } else {
      seat = NextSeat(seat);
    }
  }
  LINPlays.clear();
  for (std::size_t trick = 0; trick <= (played - 1) / 4; ++trick) {
    handtype s = declarer;
    for (int k = 0; k < 4; ++k) {
      s = NextSeat(s);
      LINPlays.push_back(table[trick][static_cast<std::size_t>(Ord(s))]);
    }
  }
  if (LINPlays.size() != kCards) LINPlays.emplace_back("*");
  return t;
}

void TLINReader::WriteContract() {
  if (LINContract == TBid::Pass) {
    WriteINI("Contract", kPassedOut);
    return;
  }
  WriteINI("Contract", ContractToStr(LINContract));
  WriteINI("Declarer", SeatLetter(LINDeclarer));
}

// A passed-out board has no result to write, and an unknown one no score.
void TLINReader::WriteScore() {
  if (LINContract == TBid::Pass || ResultTricks < 0) return;
  WriteINI("Result", IntToStr(ResultTricks));
  const int score = ContractScore(LINContract, LINDoubled, LINDeclarer, ResultTricks,
                                  IsVulnerable(LINVul, LINDeclarer));
  WriteINI("Score", "NS " + IntToStr(score));
}

}  // namespace bridge
