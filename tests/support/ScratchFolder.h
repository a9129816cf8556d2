// The tests' one scratch folder: a fresh, uniquely named folder below the
// system's temporary folder, removed with everything in it when the object
// goes, so that tests running side by side never share a file.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bridge::testing {

class ScratchFolder {
 public:
  // Throws when no folder can be made: the tests would otherwise write below
  // the working folder.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pbnforqv-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    root_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

  // Writes bytes to root/rel, creating the folders above it.
  std::filesystem::path Write(const std::string& rel, const std::string& bytes = "") const {
    const std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::filesystem::path Folder(const std::string& rel) const {
    const std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::filesystem::path root_;
};

// The whole content of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bridge::testing
