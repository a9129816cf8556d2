// One file's conversion: read, check, prune, write, and the outcome of it.
#include "app/FileConversion.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>

#include "app/ProblemLog.h"
#include "game/Game.h"
#include "output/PBNWriter.h"
#include "output/Prune.h"
#include "platform/MessageFormat.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr int kWriteAllGames = 2;
constexpr ProblemKind kNoGameFound{"no game found", "files without a game"};
constexpr const char* kTooLarge = "File larger than the limit of ";
constexpr const char* kTooLargeHint = " (see --max-size): ";
constexpr const char* kOutOfMemory = "Not enough memory to convert the file: ";
constexpr const char* kCannotConvert = "Cannot convert file \"";
constexpr const char* kNotAFile = "Not a regular file (";
constexpr const char* kTablesCancelled =
    "Cancelled before every deal had a double-dummy table (%d without)";
constexpr std::uintmax_t kMegabyte = 1024 * 1024;

struct TypeName {
  fs::file_type type;
  const char* name;
};
constexpr TypeName kTypeNames[] = {
    {fs::file_type::directory, "a folder"},          {fs::file_type::fifo, "a named pipe"},
    {fs::file_type::socket, "a socket"},             {fs::file_type::block, "a device"},
    {fs::file_type::character, "a device"},          {fs::file_type::not_found, "a link that leads nowhere"},
};

// Going on is pointless when no file can be written any more.
bool StopsEveryWrite(int error) { return error == ENOSPC || error == EDQUOT || error == EROFS; }

FileOutcome Failure(const FileJob& job, FileResult result, std::string reason) {
  FileOutcome outcome;
  outcome.job = job;
  outcome.result = result;
  outcome.reason = std::move(reason);
  return outcome;
}

// A cancel while the deals are solved still writes the file (the batch
// stops after it), so the deals it leaves without a table are named: the
// file would otherwise look as complete as one that was let finish.
void AddTables(TBridgeINI& game, const ConversionSettings& settings) {
  const DoubleDummyFill fill =
      AddDoubleDummyTables(game, *settings.doubleDummyTables, settings.doubleDummyControl);
  if (!fill.cancelled) return;
  const std::string left = GroupedNumber(static_cast<long long>(DealsWithoutTable(game)));
  ReportProblem(Problem{{}, {}, 0, FormatMessage(kTablesCancelled, {left}), {}, {}});
}

// Loads, checks and renders the output; every error of the library reaches
// the caller. The output is seldom larger than its input, so inputSize makes
// the room for it; pages of that room never written are never touched.
void Prepare(const FileJob& job, const ConversionSettings& settings, std::uintmax_t inputSize,
             FileOutcome& outcome) {
  TBridgeINI game(job.input);
  if (game.trProcessOrder.Count() == 0) {
    outcome.result = FileResult::NoGame;
    ReportProblem(kNoGameFound, {}, 0);
  }
  // Before pruning, so that the par tags the tables bring ("OptimumResult",
  // "OptimumScore") go with the other tags the target program does not read.
  if (settings.doubleDummyTables != nullptr) AddTables(game, settings);
  // The pruning reads every line by its place, which is what finding the
  // shared tags takes too.
  SharedTags shared;
  PruneForQuorvel(game, settings.dryRun ? nullptr : &shared);
  if (settings.dryRun) return;
  const bool onDisk = settings.preparedBytes == PreparedBytes::OnDisk && outcome.staged.Open(job.output);
  if (onDisk) {
    RenderPBNFile(
        game, kWriteAllGames, [&outcome](std::string_view piece) { outcome.staged.Append(piece); },
        &shared);
  } else {
    outcome.bytes = RenderPBNFile(game, kWriteAllGames, static_cast<std::size_t>(inputSize), &shared);
  }
  outcome.prepared = true;
}

void Fail(FileOutcome& outcome, std::string reason) {
  outcome.result = FileResult::Failed;
  outcome.reason = std::move(reason);
  outcome.written = false;
  outcome.DropPrepared();
}

}  // namespace

std::string SizeText(std::uintmax_t bytes) {
  return IntToStr(static_cast<long long>(bytes / kMegabyte)) + " MB";
}

EntryStatus StatusOf(const fs::path& path) {
  EntryStatus status;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    status.error = errno;
    // As std::filesystem::status reads a failed stat.
    if (status.error == ENOENT || status.error == ENOTDIR) status.type = fs::file_type::not_found;
    if (status.error == EOVERFLOW) status.type = fs::file_type::unknown;
    return status;
  }
  status.type = S_ISREG(st.st_mode)    ? fs::file_type::regular
                : S_ISDIR(st.st_mode)  ? fs::file_type::directory
                : S_ISCHR(st.st_mode)  ? fs::file_type::character
                : S_ISBLK(st.st_mode)  ? fs::file_type::block
                : S_ISFIFO(st.st_mode) ? fs::file_type::fifo
                : S_ISSOCK(st.st_mode) ? fs::file_type::socket
                                       : fs::file_type::unknown;
  status.size = static_cast<std::uintmax_t>(st.st_size);
  status.device = static_cast<std::uint64_t>(st.st_dev);
  status.inode = static_cast<std::uint64_t>(st.st_ino);
  return status;
}

std::string NotARegularFile(const fs::path& path) { return NotARegularFile(path, StatusOf(path)); }

std::string NotARegularFile(const fs::path& path, const EntryStatus& status) {
  if (status.type == fs::file_type::regular) return {};
  if (status.error != 0 && status.error != ENOENT)
    return kNotAFile + std::error_code(status.error, std::generic_category()).message() + ")";
  std::error_code ec;
  if (status.type == fs::file_type::not_found && !fs::is_symlink(fs::symlink_status(path, ec)))
    return {};  // gone since the search: reading it says so
  for (const TypeName& t : kTypeNames)
    if (status.type == t.type) return kNotAFile + std::string(t.name) + ")";
  return kNotAFile + std::string("an entry of an unknown kind)");
}

FileOutcome PrepareGameFile(const FileJob& job, const ConversionSettings& settings) {
  const EntryStatus status = StatusOf(job.input);
  if (std::string why = NotARegularFile(job.input, status); !why.empty())
    return Failure(job, FileResult::Skipped, why);
  if (!status.Exists())
    return Failure(job, FileResult::Failed, FileErrorText(kOpenFileError, job.input, ENOENT));
  const std::uintmax_t size = status.size;
  if (size > settings.sizeLimit) {
    return Failure(job, FileResult::Skipped,
                   kTooLarge + SizeText(settings.sizeLimit) + kTooLargeHint + SizeText(size));
  }
  FileOutcome outcome;
  outcome.job = job;
  ProblemLog log;
  {
    const ScopedProblemHandler collect([&log](const Problem& p) { log.Add(p); });
    const ScopedProblemFile file(job.input.string());
    try {
      Prepare(job, settings, size, outcome);
    } catch (const std::bad_alloc&) {
      outcome = Failure(job, FileResult::Failed, kOutOfMemory + job.input.string());
    } catch (const EFileError& e) {
      outcome = Failure(job, FileResult::Failed, e.what());
      outcome.stopsBatch = StopsEveryWrite(e.Error());
    } catch (const std::exception& e) {
      outcome = Failure(job, FileResult::Failed,
                        kCannotConvert + job.input.string() + "\". " + e.what());
    }
  }
  outcome.problems = log.Grouped();
  outcome.problemCount = log.Count();
  return outcome;
}

void FileOutcome::DropPrepared() {
  prepared = false;
  std::string().swap(bytes);
  staged = StagedFile();
}

void WriteOutcome(FileOutcome& outcome) {
  if (!outcome.prepared) return;
  try {
    if (outcome.staged.IsOpen()) {
      outcome.staged.Commit();
    } else {
      WriteFileAtomically(outcome.job.output, outcome.bytes);
    }
    outcome.written = true;
    outcome.DropPrepared();
  } catch (const std::bad_alloc&) {
    Fail(outcome, kOutOfMemory + outcome.job.input.string());
  } catch (const EFileError& e) {
    Fail(outcome, e.what());
    outcome.stopsBatch = StopsEveryWrite(e.Error());
  }
}

FileOutcome ConvertGameFile(const FileJob& job, const ConversionSettings& settings) {
  FileOutcome outcome = PrepareGameFile(job, settings);
  WriteOutcome(outcome);
  return outcome;
}

}  // namespace bridge
