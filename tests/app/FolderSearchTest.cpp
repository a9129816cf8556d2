/*
 * Checks the folder search piece by piece. MatchesMask does wildcard matching, FileAttrValue
 * combines attribute kinds into one number, and TFindFile has defaults and a path setter. The
 * SearchTree fixture builds one tree of files, hidden entries, a folder named like the mask and
 * links to folders. Its Search helper runs TFindFile with mask "*.pbn" and strips the root so
 * results compare as relative paths. The remaining tests show that FindFilesInFolder and
 * SearchForFiles replace their list's contents, including when the folder is gone.
 */
#include "app/FolderSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// '*' matches any run, even an empty one (".pbn"), and '?' matches exactly one character, where
// "\xC3\xA9" counts as one. Case is ignored on both sides, the whole name must match ("a.pbn.txt"
// fails), "*.*" needs no dot, and a literal '*' in the name is matched by the mask's '*'.
TEST(MatchesMask, WildcardsAndLetterCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"a.pbn", "*.pbn", true},      {"X.PBN", "*.pbn", true},     {"Board.Pbn", "*.PBN", true},
      {".pbn", "*.pbn", true},       {"a.pbn.txt", "*.pbn", false}, {"apbn", "*.pbn", false},
      {"a.pbnx", "*.pbn", false},    {"a.pb", "*.pbn", false},      {"ab.pbn", "?.pbn", false},
      {"b.pbn", "?.pbn", true},      {"\xC3\xA9.pbn", "?.pbn", true},  // one character, two bytes
      {"noext", "*.*", true},        {"a.b.c", "*.*", true},       {"", "*", true},
      {"", "?", false},              {"aXbXc", "*x*x*", true},     {"aXb", "*x*x*", false},
      {"abc", "abc", true},          {"abcd", "abc", false},       {"a*c", "a*c", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << "case " << c.name << " ~ " << c.mask;
  }
}

// Cases: no kinds gives 0, and VolumeID alone also gives 0. AnyFile gives 511, and adding Hidden
// leaves it at 511, so a kind already inside AnyFile adds nothing.
TEST(FileAttrValue, SumsTheMembersBits) {
  using K = TFileAttrKind;
  struct Case {
    TFileAttr attr;
    int value;
  } cases[] = {
      {{}, 0},
      {{K::ffaReadOnly, K::ffaHidden, K::ffaSysFile}, 7},
      {{K::ffaVolumeID}, 0},
      {{K::ffaDirectory, K::ffaArchive}, 48},
      {{K::ffaAnyFile}, 511},
      {{K::ffaAnyFile, K::ffaHidden}, 511},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(FileAttrValue(cases[i].attr), cases[i].value) << "case " << i;
  }
}

// A fresh finder looks in the current folder (with a trailing slash), uses mask "*.*" and AnyFile,
// does not descend, and has found nothing.
TEST(TFindFile, Defaults) {
  TFindFile f;
  EXPECT_EQ(f.Path(), fs::current_path().string() + "/");
  EXPECT_EQ(f.FileMask(), "*.*");
  EXPECT_EQ(f.FileAttr(), TFileAttr{TFileAttrKind::ffaAnyFile});
  EXPECT_FALSE(f.InSubFolders());
  EXPECT_EQ(f.Found().Count(), 0);
}

// The path is first set to start, so a rejected value shows as Path() staying at start. A folder
// gains one trailing slash and keeps an existing one; an empty, missing or file path is refused.
TEST(TFindFile, PathWriterTakesOnlyExistingFolders) {
  ScratchFolder t;
  t.Folder("dir");
  t.Write("file.pbn");
  const std::string dir = (t / "dir").string();
  const std::string start = (t.Root()).string() + "/";
  struct Case {
    std::string value;
    std::string expected;
  } cases[] = {
      {dir, dir + "/"},
      {dir + "/", dir + "/"},
      {"", start},
      {(t / "missing").string(), start},
      {(t / "file.pbn").string(), start},
  };
  for (const Case& c : cases) {
    TFindFile f;
    f.SetPath(start);
    f.SetPath(c.value);
    EXPECT_EQ(f.Path(), c.expected) << "case " << c.value;
  }
}

// One tree that shows every ordering and filtering rule at once.
class SearchTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // "dir.pbn" is a folder matching the mask, and ".hid" is a hidden folder. "link" points back
    // at the root, so walking into it would never end; "linked.pbn" is a link to a folder named
    // like the mask.
    for (const char* rel : {"b.pbn", "A.PBN", "a.pbn", "c.txt", ".hidden.pbn", "sub/c.pbn",
                            "Sub2/d.pbn", ".hid/e.pbn", "dir.pbn/f.pbn", "deep/x/y/z.pbn"}) {
      t.Write(rel, "x");
    }
    fs::create_directory_symlink(t.Root(), t / "link");
    fs::create_directory_symlink(t / "sub", t / "linked.pbn");
  }
  std::vector<std::string> Search(bool subFolders, TFileAttr attr = {TFileAttrKind::ffaAnyFile}) {
    TFindFile f;
    f.SetPath(t.Root().string());
    f.SetFileMask("*.pbn");
    f.SetInSubFolders(subFolders);
    f.SetFileAttr(attr);
    // The list starts with an entry so that its absence shows SearchForFiles clears the list; the
    // size + 1 in the substr drops the root and its slash.
    TStringList sl{"left over"};
    f.SearchForFiles(sl);
    std::vector<std::string> rel;
    for (const auto& e : sl) rel.push_back(e.text.substr(t.Root().string().size() + 1));
    return rel;
  }
  ScratchFolder t;
};

// Within a folder, "A.PBN" sorts before "a.pbn". Subfolders are walked in case-insensitive order:
// deep, dir.pbn, sub, Sub2.
TEST_F(SearchTree, DepthFirstOwnMatchesFirstSortedIgnoringCase) {
  // Hidden files and folders named like the mask are found; the hidden folder
  // and the links to folders are not walked into.
  const std::vector<std::string> expected = {
      ".hidden.pbn", "A.PBN", "a.pbn", "b.pbn", "dir.pbn", "linked.pbn",
      "deep/x/y/z.pbn", "dir.pbn/f.pbn", "sub/c.pbn", "Sub2/d.pbn"};
  EXPECT_EQ(Search(true), expected);
}

TEST_F(SearchTree, WithoutSubFoldersOnlyTheTopFolder) {
  const std::vector<std::string> expected = {".hidden.pbn", "A.PBN", "a.pbn", "b.pbn", "dir.pbn",
                                             "linked.pbn"};
  EXPECT_EQ(Search(false), expected);
}

// An empty attribute set drops the hidden file and both folder entries. Hidden brings back
// ".hidden.pbn" only, and Directory brings back "dir.pbn" and "linked.pbn" but not the hidden
// file.
TEST_F(SearchTree, AttributesNotAskedForPassEntriesOver) {
  using K = TFileAttrKind;
  EXPECT_EQ(Search(false, {}), (std::vector<std::string>{"A.PBN", "a.pbn", "b.pbn"}));
  EXPECT_EQ(Search(false, {K::ffaHidden}),
            (std::vector<std::string>{".hidden.pbn", "A.PBN", "a.pbn", "b.pbn"}));
  EXPECT_EQ(Search(false, {K::ffaDirectory}),
            (std::vector<std::string>{"A.PBN", "a.pbn", "b.pbn", "dir.pbn", "linked.pbn"}));
}

TEST_F(SearchTree, FindFilesInFolderReplacesTheList) {
  TStringList list{"old entry"};
  // The upper-case mask still finds "c.pbn", and "old entry" is gone: the list holds exactly one
  // full path.
  FindFilesInFolder((t / "sub").string(), "*.PBN", true, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], (t / "sub").string() + "/c.pbn");
}

TEST(TFindFile, MissingFolderContributesNothing) {
  ScratchFolder t;
  t.Write("a.pbn");
  TFindFile f;
  f.SetPath(t.Root().string());
  f.SetInSubFolders(true);
  // The root is removed after SetPath accepted it, so the search meets a folder that no longer
  // exists; even the "x" entry is cleared.
  fs::remove_all(t.Root());
  TStringList sl{"x"};
  f.SearchForFiles(sl);
  EXPECT_EQ(sl.Count(), 0);
}

}  // namespace
}  // namespace bridge
