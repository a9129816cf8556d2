// Working state of one ParseLINLines call (internal to the readers module).
//
// LINReader.cpp holds the stream, the record table and the board records;
// LINReaderBoard.cpp the end of a board (contract, tricks, score); LINReaderMatch.cpp
// the vugraph records that describe a whole match.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Calls.h"
#include "bridge/Cards.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "readers/LINReader.h"

namespace bridge {

class TBiggerINIFile;
class TStringList;

// What a vugraph file says about the whole match. It outlasts a board and
// belongs to the reader of one call, so that one file's teams and players
// never reach the next file's boards.
struct TLINMatchData {
  std::string EventName, RoundName, ScoringName, HomeTeamName, VisitTeamName;
  int HomeCarry = 0;
  int VisitCarry = 0;
  // [room][seat]: room 0 open, 1 closed; seats North, East, South, West.
  std::array<std::array<std::string, 4>, 2> PlayerNames;
  std::vector<std::string> LINResults;
  std::vector<std::string> MatchScores;
};

class TLINReader {
 public:
  TLINReader(TBiggerINIFile& target, const std::string& dateText);
  void Run(const TStringList& lines);

 private:
  // ---- stream and board records (LINReader.cpp) ----
  void TakeLine(const std::string& line);
  void HandleRecord(const std::string& code, const std::string& value);
  void BeginImpliedBoard();
  void StartLINBoard(std::string v, bool madeUp);
  void ReadDeal(const std::string& v);
  handtype ReadUsualDeal(std::string_view v);
  handtype ReadCompactDeal(std::string_view v);
  bool PutDealCharacter(char c, handtype seat, int suit);
  void ReadVulnerability(const std::string& v);
  void ReadHeading(const std::string& v);
  void ReadCall(std::string v);
  void ReadCallRun(std::string_view v);
  void ReadExplanation(const std::string& v);
  void ReadComment(const std::string& v);
  void ReadCard(const std::string& v);
  void ReadClaim(const std::string& v);

  // ---- end of a board (LINReaderBoard.cpp) ----
  void FinishLINBoard();
  void WriteAuction();
  bool SettleContract();
  void ContractFromLINAuction();
  int CountLINTricks(handtype declarer);
  void WriteContract();
  void WriteScore();

  // ---- vugraph match data (LINReaderMatch.cpp) ----
  void ReadMatchHeading(const std::string& v);
  void ReadMatchName(const std::string& v);
  void ReadPlayerNames(const std::string& v);
  void ReadPlayerNamesFilled(const std::string& v);
  void ReadResults(const std::string& v);
  void ReadMatchScores(const std::string& v);
  bool ContractFromLINResult();
  bool ReadResultEntry(const std::string& r);
  void SetPassedOut();
  void WriteMatchScore();

  void WriteINI(const std::string& name, const std::string& value);
  void Report(const ProblemKind& kind, std::string_view data);
  std::string DealerLetter() const { return SeatLetter(LINDealer); }

  TBiggerINIFile& Target;
  TLINMatchData Match;
  // The trick being counted while the board's play is read.
  TTrickState Trick;

  // The stream.
  std::string Pending;  // text of the stream not yet cut into fields
  std::string Code;     // the current record code, lower-cased
  bool ExpectValue = false;

  // The current board.
  std::vector<std::string> LINCalls, LINPlays, LINNotes, BiddingComments, PlayComments;
  TDealHands LINHands{};
  handtype LINDealer = handtype::North;
  handtype LINDeclarer = handtype::North;
  TBid LINContract = TBid::Pass;
  int LINDoubled = 0;
  TVul LINVul = TVul::None;
  bool InBidding = true;
  bool ClaimSeen = false;
  int ClaimTricks = 0;
  int ResultTricks = -1;
  int BoardNo = 1;
  int BoardIndex = -1;
  int BoardsSeen = 0;
  int BaseCount = 0;
  bool BoardBegun = false;
  bool BoardStartSeen = false;  // a "qx" record was read
  std::string RoomName = "Open";
  std::string LINDate;
  int LineNo = 0;  // of the line being taken, from 1
};

}  // namespace bridge
