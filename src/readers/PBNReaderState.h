// Working state of one ParsePBNLines call (internal to the readers module).
//
// The scanner (PBNReader.cpp) walks each line and recognises comments and tags;
// the section handlers (PBNReaderAuction.cpp, PBNReaderSections.cpp) collect
// the lines of the Auction, Play and table sections and parse Note tags.
// Positions are 0-based byte offsets into the current line; every marker the
// reader looks for is ASCII.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Messages.h"
#include "platform/StringList.h"
#include "readers/PBNReader.h"

namespace bridge {

class TPBNReader {
 public:
  TPBNReader(std::span<const std::string_view> lines, TBiggerINIFile& target);
  // Reads every line into the target and shows the first read errors.
  void Run();

 private:
  // ---- scanner and tags (PBNReader.cpp) ----
  void ReadLine(int i);
  void CheckDamaged();
  void ScanStep();
  void TakeComment();
  void ContinueBraceComment();
  void FindTag();
  void ContinueTag();
  void ParseTag(std::string_view text, std::size_t tagStart, std::size_t tagEnd);
  bool ApplyCoreAndInheritance(std::string_view text);
  std::string InheritTagValue(const std::string& name, std::string value);
  void BeginGame(int i);
  void WriteGameNAGs();
  void FlushComments();
  void AddReadError(const ProblemKind& kind, std::string_view text);
  void SkipLine() { ScanPos = Line.size(); }
  int SectionCount() const;
  void WriteINI(const std::string& name, const std::string& value);

  // ---- auction (PBNReaderAuction.cpp) ----
  void StartSection(int k);
  void ReadAuctionLine();
  void JoinAnnotationTokens();
  std::string NormaliseCallWord(std::string t) const;
  std::string ParseCall(const std::string& t);
  void TakeSymbol(std::string& rest, std::string_view symbol, const char* nag);
  void TakeDollarNAGs(const std::string& rest);
  std::string BuildNAGSuffix();
  bool AuctionComplete() const;
  void FinishAuction();

  // ---- play, tables and notes (PBNReaderSections.cpp) ----
  void ReadPlayLine();
  bool PlayComplete() const;
  void FinishPlay();
  void ReadOptimumResultLine();
  void ReadOptimumPlayLine();
  void WriteSectionAndClose();
  void ParseNoteTag();
  std::string_view Rest() const { return Line.substr(ScanPos); }

  std::span<const std::string_view> Lines;
  TBiggerINIFile& Target;

  std::string_view Line;  // the current line after its leading characters are stripped
  TPBNReadState State = TPBNReadState::rsNone;
  std::size_t ScanPos = 0;
  std::string CurrentKey;
  std::string TagValue;
  std::string BoardText;
  std::string OpenTag;  // text of a tag whose "]" is still to come (rsTag)
  std::vector<std::string> Calls;
  std::vector<std::string> Comments;
  int LineIndex = 0;  // of the line being read, from 0
  std::vector<std::string> PendingNAGs;
  std::vector<std::string> GameNAGs;
  TStringList PrevTags;
  TStringList StickyTags;
  std::vector<std::string> Tokens;
  int CardsPlayed = 0;
  int ExpectedRows = 0;
  bool Damaged = false;
  int SectionCounter = 0;
};

}  // namespace bridge
