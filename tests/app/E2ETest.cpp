// Runs the real command-line tool on every folder tree under tests/e2e/ and
// compares what it writes, byte for byte, with the hand-checked expectation.
// Layout and conventions: tests/e2e/README.md.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

const fs::path kCasesRoot = fs::path(PBN_TEST_DATA).parent_path() / "e2e";

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kCasesRoot, ec)) {
    if (fs::is_directory(e.path() / "input")) names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every regular file below root, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, OutputMatchesExpected) {
  const fs::path dir = kCasesRoot / GetParam();
  ScratchFolder t;
  // Run from the scratch folder with a relative output root, so that the
  // written paths on standard output read "out/..." whatever the machine.
  // A case may give further options in a one-line file "options".
  std::string options = fs::exists(dir / "options") ? ReadBytes(dir / "options") : "";
  while (!options.empty() && std::isspace(static_cast<unsigned char>(options.back())))
    options.pop_back();
  const std::string command = "cd " + Quoted(t.Root()) + " && " + Quoted(PBN_CLI) + " " +
                              options + " -o out " + Quoted(dir / "input") +
                              " >stdout.txt 2>stderr.txt </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(t / "stderr.txt");
  ASSERT_TRUE(fs::is_directory(t / "out")) << "the output root is always made";

  const fs::path expected = dir / "expected";
  const std::vector<std::string> want = FilesBelow(expected);
  EXPECT_EQ(FilesBelow(t / "out"), want);
  for (const std::string& rel : want) {
    if (!fs::exists(t / "out" / rel)) continue;
    EXPECT_EQ(ReadBytes(t / "out" / rel), ReadBytes(expected / rel)) << "file " << rel;
  }
  if (fs::exists(dir / "expected.stdout")) {
    EXPECT_EQ(ReadBytes(t / "stdout.txt"), ReadBytes(dir / "expected.stdout"));
  }
}

std::string CaseTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// No GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST: when no case folder is found
// (a moved tests/e2e), the suite fails instead of passing with nothing run.
INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(CaseNames()), CaseTestName);

}  // namespace
}  // namespace bridge
