// The recursive file search: masks, order and the walk below a folder.
#include "app/FolderSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/CaseFold.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr int kAttrHidden = 2;
constexpr int kAttrSystem = 4;
constexpr int kAttrDirectory = 16;
constexpr const char* kAnyNameMask = "*.*";
// Deeper than this, a tree is made by mistake or on purpose (a folder linked
// into itself by a bind mount); the walk stops there and says so.
constexpr int kMaxDepth = 256;
constexpr const char* kTooDeep = "Too many levels of folders";

struct KindValue {
  TFileAttrKind kind;
  int value;
};
constexpr KindValue kAttrValues[] = {
    {TFileAttrKind::ffaReadOnly, 1},     {TFileAttrKind::ffaHidden, kAttrHidden},
    {TFileAttrKind::ffaSysFile, kAttrSystem}, {TFileAttrKind::ffaVolumeID, 0},
    {TFileAttrKind::ffaDirectory, kAttrDirectory}, {TFileAttrKind::ffaArchive, 32},
    {TFileAttrKind::ffaAnyFile, 511},
};

// "?" stands for one character, so it steps over a whole UTF-8 sequence.
size_t NextChar(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

bool NameLess(const std::string& a, const std::string& b) {
  const int c = CompareText(a, b);
  return c != 0 ? c < 0 : CompareStr(a, b) < 0;
}

struct FolderEntries {
  std::vector<std::string> matches;
  std::vector<std::string> subFolders;
  std::error_code error;  // why the folder could not be listed (whole or part)
};

// An entry is passed over when it carries the hidden or the folder attribute
// and the requested value lacks it; the system attribute has no stand-in here.
bool Requested(const std::string& name, bool isFolder, int attrValue) {
  if (name[0] == '.' && (attrValue & kAttrHidden) == 0) return false;
  if (isFolder && (attrValue & kAttrDirectory) == 0) return false;
  return true;
}

FolderEntries ListFolder(const std::string& dir, const std::string& mask, int attrValue,
                         bool wantSubFolders) {
  FolderEntries result;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name == "." || name == "..") continue;
    std::error_code statEc;
    const bool isFolder = it->is_directory(statEc);
    if (MatchesMask(name, mask) && Requested(name, isFolder, attrValue)) {
      result.matches.push_back(name);
    }
    // Hidden folders are not searched, and a link to a folder is never
    // followed: a link back up the tree would make the walk endless.
    std::error_code linkEc;
    if (wantSubFolders && isFolder && name[0] != '.' && !it->is_symlink(linkEc)) {
      result.subFolders.push_back(name);
    }
  }
  result.error = ec;
  std::stable_sort(result.matches.begin(), result.matches.end(), NameLess);
  std::stable_sort(result.subFolders.begin(), result.subFolders.end(), NameLess);
  return result;
}

}  // namespace

TFileAttr::TFileAttr(std::initializer_list<TFileAttrKind> kinds) {
  for (TFileAttrKind k : kinds) Include(k);
}

int FileAttrValue(const TFileAttr& attr) {
  int value = 0;
  for (const KindValue& kv : kAttrValues) {
    if (attr.Contains(kv.kind)) value |= kv.value;
  }
  return value;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (mask == kAnyNameMask) return true;
  size_t n = 0, m = 0;
  size_t starM = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() && mask[m] == '?') {
      n = NextChar(name, n);
      ++m;
    } else if (m < mask.size() && FoldChar(mask[m]) == FoldChar(name[n])) {
      ++n;
      ++m;
    } else if (starM != std::string::npos) {
      m = starM + 1;
      starN = NextChar(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

TFindFile::TFindFile() : fAttr{TFileAttrKind::ffaAnyFile}, fFileMask(kAnyNameMask) {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec) fPath = cwd.string();
  if (fPath.empty() || fPath.back() != '/') fPath += '/';
}

void TFindFile::SetPath(const std::string& value) {
  if (value == fPath || value.empty()) return;
  std::error_code ec;
  if (!fs::is_directory(value, ec)) return;
  fPath = value;
  if (fPath.back() != '/') fPath += '/';
}

void TFindFile::SetExcludedFolder(const std::string& folder) {
  struct stat st {};
  hasExcluded_ = !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  excludedDevice_ = st.st_dev;
  excludedInode_ = st.st_ino;
}

bool TFindFile::Excluded(const std::string& dir) const {
  struct stat st {};
  return hasExcluded_ && ::stat(dir.c_str(), &st) == 0 && st.st_dev == excludedDevice_ &&
         st.st_ino == excludedInode_;
}

void TFindFile::SearchForFiles(TStringList& sl) {
  s.Clear();
  passedOver_.clear();
  try {
    SearchFolder(fPath, 0);
  } catch (...) {
    sl.Assign(s);
    throw;
  }
  sl.Assign(s);
}

void TFindFile::SearchFolder(const std::string& dir, int depth) {
  if (Excluded(dir)) return;
  if (depth > kMaxDepth) {
    passedOver_.push_back({dir, kTooDeep});
    return;
  }
  const FolderEntries entries = ListFolder(dir, fFileMask, FileAttrValue(fAttr), fSubFolder);
  if (entries.error) passedOver_.push_back({dir, entries.error.message()});
  for (const std::string& name : entries.matches) s.Add(dir + name);
  for (const std::string& name : entries.subFolders) SearchFolder(dir + name + '/', depth + 1);
}

void FindFilesInFolder(const std::string& folder, const std::string& mask, bool subFolders,
                       TStringList& list) {
  std::vector<TFindFile::PassedOverFolder> ignored;
  FindFilesInFolder(folder, mask, subFolders, list, "", ignored);
}

void FindFilesInFolder(const std::string& folder, const std::string& mask, bool subFolders,
                       TStringList& list, const std::string& excluded,
                       std::vector<TFindFile::PassedOverFolder>& passedOver) {
  TFindFile finder;
  finder.SetFileAttr(TFileAttr{TFileAttrKind::ffaAnyFile});
  finder.SetInSubFolders(subFolders);
  finder.SetPath(folder);
  finder.SetFileMask(mask);
  finder.SetExcludedFolder(excluded);
  finder.SearchForFiles(list);
  passedOver.insert(passedOver.end(), finder.PassedOver().begin(), finder.PassedOver().end());
}

}  // namespace bridge
