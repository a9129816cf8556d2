// The floor of a conversion: the least any converter of a folder tree must
// do. Reads every file below the input folder, splits it into lines and
// writes the lines back, each ended by CR LF, through a temporary file
// renamed over the file of the same relative path below the output folder.
// No parsing, no code page: what is left of pbnforqv's time above this is
// the price of understanding the games.
//
// pbn_floor INPUT_FOLDER OUTPUT_FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.resize(static_cast<std::size_t>(fs::file_size(path)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(done);
  return true;
}

// Buffers are kept from file to file, as a careful converter would keep them.
void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  while (!text.empty()) {
    const void* end = std::memchr(text.data(), '\n', text.size());
    const std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text.data())
                              : text.size();
    std::string_view line = text.substr(0, n);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(std::min(text.size(), n + 1));
  }
}

bool WriteThroughTemporary(const fs::path& target, const std::vector<std::string_view>& lines,
                           std::string& out) {
  out.clear();
  for (std::string_view line : lines) out.append(line).append("\r\n");
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  ok = close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pbn_floor INPUT_FOLDER OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const fs::path input = argv[1], output = argv[2];
  std::string bytes, out;
  std::vector<std::string_view> lines;
  int failed = 0;
  for (const auto& entry : fs::recursive_directory_iterator(input)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = output / fs::relative(entry.path(), input);
    fs::create_directories(target.parent_path());
    bool ok = ReadAll(entry.path(), bytes);
    if (ok) SplitLines(bytes, lines);
    if (!ok || !WriteThroughTemporary(target, lines, out)) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
