// The conversion of one file: a function of its inputs that returns what
// happened, so that files can be converted on any thread and their outcomes
// handed to the front end in the order of the batch.
//
// Contract:
// - PrepareGameFile reads job.input and, unless the settings say dry run,
//   holds the bytes of job.output in the outcome; it writes nothing, touches
//   no other file and reports nothing to anyone: its problems, collected
//   through a problem handler of the calling thread, come back in the
//   outcome. WriteOutcome then writes those bytes to job.output (whose
//   folder must exist) atomically. A batch prepares files on several
//   threads and writes them in its own order, so that nothing after a file
//   that stops the batch is written; ConvertGameFile is the two in a row.
// - It never throws for a file's sake: an unreadable or oversized file, a
//   failed write, a file system that is full and a failed allocation are
//   outcomes, each with a text that names the file and the reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/DoubleDummyTables.h"
#include "platform/Messages.h"
#include "platform/TextFile.h"

namespace bridge {

enum class FileResult : std::uint8_t {
  Converted,  // written (or, in a dry run, would be)
  NoGame,     // read, but not one game in it: written as the header line only
  Skipped,    // passed over before reading (not a regular file, too large)
  Failed      // could not be read, converted or written
};

struct FileJob {
  std::filesystem::path input;
  std::filesystem::path output;
  // The output the file would have had when another input of the batch took
  // that name first; empty otherwise.
  std::filesystem::path wantedOutput;
};

// Where a prepared file's bytes wait for WriteOutcome.
enum class PreparedBytes : std::uint8_t {
  InMemory,
  // In an unnamed file beside the output, where the file system gives one;
  // only for a file written right after it is prepared: files prepared ahead
  // would take the room of the file due, and a full disk would stop the
  // batch at another file than with one job.
  OnDisk
};

struct ConversionSettings {
  std::uintmax_t sizeLimit = 512ull * 1024 * 1024;  // bytes; larger files are skipped
  bool dryRun = false;
  PreparedBytes preparedBytes = PreparedBytes::InMemory;
  // Not null: every deal without a double-dummy table gets one, through this
  // cache (the batch's, shared by its files) and libdds; control reaches the
  // solver between groups of deals.
  DoubleDummyCache* doubleDummyTables = nullptr;
  DoubleDummyControl doubleDummyControl;
};

struct FileOutcome {
  FileJob job;
  FileResult result = FileResult::Converted;
  bool written = false;
  // Skipped or failed: what happened, with the system's reason.
  std::string reason;
  // A failure after which no other file can be written either (the disk is
  // full, the file system is read-only): the batch stops.
  bool stopsBatch = false;
  std::vector<Problem> problems;  // grouped (app/ProblemLog)
  int problemCount = 0;           // all of them, the ones only counted included
  // Prepared and not yet written: the output file's bytes, in memory or
  // staged on disk (else empty and closed).
  std::string bytes;
  StagedFile staged;
  bool prepared = false;

  // Lets the prepared bytes go unwritten.
  void DropPrepared();
};

FileOutcome PrepareGameFile(const FileJob& job, const ConversionSettings& settings);
// Writes a prepared outcome's bytes and lets them go; a failed write makes
// the outcome a failure (problems kept). Does nothing for any other outcome.
void WriteOutcome(FileOutcome& outcome);
FileOutcome ConvertGameFile(const FileJob& job, const ConversionSettings& settings);

// What one stat of a path, links followed, tells: the type and error
// std::filesystem::status gives, and for an entry that is there its size and
// identity. Each look is a walk of the path in the kernel, and the checks
// before a file is read asked for four of them.
struct EntryStatus {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  int error = 0;  // errno of the stat; 0 when it succeeded
  std::uintmax_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool Exists() const { return error == 0; }
};
EntryStatus StatusOf(const std::filesystem::path& path);

// The reason a path found by the search is no file to convert ("a named
// pipe", "a link that leads nowhere"), or empty for a regular file (a link to
// one included). status is StatusOf(path), taken just before.
std::string NotARegularFile(const std::filesystem::path& path);
std::string NotARegularFile(const std::filesystem::path& path, const EntryStatus& status);

// The size limit in words ("512 MB").
std::string SizeText(std::uintmax_t bytes);

}  // namespace bridge
