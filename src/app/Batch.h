// The batch conversion of a folder tree (ConvertFolderTree) and what it needs
// from its front end (BatchHost): exactly the window's operations. The
// command-line tool, the Qt window and the tests implement BatchHost.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace bridge {

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The result text becomes empty and is shown so at once (before the dialog).
  virtual void ClearResult() = 0;
  // The chosen file, or nothing when the user cancels. A folder may be given
  // too (the command line does): it is then the folder converted.
  virtual std::optional<std::filesystem::path> ChooseFile() = 0;
  virtual void SetBusy() = 0;
  virtual void SetIdle() = 0;
  // Called after each file is written; progress must show at once.
  virtual void ReportWrittenPath(const std::filesystem::path& path) = 0;
  virtual void ShowResult(const std::string& text) = 0;
  // A modal message; the batch waits until it is acknowledged.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual bool FolderExists(const std::filesystem::path& path) = 0;
  // Creates the folder and any missing folders above it; throws on failure.
  virtual void CreateFolder(const std::filesystem::path& path) = 0;
  // Called before the k-th of n found files (k from 1) is taken up, skipped
  // ones included.
  virtual void ReportProgress(int k, int n, const std::filesystem::path& file) {
    (void)k, (void)n, (void)file;
  }
  // With BatchOptions::doubleDummy: after each group of deals that the
  // current file sends to the solver (done of total deals of that file).
  virtual void ReportDealProgress(std::size_t done, std::size_t total) { (void)done, (void)total; }
  // Asked between groups of deals; true leaves the file's remaining deals
  // without a table.
  virtual bool CancelRequested() { return false; }
};

// Stops a batch before or between files; what() is the text shown to the user.
class EBatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchOptions {
  // Root of the output tree; empty: the desktop folder + "/Quorvel PBN Files/".
  std::filesystem::path outputRoot;
  // Also convert every ".lin" file (any letter case) of the tree, written as
  // ".pbn", or as "-lin.pbn" when a PBN file of the same name is beside it.
  bool convertLIN = false;
  // Fill a double-dummy table into every deal that carries none; a deal met
  // again in a later file of the batch is solved once.
  bool doubleDummy = false;
};

// The file system's answers, for hosts that have nothing of their own to add.
bool FileSystemFolderExists(const std::filesystem::path& path);
// Throws EFileError naming the folder and the system's reason.
void FileSystemCreateFolder(const std::filesystem::path& path);

// Runs one batch: choose a file, convert every PBN file of its folder tree.
// Messages raised while files load go to host.ShowMessage. Errors that stop
// the batch (a file that cannot be read or written, no desktop folder, a
// chosen folder that does not exist) propagate as exceptions derived from
// std::runtime_error; files written before stay, and no result is shown.
void ConvertFolderTree(BatchHost& host);
void ConvertFolderTree(BatchHost& host, const BatchOptions& options);

}  // namespace bridge
