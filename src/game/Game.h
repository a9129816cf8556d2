// TBridgeINI: the in-memory game file.
//
// A sectioned store (TBiggerINIFile) in which every section holds one game
// record (one board as played at one table) keyed by PBN tag name. On top of
// the store the object keeps the index of the file's deals (which sections
// hold the same deal, in which order the distinct deals are processed, which
// are excluded) and a current game: the section last made current by
// ReadGame, copied into DealList and spread into the tr... fields by the game
// parser.
//
// Contract:
// - The object owns its store and its fourteen lists; Filters only point at
//   lists owned by a host program and are never freed here.
// - The store's own Section and WriteINI (TBiggerINIFile) are the readers'
//   target; this class's Section and WriteINI are the current game. The two
//   Sections are separate values; TBridgeINI::WriteINI hides the store's
//   WriteINI for callers that hold a TBridgeINI, while the readers, which see
//   a TBiggerINIFile, keep writing through the store's one.
// - Reading a game with parsing is not pure: it rewrites some DealList lines
//   and writes the board's "Score" (and, for a deal played at several tables,
//   "Room") back into the store.
// - Malformed games never throw: deal errors are reported as problems
//   (platform/Messages), board complaints go to ErrorList. File-system errors
//   do throw.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bridge/Calls.h"
#include "bridge/DealText.h"
#include "bridge/ParContract.h"
#include "bridge/PlayState.h"
#include "bridge/Seats.h"
#include "game/GameLines.h"
#include "game/GameTags.h"
#include "inifile/GameStore.h"
#include "platform/StringList.h"

namespace bridge {

class TextFilePieces;

// ---- Tag tables ---------------------------------------------------------------

// The tags the target program reads; everything else is pruned.
inline constexpr std::array<std::string_view, 27> SupportedTags{
    "Event",     "Site",     "Date",     "Board",    "West",     "North",
    "East",      "South",    "Dealer",   "Vulnerable", "Deal",   "Scoring",
    "Declarer",  "Contract", "Result",   "OptimumResultTable", "HomeTeam",
    "VisitTeam", "Room",     "Round",    "Score",    "ScoreIMP", "ScoreMP",
    "Table",     "Auction",  "Play",     "Generator"};

inline constexpr std::size_t kMandatoryTagCount = 15;

namespace detail {
constexpr std::array<std::string_view, kMandatoryTagCount> FirstSupportedTags() {
  std::array<std::string_view, kMandatoryTagCount> tags{};
  for (std::size_t i = 0; i < kMandatoryTagCount; ++i) tags[i] = SupportedTags[i];
  return tags;
}
}  // namespace detail

// The PBN export set, in its export order: the first 15 supported tags.
inline constexpr std::array<std::string_view, kMandatoryTagCount> MandatoryTags =
    detail::FirstSupportedTags();

// What a missing mandatory tag is written as, one by one with MandatoryTags.
inline constexpr std::array<std::string_view, kMandatoryTagCount> MandatoryDefaults{
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "", "", "", "", ""};

// Tags that belong to one game and are therefore never shared by the writer.
inline constexpr std::array<std::string_view, 7> PerGameTags{
    "Dealer", "Vulnerable", "Deal", "Declarer", "Contract", "Auction", "Play"};

inline constexpr std::array<std::string_view, 5> DenominationLetters{"C", "D", "H", "S", "NT"};

inline constexpr std::array<std::string_view, 4> ScoringNames{"IMP", "MP", "Rubber", "Match"};

// The date of a game that WriteINIDeal writes: PBN's "yyyy.mm.dd".
inline constexpr std::string_view kNewDealDateFormat = "yyyy.mm.dd";

// North-South's score of a board that has none (unscored); a host program
// stores it as the board's "Score" for a hand seen but not played.
inline constexpr int kNoScore = -999;

// Index 0: an excluded game, index 1: an included one.
inline constexpr std::array<char, 2> ExcludeMarks{'-', '+'};

// ---- Free routines (Imps.cpp, HandParsing.cpp) ------------------------------

// IMPs for a North-South score difference: the number of scale thresholds not
// above |d|, with the sign of d.
int ImpsForDifference(int d);

namespace detail {
// Finds an entry of a list by its whole text or by its name, ignoring letter
// case, without a scan: the first match, as the list's own IndexOf or
// IndexOfName would give. The positions are rebuilt when the list's count
// changes or a remembered position no longer holds its text; Appended keeps
// them current when the owner adds a line at the end.
class ListLookup {
 public:
  explicit ListLookup(bool byName) : byName_(byName) {}
  int Find(const TStringList& list, std::string_view key);
  void Appended(const TStringList& list, int index);
  void Reset() { count_ = -1; }

 private:
  std::string_view KeyAt(const TStringList& list, int index) const;
  // The remembered line of key (-1 when none), and whether some line of the
  // same hash no longer holds the key it was remembered for.
  int Remembered(const TStringList& list, std::string_view key, bool& stale) const;
  int RememberedByHash(const TStringList& list, std::string_view key, std::uint64_t hash, bool& stale) const;
  void Remember(const TStringList& list, int index);
  void Rebuild(const TStringList& list);

  bool byName_;
  int count_ = -1;
  // The first line of each key, by the folded hash of the key: a lookup
  // folds and hashes in place, where keys kept as strings cost a folded
  // copy of the key and of the line it finds, every game and parse.
  std::unordered_multimap<std::uint64_t, int> first_;
};

class GameParser;  // the steps of ParseHand (HandParsing.cpp)

// A table as the deal index sorts it: its deal, a view of the store's line,
// and its section's name, both owned by the store.
struct DealTable {
  std::string_view deal;
  const std::string* section;
  int place;  // the section's index in the store
  std::uint64_t lead;  // the deal's first bytes, ordered as the sort orders them
};
}  // namespace detail

// How much of a game ParseHand reads. ScoreOnly sets what the score needs
// (dealer, vulnerability, declarer, contract, result, NSScore) and makes the
// same write-backs (Room, Score) with the same values as Whole, leaving the
// other fields as they were and DealList empty (the game's lines are read
// where the store keeps them); trPlayer stays as ReadGame cleared it (but
// for South, read when a later table without a room is named after South)
// and trOpponentList does not learn the game's players: the IMP pass scores
// every table of a deal and needs nothing else of them.
// ForWriting sets what ScoreOnly sets, with the same write-backs, leaves
// ErrorList as Whole leaves it (the same complaints about the deal) and
// DealList empty: LinesForWriting then holds the lines Whole leaves in
// DealList (the same rewrites of Room, Vulnerable, Auction, Declarer,
// Contract, Score, Result and the auction and play comments). Of the
// rest of what Whole sets, the event fields (trEvent, trSite, trDate,
// trRound, trScoring, trTable, the teams), the par (trParTable, trDD,
// trPar..., DDOutput), trResultStr, ActualPlays and trScoreIMP, trScoreMP
// and trScorePercentage keep the values of the last game that set them;
// AuctionList (unless the declarer came from it), trPlays, trAlerts, trNAGs,
// NSIMPs, NSMPs and trPlayer (as for ScoreOnly) stay as ReadGame cleared
// them; trOpponentList does not learn the game's players. The writer reads
// those lines alone, and a conversion reads none of those fields after
// writing.
enum class GameParse : std::uint8_t { Whole, ScoreOnly, ForWriting };

// The object a host program associates with each item of a filter list.
// Include saves the item with "+", Exclude (alone) with "-"; an item with
// neither flag is not saved.
class TFilterItem : public TObject {
 public:
  bool Include = false;
  bool Exclude = false;
};

// ---- The game file ---------------------------------------------------------

class TBridgeINI : public TBiggerINIFile {
 public:
  // Create: a store with sorted sections, the lists, then the file f (PBN or
  // LIN by its extension) loaded, indexed and, when some deal was played at
  // several tables, scored in IMPs and matchpoints.
  explicit TBridgeINI(const std::filesystem::path& f);
  ~TBridgeINI() override;
  TBridgeINI(const TBridgeINI&) = delete;
  TBridgeINI& operator=(const TBridgeINI&) = delete;

  // ---- State of the file: what was loaded and what it said about itself
  // (GameLoad.cpp, LinImport.cpp) ----
  // Reads f into the store (First 0: the first file, which also names the
  // store) and rebuilds the deal index. A missing file only sets the name.
  void TackOnFile(const std::filesystem::path& f, int First);
  // Drops the maker's "%KVL " first line from InputData, keeping its player.
  void ReadHeaderLine();
  // Reads InputData as LIN text into tempINI (the object itself when loading).
  void ConvertFromLIN(TBiggerINIFile& tempINI);
  std::string BBOPlayer;    // the player named on the maker's "%KVL " line
  bool NewKVLFile = false;  // the file began with that line
  TStringList ErrorList;    // complaints about boards, one line each
  // Owned by the host program (none here); items carry TFilterItem objects.
  std::array<TStringList*, 15> Filters{};
  TStringList FilterList;

  // ---- Current game: the section ReadGame made current, its lines in
  // DealList and its tags spread into the fields (HandParsing.cpp) ----
  // Makes aSection the current game; with Parse, runs ParseHand, which also
  // writes the board's "Score" (and, for a deal of several tables, its
  // "Room") back into the store.
  void ReadGame(const std::string& aSection, bool Parse);
  void ParseHand(GameParse parse = GameParse::Whole);
  // Writes name=value into the current game's section and into DealList;
  // an empty value changes nothing. Not the store's WriteINI.
  void WriteINI(const std::string& name, const std::string& value);
  // WriteINI unless value is exactly "?".
  void WriteINI_if(const std::string& name, const std::string& value);
  // result: in, the caller's value; out, the room.
  void DefaultRoom(std::string& result);
  void SetupOpponentList();
  void ParseHandBits(const std::string& Deal);
  std::string ContractFromBids();
  void FillIN_PlayRecord();
  std::string MatchName() const;
  int PlayerSits(const std::string& aPlayer) const;
  bool CheckDate(const std::string& Date) const;

  std::string Section;  // the current game (not the store's Section)
  TStringList DealList;
  // The lines the writer reads: after a parse for writing, the lines it
  // left (views into the store's section, valid until the section changes
  // or the next parse); after any other parse, DealList's as they stand.
  GameLines& LinesForWriting();
  // DealList takes the lines a parse for writing left, as the writer may
  // have changed them; nothing happens after any other parse.
  void LinesForWritingToDealList();
  std::string trEvent, trSite, trBoard, trDate, trRound, trDeal, trContract,
      trCompetition, trDealer, trDeclarer, trCarryOver, trResult, trGenerator,
      trParContract, trParTable, trParDeclarer, trParNSScore, trPlay,
      trHomeTeam, trVisitTeam, trBidSystemNS, trBidSystemEW, trRoom, trTable,
      trScoring, trScore, trScoreIMP, trScoreMP, trScorePercentage,
      trVulnerable;
  std::array<std::string, 4> trPlayer;  // by seat North, East, South, West
  handtype Declarer = handtype::North;
  handtype Dealer = handtype::North;
  TVul trVul = TVul::None;
  TBid trBid = TBid::Pass;
  int trDoubled = 0;
  int trMade = 0;
  int DeclarerTricks = 0;
  std::array<int, 16> trHandBit{};  // seat * 4 + suit; bit r for rank r
  TStringList AuctionList;
  TStringList trAlerts;
  TStringList trPlays;
  TStringList trNAGs;
  TStringList trCommentators;
  std::array<std::array<std::string, 4>, 13> ActualPlays;  // [trick][seat]
  std::array<std::string, 4> ForeignSeat;
  std::string ForeignPass;
  // What a host program that plays hands tells this file (the converter
  // leaves it at its start values).
  TPlayState PlayState;

  // ---- Indexes: which sections hold the same deal, the order in which the
  // distinct deals are processed, which are excluded (DealIndex.cpp) ----
  void BuildDealIndex();
  void ExcludeNone();
  TStringList trDeals;  // deal=section,section,...; sorted once built
  TStringList trDealOrder;
  TStringList trProcessOrder;
  TStringList trCurrentTables;
  TStringList trMatchList;
  TStringList trOpponentList;
  std::string trExcludedHand;  // one ExcludeMarks character per section
  std::string trCurrentDeal;
  bool trIncludeAll = false;
  int HandNo = 0;  // position of the current game in trProcessOrder
  int _NumTables = 0;
  int _MaxTables = 1;
  int trLastTable = 0;

  // ---- Results: contract, result and score of the current game, its
  // texts, IMPs and matchpoints, par (Results.cpp, Imps.cpp,
  // ParResults.cpp). Routines named as queries change nothing. ----
  // Sets trBid and trDoubled from trContract; true when it names a call.
  bool ParseContract();
  // Sets DeclarerTricks from the board's "Result"; true when it is usable.
  bool ParseResult();
  // Scores the board from trBid, trDoubled and trResult when they allow it,
  // writing trScore and the board's "Score"; returns North-South's score,
  // kNoScore for a board that has none.
  int ScoreBoard();
  int GetResult() const;
  int ResultMade() const;
  int ParseScore() const;
  double GetReal(const std::string& value) const;
  std::string ResultSTR() const;
  std::string DisplayContract(const std::string& aContract, const std::string& aDec) const;
  bool Defender() const;
  void BadData(const std::string& data, const std::string& msg);
  void CheckScoringMode();
  void CalculateAllIMPS();
  // Writes the trick table trDD and its par into every table of the deal.
  void WriteDDResults();
  // Makes aSection the current game without scoring it (a parse would write
  // the board's score back, and the writer would then write a "Score" tag the
  // file never had), takes tricks as its trick table and writes it and its
  // par into every table of the deal through WriteDDResults.
  void StoreDDResults(const std::string& aSection, const THandTrumpArray& tricks);
  std::string ParResultSTR() const;
  int NSScore = 0;
  double NSIMPs = 0;
  double NSMPs = 0;
  std::string trResultStr;
  tDDOutput DDOutput{};
  TBid trParBid = TBid::Pass;
  handtype trParDec = handtype::North;
  int trParMade = 0;
  THandTrumpArray trDD{};

  // ---- Navigation, hand status, section writers, stored filters and the
  // deal writer: for interactive host programs (Navigation.cpp) ----
  ThdStatus HandStatus(int aHandNo, const std::string& aPlayer);
  int FirstHandWithStatus(const std::string& aPlayer, TStatusSET StatusSET);
  int FirstHandNotSeen(const std::string& aplayer);
  int FirstHandPlayed(const std::string& aplayer);
  int FirstHandNotPlayed(const std::string& aplayer);
  int LastHandPlayed(const std::string& aplayer);
  int LastHandSeen(const std::string& aplayer);
  void GetPriorDeal();
  void GetNextDeal();
  void WriteSection(const std::string& aSection, const TStringList& aList);
  void WriteLines(const std::string& aSection, const TStringList& aList);
  void StoreFilters();
  // TabBox is not used; the filter lists come from Filters.
  void SaveFilters(const TStringList* TabBox = nullptr);
  void SetupDealStr();
  // Writes the deal of the fields as a new game, dated today in dateFormat
  // (letters as FormatDateTime reads them).
  void WriteINIDeal(std::string_view dateFormat = kNewDealDateFormat);

 private:
  // Steps of loading, reading and scoring that only this class calls.
  void ReadPBNText(TextFilePieces& pieces);
  void ClearTable();
  // ReadGame without reading the deal: the caller vouches that name is a
  // table of the current deal, so the tables stay as they are. The parse
  // that follows sets trDeal.
  void SelectGame(const std::string& name);
  void SetupTables();
  // deal and dealer: the values of the game's tags of those names.
  void ParseDeal(const std::string& deal, const std::string& dealer);
  // The room rule of DefaultRoom, from trRoom (in: the game's own room) to
  // result, with its write-back into the store; DealList is left alone.
  void NameRoom(std::string& result);
  // ParseResult of the result text given.
  bool ReadTricks(std::string result);
  void SetupActualPlays();
  void ParseParResults();
  // The par of a trick table given as the items of trParTable.
  void GetParResults(const std::vector<std::string>& items);
  void CalculateIMPS();
  // WriteString(Section, the tag's name, value). While a parse runs, and
  // the section's list is the one its walk read, the tag's line is the one
  // the walk found (or none: the line is appended), with no search; tags_
  // then follows a line appended.
  void WriteParsedTag(GameTag tag, std::string_view value);
  // The store's write of the tag's key=value into lines, a section's list,
  // where at (as GameTagValues::LineOf gives it for these lines) says the
  // line is: rewritten in place, appended with no search, or searched for
  // when kNotRead or when value is empty. The line the tag's first line now
  // is, or kNotRead.
  int PutTagLine(TStringList& lines, GameTag tag, std::string_view value, int at);
  // Fills trDeals and trDealOrder from the tables sorted by deal.
  void GroupTablesByDeal(const std::vector<detail::DealTable>& tables);

  friend class detail::GameParser;
  detail::GameTagValues tags_;  // the current game's tags, read by ParseHand
  // While a parse runs, the store lines its walk read: the write-backs of
  // the parse find their lines in tags_.
  const TStringList* parsedLines_ = nullptr;
  // A parse for writing runs: it keeps its lines in writtenLines_, which
  // hold the section's text of a line before a write-back changes it.
  bool writingParse_ = false;
  // writtenLines_ holds the lines of the last parse, a parse for writing.
  bool linesHeld_ = false;
  GameLines writtenLines_;
  // The room in which a parse rewrites the auction's calls.
  CommaTextItems normalisedCalls_;
  // The deal text ParseDeal read last and what its strict walk gave
  // (holdings valid when fault is None).
  struct WalkedDeal {
    std::string text;
    DealTextFault fault = DealTextFault::None;
    THoldingMasks holdings{};
    bool capitals = true;  // the text has no small letter
  };
  WalkedDeal walkedDeal_;
  // What the deal index's walk of a deal's cards gave, by line of trDeals:
  // the tables of a deal are scored and written one after another, and
  // each parse would walk the cards again. Packed, as a file of many deals
  // keeps one each.
  struct DealHoldings {
    std::array<std::uint16_t, 16> masks{};
    bool readAsWritten = false;  // ReadDealText gives these holdings
    static DealHoldings Of(std::string_view deal, const THoldingMasks& masks);
  };
  std::vector<DealHoldings> dealHoldings_;
  int currentDealLine_ = -1;  // trCurrentDeal's line of trDeals, as SetupTables found it
  // The holdings of deal when it is the current deal as its line spells it
  // and ReadDealText reads it as the index did; nullptr otherwise.
  const DealHoldings* IndexedHoldings(std::string_view deal) const;
  std::vector<int> Scores;  // work array of the IMP pass; kNoScore: no score
  // Lookups beside the lists, so that ReadGame, SetupTables and
  // SetupOpponentList stay constant-time on files of many games.
  detail::ListLookup processOrderLookup_{false};
  detail::ListLookup dealLookup_{true};
  detail::ListLookup opponentLookup_{true};
};

}  // namespace bridge
