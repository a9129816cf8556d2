// A scratch folder tree for the app tests, removed when the object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace bridge::testing {

// Owns one fresh directory under the system temp folder and deletes it with everything below when
// destroyed. Copying is deleted so that no second object can remove the same tree.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pbnapp-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of the buffer in place, so on success pattern holds the
    // created path. If it fails, root_ stays an empty path.
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  }
  ~TempTree() {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

  // Writes bytes to root/rel, creating the folders above it.
  std::filesystem::path Write(const std::string& rel, const std::string& bytes = "") const {
    const std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete once Write returns. The default empty bytes leave an empty file.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::filesystem::path Folder(const std::string& rel) const {
    const std::filesystem::path p = root_ / rel;
    // Succeeds without error when the folders already exist.
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::filesystem::path root_;
};

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One whole game that the command-line tests convert.
inline constexpr const char* kCliGame =
    "[Event \"Cli\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n"
    "[Declarer \"W\"]\n[Contract \"2S\"]\n[Result \"8\"]\n";

}  // namespace bridge::testing
