// The corpus of real game files that the checkout does not carry (PBN_CORPUS,
// ../shared/corpus beside it). CI sets PBNFORQV_REQUIRE_CORPUS=1, and a test
// without the corpus then fails; elsewhere it is skipped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/CaseFold.h"

namespace bridge::testing {

inline bool CorpusRequired() {
  const char* value = std::getenv("PBNFORQV_REQUIRE_CORPUS");
  return value != nullptr && std::string_view(value) == "1";
}

// The files below the corpus folder with the extension (ASCII case folding),
// sorted; none when the folder is missing.
inline std::vector<std::filesystem::path> CorpusFiles(std::string_view extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(PBN_CORPUS, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && SameText(it->path().extension().string(), extension)) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace bridge::testing

// Ends the calling test when `present` is false: a failure when the corpus is
// required, a skip otherwise. `what` names what is missing.
#define SKIP_OR_FAIL_WITHOUT_CORPUS(present, what)                                     \
  if (!(present)) {                                                                    \
    if (::bridge::testing::CorpusRequired()) {                                         \
      GTEST_FAIL() << "no " << what << " under " << PBN_CORPUS                         \
                   << " (PBNFORQV_REQUIRE_CORPUS=1)";                                  \
    }                                                                                  \
    GTEST_SKIP() << "no " << what << " under " << PBN_CORPUS;                          \
  }
