// Real PBN files written by many programs: every one loads without a fault,
// and every Deal tag outside comments lands in a board section, unless a read
// error, a damaged game (a section cut short by the next tag line, as files
// that put no blank line between games do) or a blank line among the first
// five lines (which does not split a game) accounts for the difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Corpus.h"
#include "inifile/GameStore.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "platform/TextFile.h"
#include "readers/PBNReader.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;

// Deal tag lines with a value, outside "{...}" comments (which may span
// lines) and outside ";" and "%" comment lines. An empty Deal is stored as a
// bare key, which holds no value.
int DealTagLines(const TStringList& lines) {
  int count = 0;
  bool inBrace = false;
  for (const auto& e : lines) {
    const std::string& line = e.text;
    std::size_t pos = 0;
    if (!inBrace) {
      while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= ' ') ++pos;
      if (line.compare(pos, 7, "[Deal \"") == 0 && line.compare(pos + 7, 1, "\"") != 0) ++count;
    }
    for (; pos < line.size(); ++pos) {
      if (inBrace) {
        inBrace = line[pos] != '}';
      } else if (line[pos] == ';' || line[pos] == '%') {
        break;
      } else if (line[pos] == '{') {
        inBrace = true;
      } else if (line[pos] == '[') {
        const std::size_t close = line.find(']', pos);  // braces inside a tag are text
        if (close == std::string::npos) break;
        pos = close;
      }
    }
  }
  return count;
}

int SectionsWithValue(TBiggerINIFile& store, const std::string& key, const char* value = nullptr) {
  int count = 0;
  const TSectionList& names = store.SectionNames();
  for (int i = 0; i < names.Count(); ++i) {
    const std::string v = store.ReadString(names[i], key, "<absent>");
    if (v != "<absent>" && (!value || v == value)) ++count;
  }
  return count;
}

bool EarlyBlankLineAfterTag(const TStringList& lines) {
  for (int i = 1; i < std::min(5, lines.Count()); ++i)
    if ((lines[i].empty() || lines[i] == " ") && lines[i - 1].starts_with("[")) return true;
  return false;
}

TEST(PbnCorpus, EveryDealLandsInABoardSection) {
  const auto files = testing::CorpusFiles(".pbn");
  SKIP_OR_FAIL_WITHOUT_CORPUS(!files.empty(), "PBN files");
  int deals = 0;
  for (const auto& path : files) {
    TStringList lines;
    for (auto& l : ReadTextFileLines(path)) lines.Add(l);
    TBiggerINIFile store{"", true};
    store.FileName = path.string();
    std::vector<std::string> messages;
    {
      ScopedMessageHandler capture([&](const std::string& m) { messages.push_back(m); });
      ParsePBNLines(lines, store);
    }
    const int expected = DealTagLines(lines);
    const int stored = SectionsWithValue(store, "Deal");
    const bool explained = !messages.empty() || SectionsWithValue(store, "Declarer", "?") > 0 ||
                           EarlyBlankLineAfterTag(lines);
    deals += stored;
    EXPECT_TRUE(stored == expected || (stored < expected && explained))
        << path << ": " << expected << " Deal tags, " << stored << " stored";
  }
  std::cout << files.size() << " files, " << deals << " deals stored\n";
}

}  // namespace
}  // namespace bridge
