// Loading a game file: its text into the store, its header line, and the
// current game's fields (players, rooms, opponents).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/TextFile.h"
#include "readers/PBNReader.h"

namespace bridge {

namespace {

constexpr ProblemKind kUnsupportedFile{"Only .PBN, and .LIN files can be read.",
                                       "files that are neither .PBN nor .LIN"};
// The maker's own first line; what follows its version is the player's name.
constexpr std::string_view kKvlMarker = "%KVL ";
constexpr const char* kFirstRoom = "Open";

// The extension as the file name spells it, dot included: everything from
// the last "." of the file part (so ".pbn" alone is an extension too).
std::string FileExtension(const std::filesystem::path& f) {
  const std::string name = f.filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::filesystem::path ChangeFileExt(const std::filesystem::path& f, const std::string& ext) {
  std::string name = f.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return f.parent_path() / (name + ext);
}

bool FileExists(const std::filesystem::path& f) {
  std::error_code ec;
  return std::filesystem::is_regular_file(f, ec);
}

}  // namespace

TBridgeINI::TBridgeINI(const std::filesystem::path& f) : TBiggerINIFile("", true) {
  FNoBlanks = true;
  TackOnFile(f, 0);
  for (std::size_t seat = 0; seat < ForeignSeat.size(); ++seat) {
    ForeignSeat[seat] = std::string(SeatNames[seat]).substr(0, 1);
  }
  ForeignPass = "Pass";
}

TBridgeINI::~TBridgeINI() = default;

void TBridgeINI::TackOnFile(const std::filesystem::path& f, int First) {
  // The store is named after a made-up ".ini" file; problems name the file read.
  const ScopedProblemFile problemFile(f.string());
  if (!FileExists(f)) {
    SetFileName(f.string());
    return;
  }
  const std::string ext = UpperCase(FileExtension(f));
  // A PBN file is parsed from its text piece by piece: its whole text, or a
  // list of its millions of lines, beside the store took more memory than the
  // games themselves.
  std::optional<TextFilePieces> pieces;
  if (ext == ".PBN")
    pieces.emplace(f);
  else
    InputData.LoadFromFile(f);
  if (First == 0) SetFileName(ChangeFileExt(f, ".ini").string());
  if (ext == ".PBN") {
    ReadPBNText(*pieces);
  } else if (ext == ".LIN") {
    ConvertFromLIN(*this);
  } else {
    ReportProblem(kUnsupportedFile, {}, 0);
  }
  BuildDealIndex();
  trCurrentDeal.clear();
  ExcludeNone();
  _NumTables = 1;
  if (_MaxTables > 1 && DealList.Values("ScoreIMP").empty()) CalculateAllIMPS();
  FHasChanged = true;
}

void TBridgeINI::ReadPBNText(TextFilePieces& pieces) {
  TextLines lines([&pieces](TextPiece& piece) { return pieces.Next(piece); });
  InputData.Clear();
  if (lines.Has(0)) InputData.Add(std::string(lines[0]));
  ReadHeaderLine();
  InputData.Clear();
  if (NewKVLFile) lines.DropFirst();
  ParsePBNTextLines(lines, *this);
}

void TBridgeINI::ReadHeaderLine() {
  NewKVLFile = InputData.Count() > 0 && InputData[0].starts_with(kKvlMarker);
  BBOPlayer.clear();
  if (!NewKVLFile) return;
  const std::string& line = InputData[0];
  if (line.size() > kKvlMarker.size()) {
    const std::size_t blank = line.find(' ', kKvlMarker.size());
    if (blank != std::string::npos) BBOPlayer = line.substr(blank + 1);
  }
  InputData.Delete(0);
}

void TBridgeINI::ClearTable() {
  AuctionList.Clear();
  trAlerts.Clear();
  trPlays.Clear();
  trNAGs.Clear();
  Declarer = Dealer;
  DeclarerTricks = 0;
  trDoubled = 0;
  for (std::string& player : trPlayer) player.clear();
  NSIMPs = 0;
  NSMPs = 0;
  NSScore = 0;
}

void TBridgeINI::WriteINI(const std::string& name, const std::string& value) {
  if (value.empty()) return;
  WriteString(Section, name, value);
  DealList.SetValue(name, value);
}

void TBridgeINI::WriteParsedTag(GameTag tag, std::string_view value) {
  // While a parse runs, the lines it walked are the section's, found by the
  // lookup a write would make (nothing between moved the store's
  // remembered section): the store hands them out const to readers only.
  TStringList& lines =
      parsedLines_ != nullptr ? const_cast<TStringList&>(*parsedLines_) : SectionForWriting(Section);
  const int at = &lines == parsedLines_ ? tags_.LineOf(tag) : detail::GameTagValues::kNotRead;
  if (writingParse_ && &lines == parsedLines_) {
    // The writer shows the file's own text of a line the store rewrites;
    // a write that searches may change any line.
    if (at >= 0) {
      writtenLines_.HoldBaseLine(at);
    } else if (at == detail::GameTagValues::kNotRead || value.empty()) {
      writtenLines_.HoldAll();
    }
  }
  const int now = PutTagLine(lines, tag, value, at);
  if (now != at) tags_.SetLineOf(tag, now);
}

int TBridgeINI::PutTagLine(TStringList& lines, GameTag tag, std::string_view value, int at) {
  using detail::GameTagValues;
  const std::string_view key = NameOfTag(tag);
  if (value.empty() || at == GameTagValues::kNotRead) {
    // A bare key is a line without a name.
    PutKeyLine(lines, key, value, KeyPresence::Unknown);
    return GameTagValues::kNotRead;
  }
  if (at == GameTagValues::kAbsent) {
    PutKeyLine(lines, key, value, KeyPresence::Absent);
    return lines.Count() - 1;
  }
  // The store leaves a line that already reads key=value as it is.
  if (IsJoined(lines[at], key, "=", value)) return at;
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);
  lines.SetString(at, line);
  FHasChanged = true;
  return at;
}

GameLines& TBridgeINI::LinesForWriting() {
  if (!linesHeld_) writtenLines_.Show(DealList);
  return writtenLines_;
}

void TBridgeINI::LinesForWritingToDealList() {
  if (!linesHeld_) return;
  DealList.Clear();
  for (const std::string* line : writtenLines_.Lines()) DealList.Add(*line);
  linesHeld_ = false;
}

void TBridgeINI::WriteINI_if(const std::string& name, const std::string& value) {
  if (value != "?") WriteINI(name, value);
}

// Each player's partners over the file, as "\NAME\" entries keyed by the
// player's name in capitals.
// Every game is parsed at least twice (scored, then written), so the names
// are folded once per parse and a known line is read in place.
void TBridgeINI::SetupOpponentList() {
  std::array<std::string, 4> upper;
  for (std::size_t seat = 0; seat < trPlayer.size(); ++seat) upper[seat] = UpperCase(trPlayer[seat]);
  for (std::size_t seat = 0; seat < trPlayer.size(); ++seat) {
    const std::string& key = upper[seat];
    const std::string entry = "\\" + upper[(seat + 2) % 4] + "\\";
    const int line = opponentLookup_.Find(trOpponentList, key);
    if (line < 0) {
      trOpponentList.Add(key + "=" + entry);
      opponentLookup_.Appended(trOpponentList, trOpponentList.Count() - 1);
      continue;
    }
    // The line was found by its name, so it holds "=": name=partners.
    const std::string& text = trOpponentList[line];
    const std::string_view partners = std::string_view(text).substr(text.find('=') + 1);
    if (partners.find(entry) == std::string_view::npos) trOpponentList.SetString(line, text + entry);
  }
}

void TBridgeINI::DefaultRoom(std::string& result) {
  trRoom = DealList.Values("Room");
  NameRoom(result);
  if (_NumTables > 1) DealList.SetValue("Room", result);
}

void TBridgeINI::NameRoom(std::string& result) {
  if (_NumTables <= 1) return;
  if (!trRoom.empty()) {
    result = trRoom;
  } else if (trLastTable == 0) {
    result = kFirstRoom;
  } else {
    // A later table without a room of its own is named after its South player.
    result = trPlayer[static_cast<std::size_t>(handtype::South)];
  }
  trRoom = result;
  if (!result.empty()) WriteParsedTag(GameTag::Room, result);
}

}  // namespace bridge
