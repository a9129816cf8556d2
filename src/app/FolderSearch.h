// Recursive file search: the full paths of every entry that matches a mask in
// one folder and, optionally, in every folder below it.
//
// Contract:
// - Order is depth-first: a folder's own matches first, then each sub-folder's
//   results in turn. Within one folder both groups are sorted by name with
//   ASCII case folding (ties by the exact bytes), so that runs repeat exactly
//   whatever order the file system yields.
// - "*" matches any run of characters, "?" exactly one; letters match without
//   regard to case; the mask "*.*" matches every name, dot or not.
// - An entry whose name begins with "." is hidden. Hidden sub-folders are never
//   searched, and symbolic links to folders are never followed (no loops).
// - A folder that cannot be enumerated contributes nothing and no error is
//   raised, but it is listed in PassedOver() with the system's reason, so
//   that a batch can say what it did not search.
// - An excluded folder (the output root of a batch) is never entered, under
//   whatever name the walk meets it; it is matched by identity, not by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/StringList.h"

namespace bridge {

enum class TFileAttrKind : std::uint8_t {
  ffaReadOnly,
  ffaHidden,
  ffaSysFile,
  ffaVolumeID,
  ffaDirectory,
  ffaArchive,
  ffaAnyFile
};

// A set of TFileAttrKind.
class TFileAttr {
 public:
  TFileAttr() = default;
  TFileAttr(std::initializer_list<TFileAttrKind> kinds);
  bool Contains(TFileAttrKind kind) const { return (bits_ & Bit(kind)) != 0; }
  void Include(TFileAttrKind kind) { bits_ = static_cast<std::uint8_t>(bits_ | Bit(kind)); }
  bool operator==(const TFileAttr&) const = default;

 private:
  static constexpr std::uint8_t Bit(TFileAttrKind k) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k));
  }
  std::uint8_t bits_ = 0;
};

// The search's attribute value: the bitwise or of each member's attribute bit
// (read-only 1, hidden 2, system 4, folder 16, archive 32, any file 511).
int FileAttrValue(const TFileAttr& attr);

// True when name matches mask by the wildcard rules above.
bool MatchesMask(const std::string& name, const std::string& mask);

class TFindFile {
 public:
  // Path = the current working folder with a trailing "/", FileMask = "*.*",
  // FileAttr = [ffaAnyFile], InSubFolders = false.
  TFindFile();

  const std::string& Path() const { return fPath; }
  // Taken only when value differs from Path, is not empty and names an
  // existing folder; a trailing "/" is added when missing. Otherwise ignored.
  void SetPath(const std::string& value);
  const std::string& FileMask() const { return fFileMask; }
  void SetFileMask(const std::string& value) { fFileMask = value; }
  const TFileAttr& FileAttr() const { return fAttr; }
  void SetFileAttr(const TFileAttr& value) { fAttr = value; }
  bool InSubFolders() const { return fSubFolder; }
  void SetInSubFolders(bool value) { fSubFolder = value; }

  // Replaces the whole content of sl with the paths found, also when the walk
  // stops on an error part-way (the error then goes on to the caller).
  void SearchForFiles(TStringList& sl);
  // The result of the last search.
  const TStringList& Found() const { return s; }

  // A folder the walk never enters; an empty text or a folder that does not
  // exist excludes nothing.
  void SetExcludedFolder(const std::string& folder);
  struct PassedOverFolder {
    std::string path;    // with a trailing "/"
    std::string reason;  // the system's reason
  };
  // The folders of the last search that could not be listed.
  const std::vector<PassedOverFolder>& PassedOver() const { return passedOver_; }

 private:
  void SearchFolder(const std::string& dir, int depth);
  bool Excluded(const std::string& dir) const;

  TStringList s;
  std::vector<PassedOverFolder> passedOver_;
  bool hasExcluded_ = false;
  std::uintmax_t excludedDevice_ = 0, excludedInode_ = 0;
  bool fSubFolder = false;
  TFileAttr fAttr;
  std::string fPath;
  std::string fFileMask;
};

// Replaces list's content with every entry below folder that matches mask.
void FindFilesInFolder(const std::string& folder, const std::string& mask, bool subFolders,
                       TStringList& list);
// The same, never entering excluded, and adding to passedOver the folders
// that could not be listed.
void FindFilesInFolder(const std::string& folder, const std::string& mask, bool subFolders,
                       TStringList& list, const std::string& excluded,
                       std::vector<TFindFile::PassedOverFolder>& passedOver);

}  // namespace bridge
