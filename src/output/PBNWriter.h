// The PBN writer: WritePBNFile and its steps.
//
// Contract:
// - A TPBNWriter lives for one WritePBNFile call. It builds the output as
//   text, line by line, and never touches the file system; HandOnLines moves
//   that text out as encoded bytes, and WritePBNFile saves those.
// - The steps read the game's current lines (LinesForWriting: the game last
//   read by ReadGame) and append lines. WriteGame may remove the game's
//   "Score" line from them (a game without a contract shows none), once its
//   lines are written; nothing else in the game changes. The lines fold
//   letter case, as every list of the store does.
// - Which tags every section of the store shares is worked out once for the
//   file (FindCommonTags); until then nothing is shared.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "output/SharedTags.h"
#include "platform/NamesByPlace.h"
#include "platform/StringList.h"

namespace bridge {

// Writes game's games to F for the target program. What: 0 the current game
// only, 2 every game of trProcessOrder, any other value the included games of
// trProcessOrder; each is made current in turn (ReadGame, then the parse for
// writing: the fields that parse leaves alone keep other games' values), and
// the game current before is read again, whole, when its section exists. Throws
// EFileError when F cannot be written.
void WritePBNFile(TBridgeINI& game, const std::filesystem::path& F, int What);
// The bytes WritePBNFile writes (the output code page, CR LF line ends); it
// changes the game as WritePBNFile does and touches no file. Room for
// expectedSize bytes is made at once (a caller may pass the input's size):
// grown by doubling, tens of megabytes were held twice while they moved.
// With shared known (PruneForQuorvel worked it out for the store as it
// stands), its lines are taken for the shared tags instead of reading every
// section again.
std::string RenderPBNFile(TBridgeINI& game, int What, std::size_t expectedSize = 0,
                          SharedTags* shared = nullptr);
// The same bytes handed to take in order, in pieces of about a megabyte, as
// the games are written, so that no more than a piece is held at a time.
void RenderPBNFile(TBridgeINI& game, int What, const std::function<void(std::string_view)>& take,
                   SharedTags* shared = nullptr);

// The maker's header line; the player name follows the blank.
inline constexpr std::string_view kKVLHeader = "%KVL 7.78 ";

class TPBNWriter {
 public:
  explicit TPBNWriter(TBridgeINI& game) : game_(game) {}

  // True while the game being written is the first one after the header.
  bool FirstGame = false;

  // Appends line, which holds no line break, as a line.
  void AddLine(std::string_view line);
  // The lines written and not handed on yet; ClearLines drops them.
  std::vector<std::string> PendingLines() const;
  void ClearLines() { text_.clear(); }

  // Tags shared by every section of the store; a no-op for fewer than two.
  void FindCommonTags();
  // The same, worked out already (FindSharedTagLines, or the pruning).
  void UseCommonTags(TStringList shared);
  // The current game: mandatory tags, the others in sorted order, a blank line.
  void WriteGame();
  // Moves the lines written so far to the end of bytes, encoded, each with
  // its CR LF. A file of a hundred thousand games held its millions of lines
  // whole beside the store; handed on after each game, only the game being
  // written is held. With keepLastOpen the last line's CR LF stays until the
  // next game is written: a comment that began on a tag's line joins it.
  void HandOnLines(std::string& bytes, bool keepLastOpen);
  // [name "value"], the value unescaped; a value given in two pieces is
  // written as one (a shared value's "##", a note's number), built in place.
  void AddTagLine(std::string_view name, std::string_view value, std::string_view valueRest = {});
  // Stored comments (the comma-text of a "_" line) as lines after the last.
  void WriteComments(std::string_view comments);

  // Auction or Play: the tag line, then the tokens four to a line; after an
  // auction, the notes. Nothing at all for a value of fewer than two items.
  void WriteTokenSection(std::string_view tag, std::string_view value);
  // Note tags 1 to 32 of the current game.
  void WriteNotes();
  // OptimumResultTable: the tag line and one padded line per trick count.
  void WriteResultTable(std::string_view tag, std::string_view value);

 private:
  // A line of the game written as an other tag; tag is its SupportedTags
  // index, -1 for none. text views the game's line, which stays as it
  // is while the game is written; its name is its first nameLength bytes.
  struct OtherLine {
    int line;
    int tag;
    std::string_view text;
    std::size_t nameLength;
  };

  void IndexGame();
  static void SortByLine(std::vector<OtherLine>& lines);
  // The value a lookup of mandatory tag k's name gives; empty when none.
  std::string_view MandatoryValue(std::size_t k) const {
    return mandatoryValues_[k].value_or(std::string_view());
  }
  // The stored comments of tag; empty when it has none. Inline for a game
  // without comment lines, as every pruned game is: asked for each tag.
  std::string_view CommentsOf(std::string_view tag) const {
    return commentLines_.empty() ? std::string_view() : SearchComments(tag);
  }
  std::string_view SearchComments(std::string_view tag) const;
  void WriteMandatoryTag(std::size_t tag);
  void WriteOtherTags();
  void WriteOtherTag(std::string_view name, std::string_view value, int tag);
  // The items of a comma-text into tokens_, as views. True when the value
  // was split at its commas as it stands: every item then views the value,
  // one comma after the one before.
  bool ReadTokens(std::string_view value);
  // The lines of tokens_[1..], four to a line, one token at a time or a
  // line's run of value whole where it can be.
  void WriteTokenLines(std::string_view value);
  bool ValueShared(std::string_view name, int tag) const;

  // A result table laid out for its header: the seat and denomination cells
  // that open each row, the same in every game, and the trick counts'
  // column. A file's tables nearly always share one header, so the layout
  // is kept until a header differs.
  // The whole rows of trick counts 0 to 13 are kept too, each made the first
  // time it is written (empty until then), by row and count.
  struct TableLayout {
    std::string header;
    // Whether the header is read from a value as it stands: not empty, no
    // quote and no blank.
    bool plainHeader = false;
    std::vector<std::string> rowHeads;
    int tricksWidth = 0;
    bool tricksRight = false;
    std::vector<std::string> rows;
  };
  const TableLayout& LayoutFor(std::string_view header);
  // Row row of the table laid out last, showing cell, with its line break.
  void AppendTableRow(std::string& text, std::size_t row, std::string_view cell) const;
  // The kept row of row showing cell, a trick count as written (tricks);
  // made the first time it is asked for.
  const std::string& KeptRow(std::size_t row, int tricks, std::string_view cell);
  // A table whose value is the last layout's header as it stands, a comma
  // and then nothing but trick counts between commas (nearly every table),
  // written from its kept rows in one piece. False, with nothing written,
  // for any other value.
  bool WriteKeptRows(std::string_view tag, std::string_view value);

  // Appends a blank and text to the last line (text alone as a line when
  // there is none).
  void JoinLastLine(std::string_view text);

  static constexpr std::string_view kLineBreak = "\r\n";

  TBridgeINI& game_;
  // The lines written and not handed on, each ended by CR LF, in UTF-8:
  // the output code page comes once for a whole game when it is handed on,
  // instead of a string and an encoding call for every line.
  std::string text_;
  bool wroteGame_ = false;
  // The tags every section shares, as a sorted name=value list, and what the
  // writer asks of it, fixed for the file: whether each mandatory tag is
  // there, and whether each supported tag is there with a value.
  TStringList commonTags_;
  std::array<bool, kMandatoryTagCount> mandatoryShared_{};
  std::array<bool, SupportedTags.size()> valueShared_{};
  // The current game as IndexGame found it, as views into its lines: for
  // each mandatory tag the value a lookup of its name gives (none when no
  // line has it), the lines of the other tags (sorted when they are
  // written), the comment lines (sorted), and the Score line that leaves
  // the lines once the game is written (-1 for none).
  std::array<std::optional<std::string_view>, kMandatoryTagCount> mandatoryValues_{};
  std::vector<OtherLine> otherLines_;
  std::vector<OtherLine> commentLines_;
  // The SupportedTags index of each line's name (-1 for none), by place.
  NamesByPlace<int> tagsByPlace_;
  int droppedScoreLine_ = -1;
  // The calls or cards of the token section being written, as views into
  // its stored value, or into heldTokens_ for an item that held a doubled
  // quote (unquoted, it is no longer in the value as it stands).
  std::vector<std::string_view> tokens_;
  std::deque<std::string> heldTokens_;
  // The layout of the last result table written (no rows before the first).
  TableLayout table_;
};

// Appends a stored call or card to line as written: the call, then its note
// reference and each NAG suffix, separated by blanks ("1NT=1=$2" gives
// "1NT =1= $2"). Built in place: a play or auction has hundreds of them.
void AppendToken(std::string& line, std::string_view token);

}  // namespace bridge
