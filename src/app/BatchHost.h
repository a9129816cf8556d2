// What the batch conversion needs from its front end: exactly the window's
// operations. The command-line tool, the Qt window and the tests implement it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bridge {

class BatchHost {
 public:
  virtual ~BatchHost() = default;

  // The result text becomes empty and is shown so at once (before the dialog).
  virtual void ClearResult() = 0;
  // The chosen file, or nothing when the user cancels.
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
};

// Runs one batch: choose a file, convert every PBN file of its folder tree.
void ConvertFolderTree(BatchHost& host);

}  // namespace bridge
