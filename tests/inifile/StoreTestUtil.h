// Small helpers shared by the store's tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "inifile/IniFile.h"

namespace bridge::test {

using Lines = std::vector<std::string>;

inline Lines AllLines(TBigIniFile& store) {
  TStringList out;
  store.ReadAll(out);
  return out.ToVector();
}

inline TStringList ListOf(const Lines& lines) {
  TStringList l;
  for (const auto& s : lines) l.Add(s);
  return l;
}

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("inifile-test-" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace bridge::test
