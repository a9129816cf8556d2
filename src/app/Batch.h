// The batch conversion of folder trees (ConvertFolderTree) and what it needs
// from its front end (BatchHost). The command-line tool, the Qt window and the
// tests implement BatchHost.
//
// Contract:
// - Every host operation is called on the thread that runs ConvertFolderTree,
//   the files' outcomes in the order of the batch, whatever thread converted
//   them. Cancelled() may be asked at any time and must be cheap.
// - A file that cannot be read, converted or written is reported and the batch
//   goes on; it stops early only when going on is pointless (the disk is full,
//   the output folder cannot be written) or when the host cancels, always
//   between files. Files written before stay.
// - Errors found before any file is taken up (no input, no place to write, a
//   batch that would replace its own inputs) throw EBatchError or EFileError,
//   and nothing has been written then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FileConversion.h"
#include "platform/Messages.h"

namespace bridge {

// What a batch did, counted; its text closes every batch.
struct BatchSummary {
  int converted = 0;
  int noGame = 0;   // read, but without a single game
  int renamed = 0;  // written under another name than their own
  int skipped = 0;  // passed over: not regular files, too large, folders not searched
  int failed = 0;
  int filesWithProblems = 0;
  long long problems = 0;
  bool dryRun = false;
  bool cancelled = false;
  bool stopped = false;  // stopped on an error that every later file would meet

  // "61 files converted, 2 skipped, 33 with problems (4,374 problems)".
  std::string Text() const;
  // 0 when every file was converted (problems found in files included), else 1.
  int ExitStatus() const;
};

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The result text becomes empty.
  virtual void ClearResult() = 0;
  // The paths to convert: a folder stands for its tree, a file for itself.
  // Nothing: the user cancelled, and the batch does nothing more.
  virtual std::vector<std::filesystem::path> ChooseInputs() = 0;
  virtual void SetBusy() = 0;
  virtual void SetIdle() = 0;
  // Before the k-th of n found files (k from 1) is taken up.
  virtual void ReportProgress(int k, int n, const std::filesystem::path& file) {
    (void)k, (void)n, (void)file;
  }
  // Once per file taken up. The default gives the written path (in a dry
  // run: the path it would have) to ReportWrittenPath, then every record of
  // OutcomeRecords to ReportProblem.
  virtual void ReportOutcome(const FileOutcome& outcome);
  virtual void ReportWrittenPath(const std::filesystem::path& path) = 0;
  virtual void ReportProblem(const Problem& problem) = 0;
  // A file that the target program wrote itself, left as it is.
  virtual void ReportLeftAlone(const std::filesystem::path& file) { (void)file; }
  virtual void ShowResult(const BatchSummary& summary) = 0;
  virtual bool FolderExists(const std::filesystem::path& path) = 0;
  // Creates the folder and any missing folders above it; throws on failure.
  virtual void CreateFolder(const std::filesystem::path& path) = 0;
  // True once the user asked to stop; the batch stops before the next file,
  // and a file solving double-dummy tables leaves its remaining deals without.
  virtual bool Cancelled() { return false; }
  // With BatchOptions::doubleDummy: after each group of deals (up to 40) that
  // the current file sends to the solver, done of that file's total.
  virtual void ReportDealProgress(std::size_t done, std::size_t total) { (void)done, (void)total; }
};

// Stops a batch before it writes; what() is the text shown to the user.
class EBatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchOptions {
  // Root of the output tree; empty: the desktop folder + "/Quorvel PBN Files/".
  std::filesystem::path outputRoot;
  // Also convert every ".lin" file (any letter case) of the trees, written as
  // ".pbn", or as "-lin.pbn" when a PBN file of the same name is beside it.
  bool convertLIN = false;
  // Read and check everything, write nothing (no folder either).
  bool dryRun = false;
  // Files converted at once; 0: one per core; one with doubleDummy, whose
  // solver uses every core itself. Whatever the number, files are written and
  // reported in the batch's order, with the same bytes.
  int jobs = 0;
  std::uintmax_t sizeLimit = ConversionSettings{}.sizeLimit;
  // Fill a double-dummy table into every deal that carries none; a deal met
  // again in a later file of the batch is solved once. Files are then
  // converted one at a time, whatever jobs says: the solver uses every core.
  bool doubleDummy = false;
};

// Records that tell a user what happened to a file besides its problems (a
// file skipped or failed, an output under another name), then its problems.
// A failure's text names the file itself, so its record has no file.
std::vector<Problem> OutcomeRecords(const FileOutcome& outcome);

// The file system's answers, for hosts that have nothing of their own to add.
bool FileSystemFolderExists(const std::filesystem::path& path);
// Throws EFileError naming the folder and the system's reason.
void FileSystemCreateFolder(const std::filesystem::path& path);

// Runs one batch: asks the host for the inputs, converts them, reports.
void ConvertFolderTree(BatchHost& host, const BatchOptions& options = {});

}  // namespace bridge
