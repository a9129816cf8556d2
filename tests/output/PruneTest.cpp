// Pruning keeps the 27 supported tags (in any letter case) and the notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputFixture.h"
#include "output/Prune.h"

namespace bridge {
namespace {

using testing::Joined;

class Prune : public testing::OutputFixture {};

// The cases show the rule: a line is kept when its name before "=" is a supported tag in any
// letter case, or starts with "Note" in any case and has at least one more character, or when the
// line has no "=" at all; "Note" alone, an empty name and a tag with a letter added are dropped.
TEST_F(Prune, KeepsSupportedTagsAndNotes) {
  struct Case {
    const char* line;
    bool kept;
  } cases[] = {
      {"EVENT=a", true},         {"event=b", true},          {"Event=c", true},
      {"OptimumResultTable=x", true}, {"SCOREIMP=NS 1", true}, {"Generator=g", true},
      {"Note01=n", true},        {"NOTES=n", true},          {"note1=n", true},
      {"Note=n", false},         {"Nota=n", false},          {"_HEADER=% c", false},
      {"_Event={ c }", false},   {"NAGs=01", false},         {"OptimumPlayTable=t", false},
      {"ScorePercentage=55", false}, {"Competition=Teams", false}, {"BidSystemNS=Acol", false},
      {"OptimumScore=NS 400", false}, {"=v", false},
      {"OptimumResultTableX=1", false}, {"NotesOnTheWholeSessionToo=x", true},
      {"Anything", true},        {"_HEADER", true},
  };
  auto game = Empty();
  // Writing one key makes section 0 exist; its line is cleared at once so that only the case lines
  // are pruned.
  game->WriteString("000000", "k", "v");
  TStringList& lines = *game->FSectionList.GetSectionItems(0);
  lines.Clear();
  // Lines go in as raw text, so malformed ones such as "=v" or "Anything" reach the pruning as
  // given.
  for (const auto& c : cases) lines.Add(c.line);
  // The pruning changes the game in place, and the checks below read section 0 through lines
  // afterwards.
  PruneForQuorvel(*game);
  for (const auto& c : cases) EXPECT_EQ(lines.IndexOf(c.line) >= 0, c.kept) << "case " << c.line;
  // Lines were removed, so the game must report a change.
  EXPECT_TRUE(game->HasChanged());
}

// Games hold the same names at the same places as a rule, but not always:
// here they move, change letter case, and come where another name stood.
TEST_F(Prune, DecidesEveryLineByItsOwnName) {
  struct Case {
    int section;
    const char* line;
    bool kept;
  } cases[] = {
      {0, "Event=a", true},       {0, "Competition=x", false}, {0, "Note1=n", true},
      {1, "Competition=y", false}, {1, "Event=b", true},       {1, "_Event=c", false},
      {2, "EVENT=c", true},       {2, "Events=z", false},      {2, "Note1=n", true},
      {2, "NAGs=01", false},      {3, "=v", false},            {3, "Scoring", true},
      {3, "Note2=m", true},       {3, "Notes", true},
  };
  auto game = Empty();
  const std::string sections[] = {"000000", "000001", "000002", "000003"};
  // The loops below reach these four sections by index 0 to 3.
  for (const std::string& section : sections) game->WriteString(section, "k", "v");
  for (int s = 0; s < 4; ++s) game->FSectionList.GetSectionItems(s)->Clear();
  // The same name sits at different places and in different letter cases, e.g. Event is first in
  // section 0, second in section 1 and written EVENT in section 2.
  for (const auto& c : cases) game->FSectionList.GetSectionItems(c.section)->Add(c.line);
  PruneForQuorvel(*game);
  for (const auto& c : cases) {
    const TStringList& lines = *game->FSectionList.GetSectionItems(c.section);
    EXPECT_EQ(lines.IndexOf(c.line) >= 0, c.kept) << "case " << c.section << " " << c.line;
  }
}

// Each supported tag written once must survive, and a section whose only line is pruned must stay
// as an empty section rather than vanish.
TEST_F(Prune, EverySupportedTagStaysAndEmptiedSectionsRemain) {
  auto game = Empty();
  for (std::string_view tag : SupportedTags) game->WriteString("000000", std::string(tag), "v");
  game->WriteString("000001", "_HEADER", "% only a comment");
  PruneForQuorvel(*game);
  ASSERT_EQ(game->SectionNames().Count(), 2);
  EXPECT_EQ(game->SectionNames().GetSectionItems(0)->Count(), static_cast<int>(SupportedTags.size()));
  EXPECT_EQ(game->SectionNames().GetSectionItems(1)->Count(), 0);
}

// The loaded text carries a "%" comment line, a brace comment after Event, an unsupported
// Competition tag, a "!" after a call and a ";" comment; only the "!" survives, written as "$1",
// and the writer fills absent tags with "?" or empty values in a fixed order.
TEST_F(Prune, WrittenFileHoldsNoCommentsOrNags) {
  auto game = Load("% made by hand\n[Event \"E\"] { c }\n[Board \"1\"]\n[Competition \"Teams\"]\n"
                   "[Deal \"" + testing::kDeal1 + "\"]\n[Auction \"N\"]\n1C! Pass Pass Pass\n; done\n\n");
  PruneForQuorvel(*game);
  EXPECT_EQ(Joined(Write(*game, 2)),
            Joined({"%KVL 7.78 ", "[Event \"E\"]", "[Site \"?\"]", "[Date \"?\"]", "[Board \"1\"]",
                    "[West \"?\"]", "[North \"?\"]", "[East \"?\"]", "[South \"?\"]",
                    "[Dealer \"?\"]", "[Vulnerable \"None\"]", "[Deal \"" + testing::kDeal1 + "\"]",
                    "[Scoring \"\"]", "[Declarer \"\"]", "[Contract \"\"]", "[Result \"\"]",
                    "[Auction \"N\"]", "1C $1 Pass Pass Pass ", ""}));
}

// The shared tags the pruning works out on the way are those a pass of
// their own finds in the pruned store: first lines of a name that lines
// deleted before them moved, names in other letter cases, a name's second
// line, notes, a tag that stops being shared, fewer than two sections.
TEST_F(Prune, SharedTagsOnTheWayAreThoseOfThePrunedStore) {
  using Store = std::vector<std::vector<std::string>>;
  // Shared lists the expected lines in text order; a tag absent from every section counts as
  // shared with an empty value, e.g. "Date=", while values that differ only in letter case, such
  // as Event a and A, are not shared.
  struct Case {
    const char* name;
    Store sections;
    std::vector<std::string> shared;
  } cases[] = {
      {"one section", {{"Event=a", "Site=s"}}, {}},
      {"moved and cased",
       {{"Event=a", "Site=s", "Scoring=IMP", "Board=1"},
        {"_Event={x}", "Competition=t", "EVENT=a", "Comment=c", "Site=s", "Site=other", "Board=2"},
        {"NAGs=1", "Site=s", "Event=a", "Scoring=IMP", "Note1=n"}},
       {"Date=", "East=", "Event=a", "North=", "Result=", "Site=s", "South=", "West="}},
      {"value case counts, second line does not",
       {{"Event=a", "Date=d", "Note1=x", "Round"}, {"Event=A", "Date=d", "Date=e", "Note1=x"},
        {"Date=d", "Note1=x", "Board=9"}},
       {"Date=d", "East=", "North=", "Note1=x", "Result=", "Round", "Scoring=", "Site=", "South=",
        "West="}},
      {"only empty values left",
       {{"Event=a", "Site=s", "Result=1"}, {"Event=b", "Result=2"}, {"Site=t", "Event=b"},
        {"Site=s"}},
       {"Board=", "Date=", "East=", "North=", "Scoring=", "South=", "West="}},
  };
  for (const Case& c : cases) {
    auto game = Empty();
    // "00000" plus the index gives "000000" to "000003"; the name keeps six characters only while
    // there are fewer than ten sections.
    for (std::size_t s = 0; s < c.sections.size(); ++s) game->WriteString("00000" + std::to_string(s), "k", "v");
    for (std::size_t s = 0; s < c.sections.size(); ++s) {
      TStringList& lines = *game->FSectionList.GetSectionItems(static_cast<int>(s));
      lines.Clear();
      for (const std::string& line : c.sections[s]) lines.Add(line);
    }
    SharedTags shared;
    // Passing &shared makes the pruning report the shared tags it works out as it goes.
    PruneForQuorvel(*game, &shared);
    EXPECT_TRUE(shared.known) << c.name;
    const TStringList found = FindSharedTagLines(game->SectionNames());
    std::vector<std::string> onTheWay, ofTheirOwn;
    for (const auto& line : shared.lines) onTheWay.emplace_back(line.text);
    for (const auto& line : found) ofTheirOwn.emplace_back(line.text);
    // FindSharedTagLines is a separate pass over the pruned store, so equal lists show the lines
    // gathered during pruning match a fresh pass.
    EXPECT_EQ(onTheWay, ofTheirOwn) << c.name;
    EXPECT_EQ(onTheWay, c.shared) << c.name;
  }
}

}  // namespace
}  // namespace bridge
