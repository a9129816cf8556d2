// The PBN reader: the text lines of a PBN game file into board sections of a
// sectioned store.
//
// Contract:
// - One section per game, named by ZeroPad(n, 6); the first game takes the
//   number of sections the store held on entry, each game begun the next one.
//   A number that receives no write leaves a gap.
// - Keys of a board section: every tag by its name (all-capital names
//   re-cased), "_" + tag for the comments that follow a tag, "_HEADER" for
//   those before the first tag, "NoteNN" for numbered notes, "NAGs", and the
//   comma-text values "Auction", "Play", "OptimumResultTable" and
//   "OptimumPlayTable" whose first item is the tag's own value.
// - The reader only writes into Target.Section, through Target.WriteINI
//   (holding the section's lines for a game's run of writes); it never
//   reads the store back, and nothing else may change the store while it
//   reads. It leaves Target.Section at the last game begun.
// - Malformed input never throws: each bad line is reported as a problem
//   (platform/Messages) with the board being read and its line number, and
//   the reader goes on with the next line.
// - Everything a call keeps while it reads belongs to that call, so calls on
//   different stores may run at the same time.
#pragma once

#include <cstdint>
#include <string_view>

namespace bridge {

class TBiggerINIFile;
class TStringList;
class TextLines;

// Order matters: a section tag's index among Auction, Play,
// OptimumResultTable, OptimumPlayTable plus 3 is the state it opens.
enum class TPBNReadState : std::uint8_t {
  rsNone,
  rsBracket,
  rsTag,
  rsBidding,
  rsPlaying,
  rsOptimumResult,
  rsOptimumPlay
};

void ParsePBNLines(const TStringList& Lines, TBiggerINIFile& Target);
// The same over lines the caller keeps: a file of a hundred thousand games
// is read without a list of millions of line copies, and over pieces drawn
// from the file, without its whole text (the lines read are let go).
void ParsePBNTextLines(TextLines& Lines, TBiggerINIFile& Target);

}  // namespace bridge
