// Planning a batch: the search below each chosen path, the output names and
// the checks that keep a batch from harming its own inputs.
#include "app/BatchPlan.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "app/Batch.h"
#include "app/FolderSearch.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr const char* kPbnMask = "*.pbn";
constexpr const char* kLinMask = "*.lin";
constexpr const char* kPbnExtension = ".pbn";
constexpr const char* kLinSuffix = "-lin";
// Files the target program wrote itself carry this prefix (letter case counts).
constexpr std::string_view kQuorvelPrefix = "QV ";
constexpr const char* kNoInputError = "Cannot find \"";
constexpr const char* kOutputIsInput =
    "The output folder is a folder being converted, so the converted files would "
    "replace the files they come from; choose another output folder: ";
constexpr const char* kWouldReplaceForeign =
    "Converting \"%1\" would replace \"%2\", which is no converted file (it does not "
    "begin with \"%KVL\"); choose another output folder or move that file.";
// The first line of every file this program (or Quorvel) writes.
constexpr std::string_view kConvertedFileStart = "%KVL ";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr const char* kWouldReplaceInput = "Converting \"%1\" would replace \"%2\", a file of "
                                           "this batch; choose another output folder.";

using FileId = std::pair<std::uint64_t, std::uint64_t>;

bool IdOf(const fs::path& path, FileId& id) {
  const EntryStatus status = StatusOf(path);
  id = {status.device, status.inode};
  return status.Exists();
}

// The state of one planning: the names taken and the inputs seen.
class Planner {
 public:
  Planner(fs::path outputRoot, bool convertLIN)
      : outputRoot_(std::move(outputRoot)), convertLIN_(convertLIN) {}

  void AddInput(const fs::path& input);
  BatchPlan Finish();

 private:
  void AddFolder(const fs::path& folder);
  void AddFile(const fs::path& file, const std::string& relativeOutput);
  void AddFile(const fs::path& file, const std::string& relativeOutput, const EntryStatus& status);
  fs::path UniqueOutput(const fs::path& wanted);
  void CheckNoInputIsReplaced() const;

  fs::path outputRoot_;
  bool convertLIN_;
  BatchPlan plan_;
  std::set<std::string> takenOutputs_;  // folded
  std::set<FileId> inputIds_;
};

std::string WithoutExtension(const std::string& file) {
  const fs::path p(file);
  return (p.parent_path() / p.stem()).string();
}

void Planner::AddInput(const fs::path& input) {
  // Paths stay as the user gave them, so that messages name files the way
  // the user knows them.
  const fs::path path = input.lexically_normal();
  std::error_code ec;
  if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    throw EBatchError(kNoInputError + input.string() + "\". " + ec.message());
  }
  if (fs::is_directory(path, ec)) {
    AddFolder(path);
  } else {
    const fs::path name = path.filename();
    const bool lin = SameText(name.extension().string(), ".lin");
    AddFile(path, lin ? name.stem().string() + kPbnExtension : name.string());
  }
}

void Planner::AddFolder(const fs::path& folder) {
  FileId folderId, rootId;
  if (IdOf(folder, folderId) && IdOf(outputRoot_, rootId) && folderId == rootId)
    throw EBatchError(kOutputIsInput + folder.string());
  std::string prefix = folder.string();
  if (prefix.back() != '/') prefix += '/';
  std::vector<TFindFile::PassedOverFolder> passedOver;
  TStringList pbnFiles, linFiles;
  FindFilesInFolder(prefix, kPbnMask, true, pbnFiles, outputRoot_.string(), passedOver);
  if (convertLIN_) FindFilesInFolder(prefix, kLinMask, true, linFiles, outputRoot_.string(), passedOver);
  for (const auto& p : passedOver) plan_.unsearched.push_back(Problem{p.path, {}, 0, p.reason, {}, {}});

  std::set<std::string> pbnNames;
  // One look at each file found answers every question the plan asks of it.
  for (const auto& e : pbnFiles) {
    // A folder named like a game file is searched as a folder, not converted.
    const EntryStatus status = StatusOf(e.text);
    if (status.type == fs::file_type::directory) continue;
    pbnNames.insert(LowerCase(WithoutExtension(e.text)));
    AddFile(e.text, e.text.substr(prefix.size()), status);
  }
  for (const auto& e : linFiles) {
    const EntryStatus status = StatusOf(e.text);
    if (status.type == fs::file_type::directory) continue;
    std::string name = WithoutExtension(e.text);
    if (pbnNames.contains(LowerCase(name))) name += kLinSuffix;
    AddFile(e.text, name.substr(prefix.size()) + kPbnExtension, status);
  }
}

void Planner::AddFile(const fs::path& file, const std::string& relativeOutput) {
  AddFile(file, relativeOutput, StatusOf(file));
}

void Planner::AddFile(const fs::path& file, const std::string& relativeOutput,
                      const EntryStatus& status) {
  PlannedFile planned;
  planned.job.input = file;
  if (file.filename().string().starts_with(kQuorvelPrefix)) {
    planned.leftAlone = true;
    plan_.files.push_back(std::move(planned));
    return;
  }
  planned.skipReason = NotARegularFile(file, status);
  if (planned.skipReason.empty() && status.Exists() &&
      !inputIds_.insert({status.device, status.inode}).second)
    return;
  if (planned.skipReason.empty()) {
    const fs::path wanted = outputRoot_ / relativeOutput;
    planned.job.output = UniqueOutput(wanted);
    if (planned.job.output != wanted) planned.job.wantedOutput = wanted;
  }
  plan_.files.push_back(std::move(planned));
}

fs::path Planner::UniqueOutput(const fs::path& wanted) {
  if (takenOutputs_.insert(LowerCase(wanted.string())).second) return wanted;
  const fs::path base = wanted.parent_path() / wanted.stem();
  const std::string extension = wanted.extension().string();
  for (int n = 2;; ++n) {
    fs::path candidate = base.string() + "-" + IntToStr(n) + extension;
    if (takenOutputs_.insert(LowerCase(candidate.string())).second) return candidate;
  }
}

std::string Filled(std::string text, const fs::path& one, const fs::path& two) {
  text.replace(text.find("%1"), 2, one.string());
  text.replace(text.find("%2"), 2, two.string());
  return text;
}

// Files this program wrote, and the files Quorvel saves, begin with the
// "%KVL " line; any other file in the output's place is a user's own game
// file (kept in the output folder, or the output folder pointed at the games).
bool IsConvertedFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string start(kUtf8Mark.size() + kConvertedFileStart.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  if (start.starts_with(kUtf8Mark)) start.erase(0, kUtf8Mark.size());
  return start.starts_with(kConvertedFileStart);
}

void Planner::CheckNoInputIsReplaced() const {
  // Below an output root that is not there yet, no output is either: a
  // first run looks at no output path.
  const int rootError = StatusOf(outputRoot_).error;
  if (rootError == ENOENT || rootError == ENOTDIR) return;
  for (const PlannedFile& f : plan_.files) {
    FileId id;
    if (f.job.output.empty() || !IdOf(f.job.output, id)) continue;
    if (inputIds_.contains(id)) throw EBatchError(Filled(kWouldReplaceInput, f.job.input, f.job.output));
    std::error_code ec;
    if (fs::is_regular_file(f.job.output, ec) && !IsConvertedFile(f.job.output))
      throw EBatchError(Filled(kWouldReplaceForeign, f.job.input, f.job.output));
  }
}

BatchPlan Planner::Finish() {
  CheckNoInputIsReplaced();
  return std::move(plan_);
}

}  // namespace

BatchPlan PlanBatch(const std::vector<fs::path>& inputs, const fs::path& outputRoot,
                    bool convertLIN) {
  Planner planner(outputRoot, convertLIN);
  for (const fs::path& input : inputs) planner.AddInput(input);
  return planner.Finish();
}

}  // namespace bridge
