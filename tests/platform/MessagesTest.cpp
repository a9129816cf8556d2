#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace bridge {
namespace {

TEST(ShortenedLine, CutsByCodePointsAndMarksTheCut) {
  const std::string e = "\xC3\xA9";  // one code point, two bytes
  struct {
    std::string text;
    std::string shortened;
  } const cases[] = {
      {"", ""},
      {std::string(100, 'x'), std::string(100, 'x')},
      {std::string(101, 'x'), std::string(100, 'x') + "..."},
      // 100 code points of two bytes each stay whole: no cut inside a sequence.
      {[&] { std::string s; for (int i = 0; i < 101; ++i) s += e; return s; }(),
       [&] { std::string s; for (int i = 0; i < 100; ++i) s += e; return s + "..."; }()},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenedLine(c.text), c.shortened) << "case " << c.text;
}

TEST(ProblemMessage, TextThenTheOffendingData) {
  struct {
    const char* text;
    const char* offending;
    const char* message;
  } const cases[] = {
      {"Missing Deal", "", "Missing Deal"},
      {"Unknown line format ", "one", "Unknown line format: one"},
      {"Bad dealer in deal: ", "7x", "Bad dealer in deal: 7x"},
      {" Can not use # feature", "[Deal \"#\"]", "Can not use # feature: [Deal \"#\"]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProblemMessage(Problem{"f", "1", 2, c.text, c.offending, {}}), c.message)
        << "case " << c.text;
  }
}

// Each thread reports to its own handler and names its own file, so two files
// read side by side never mix their problems.
TEST(ReportProblem, HandlerAndFileArePerThread) {
  static constexpr ProblemKind kKind{"Missing Deal", "boards without a deal"};
  std::vector<Problem> a, b;
  auto work = [](std::vector<Problem>& into, const std::string& file) {
    const ScopedProblemHandler capture([&into](const Problem& p) { into.push_back(p); });
    const ScopedProblemFile named(file);
    for (int i = 0; i < 1000; ++i) ReportProblem(kKind, std::to_string(i), i + 1, "x");
  };
  std::thread t1(work, std::ref(a), "a.pbn"), t2(work, std::ref(b), "b.pbn");
  t1.join();
  t2.join();
  ASSERT_EQ(a.size(), 1000u);
  ASSERT_EQ(b.size(), 1000u);
  for (const Problem& p : a) EXPECT_EQ(p.file, "a.pbn");
  for (const Problem& p : b) EXPECT_EQ(p.file, "b.pbn");
  EXPECT_EQ(a[999].board, "999");
  EXPECT_EQ(a[999].line, 1000);
  EXPECT_EQ(a[0].plural, "boards without a deal");
  // No handler on this thread: the problem goes nowhere and nothing fails.
  ReportProblem(kKind, "1", 1);
}

TEST(ReportProblem, FileNamesNestAndARecordKeepsItsOwn) {
  std::vector<Problem> seen;
  const ScopedProblemHandler capture([&seen](const Problem& p) { seen.push_back(p); });
  {
    const ScopedProblemFile outer("outer.pbn");
    {
      const ScopedProblemFile inner("inner.lin");
      ShowMessage("in inner");
    }
    ShowMessage("in outer");
    ReportProblem(Problem{"own.pbn", "", 0, "own", "", {}});
  }
  ShowMessage("none");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].file, "inner.lin");
  EXPECT_EQ(seen[1].file, "outer.pbn");
  EXPECT_EQ(seen[2].file, "own.pbn");
  EXPECT_EQ(seen[3].file, "");
}

}  // namespace
}  // namespace bridge
