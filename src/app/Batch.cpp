// The batch: every PBN (and LIN) file of the chosen folder tree converted into the output tree.
#include "app/Batch.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/FolderSearch.h"
#include "app/KnownFolders.h"
#include "game/DoubleDummyTables.h"
#include "game/Game.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"
#include "platform/CaseFold.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr const char* kPbnMask = "*.pbn";
constexpr const char* kLinMask = "*.lin";
constexpr const char* kPbnExtension = ".pbn";
constexpr const char* kLinSuffix = "-lin";
constexpr const char* kOutputFolderName = "Quorvel PBN Files";
constexpr const char* kFilesConverted = " files converted";
// Files the target program wrote itself carry this prefix (letter case counts).
constexpr std::string_view kQuorvelPrefix = "QV ";
constexpr int kWriteAllGames = 2;

constexpr const char* kNoFolderError = "Folder not found: ";
constexpr const char* kNoDesktopError =
    "No Desktop Folder found: there is no folder to write the converted files to; "
    "nothing was converted.";
constexpr const char* kCreateFolderError = "Cannot create folder \"";
constexpr const char* kSelfOverwriteMessage =
    "Skipped, because the converted file would replace the file itself: ";

// The cursor goes back to normal also when the batch stops on an error.
class IdleOnExit {
 public:
  explicit IdleOnExit(BatchHost& host) : host_(host) {}
  ~IdleOnExit() {
    try {
      host_.SetIdle();
    } catch (...) {
    }
  }
  IdleOnExit(const IdleOnExit&) = delete;
  IdleOnExit& operator=(const IdleOnExit&) = delete;

 private:
  BatchHost& host_;
};

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder of the chosen file (or the chosen folder itself), absolute, so
// that a bare file name still names its folder. No trailing separator except
// for the root. A folder that is gone would make the search fall back to the
// working folder, so it stops the batch instead.
std::string ChosenFolder(const fs::path& chosen) {
  std::error_code ec;
  fs::path folder = fs::absolute(chosen, ec);
  if (ec) folder = chosen;
  if (!fs::is_directory(chosen, ec)) folder = folder.parent_path();
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (!fs::is_directory(text, ec)) throw EBatchError(kNoFolderError + text);
  return text;
}

std::string OutputRoot(const BatchOptions& options) {
  if (!options.outputRoot.empty()) return WithSeparator(options.outputRoot.string());
  const std::string desktop = GetDesktopFolder();
  if (desktop == kNoDesktopFolder) throw EBatchError(kNoDesktopError);
  return WithSeparator(desktop) + kOutputFolderName + '/';
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

std::string CountText(int count) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, count);
  return std::string(buf, res.ptr) + kFilesConverted;
}

struct Batch {
  BatchHost& host;
  std::string sourcePrefix;  // the chosen folder with one trailing separator
  std::string outputRoot;    // ends with a separator
  bool doubleDummy = false;
  DoubleDummyCache* tables = nullptr;  // the batch's, with doubleDummy
};

// Before pruning, so that the par keys WriteDDResults adds go with the
// other keys the target program does not read.
void AddTables(const Batch& batch, TBridgeINI& game) {
  if (!batch.doubleDummy) return;
  DoubleDummyControl control;
  control.progress = [&batch](std::size_t done, std::size_t total) {
    batch.host.ReportDealProgress(done, total);
  };
  control.cancelled = [&batch] { return batch.host.CancelRequested(); };
  AddDoubleDummyTables(game, *batch.tables, control);
}

std::string WithoutExtension(const std::string& file) {
  const fs::path p(file);
  return (p.parent_path() / p.stem()).string();
}

// The output names of the LIN files, relative to the chosen folder: the
// extension becomes ".pbn", and "-lin" comes before it when a PBN file of the
// same name (letter case aside) would be written to the same place.
std::vector<std::string> LinOutputNames(const Batch& batch, const TStringList& pbnFiles,
                                        const TStringList& linFiles) {
  std::set<std::string> pbnNames;
  for (int i = 0; i < pbnFiles.Count(); ++i)
    pbnNames.insert(LowerCase(WithoutExtension(pbnFiles[i])));
  std::vector<std::string> names;
  for (int i = 0; i < linFiles.Count(); ++i) {
    std::string name = WithoutExtension(linFiles[i]);
    if (pbnNames.contains(LowerCase(name))) name += kLinSuffix;
    names.push_back(name.substr(batch.sourcePrefix.size()) + kPbnExtension);
  }
  return names;
}

// Converts one found file to outputName (relative to the output root); false
// when it is skipped (not counted, not listed).
bool ConvertOneFile(const Batch& batch, const std::string& file, const std::string& outputName) {
  const fs::path source(file);
  if (source.filename().string().starts_with(kQuorvelPrefix)) return false;
  // A folder named like a game file is found by the mask; written as an empty
  // game file it would take the place of its own sub-folder's output folder.
  std::error_code ec;
  if (fs::is_directory(source, ec)) return false;
  const fs::path output(batch.outputRoot + outputName);
  if (SameFile(source, output)) {
    batch.host.ShowMessage(kSelfOverwriteMessage + file);
    return false;
  }
  TBridgeINI game(file);
  AddTables(batch, game);
  PruneForQuorvel(game);
  const fs::path outputFolder = output.parent_path();
  if (!outputFolder.empty() && !batch.host.FolderExists(outputFolder)) {
    batch.host.CreateFolder(outputFolder);
  }
  WritePBNFile(game, output.string(), kWriteAllGames);
  batch.host.ReportWrittenPath(output);
  return true;
}

}  // namespace

bool FileSystemFolderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void FileSystemCreateFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) throw EFileError(kCreateFolderError + path.string() + "\". " + ec.message());
}

void ConvertFolderTree(BatchHost& host) { ConvertFolderTree(host, BatchOptions{}); }

void ConvertFolderTree(BatchHost& host, const BatchOptions& options) {
  host.ClearResult();
  const std::optional<fs::path> chosen = host.ChooseFile();
  if (!chosen) return;
  host.SetBusy();
  IdleOnExit idle(host);
  ScopedMessageHandler messages([&host](const std::string& text) { host.ShowMessage(text); });

  const std::string folder = ChosenFolder(*chosen);
  TStringList found;
  FindFilesInFolder(folder, kPbnMask, true, found);
  DoubleDummyCache tables;
  const Batch batch{host, WithSeparator(folder), OutputRoot(options), options.doubleDummy, &tables};
  if (!host.FolderExists(batch.outputRoot)) host.CreateFolder(batch.outputRoot);

  TStringList linFound;
  if (options.convertLIN) FindFilesInFolder(folder, kLinMask, true, linFound);
  const std::vector<std::string> linOutputs = LinOutputNames(batch, found, linFound);
  const int total = found.Count() + linFound.Count();

  int converted = 0;
  for (int i = 0; i < found.Count(); ++i) {
    host.ReportProgress(i + 1, total, found[i]);
    if (ConvertOneFile(batch, found[i], found[i].substr(batch.sourcePrefix.size()))) ++converted;
  }
  for (int i = 0; i < linFound.Count(); ++i) {
    host.ReportProgress(found.Count() + i + 1, total, linFound[i]);
    if (ConvertOneFile(batch, linFound[i], linOutputs[static_cast<std::size_t>(i)])) ++converted;
  }
  host.ShowResult(CountText(converted));
}

}  // namespace bridge
