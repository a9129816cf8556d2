// The tags of a game read in one walk must read as the list's own lookup of
// each name gives them, whatever the lines look like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTags.h"
#include "platform/StringList.h"

namespace bridge::testing {
namespace {

// A tag outside wanted reads empty, on no line; a wanted tag's line is the
// one a write of it would find.
void ExpectEachTagAsItsLookup(const TStringList& lines, const detail::GameTagValues& tags,
                              const std::string& label, GameTagSet wanted = kAllGameTags) {
  for (std::size_t t = 0; t < GameTagNames.size(); ++t) {
    const auto tag = static_cast<GameTag>(t);
    const bool isWanted = (wanted & TagSet({tag})) != 0;
    EXPECT_EQ(tags[tag], isWanted ? lines.Values(GameTagNames[t]) : "")
        << "case " << label << ", tag " << GameTagNames[t];
    EXPECT_EQ(tags.LineOf(tag),
              isWanted ? lines.IndexOfName(GameTagNames[t]) : detail::GameTagValues::kNotRead)
        << "case " << label << ", line of tag " << GameTagNames[t];
  }
}

TEST(GameTagValuesTest, EachTagReadsAsTheListsLookupOfItsName) {
  const struct {
    const char* label;
    bool caseSensitive;
    std::vector<std::string> lines;
  } cases[] = {
      {"the first of two spellings wins", false, {"BOARD=7", "Board=8", "dealer=s", "Dealer=N"}},
      {"a line without = has no name", false, {"Room", "Room=Open", "Deal", "=Deal"}},
      {"an empty value hides a later one", false, {"Result=", "Result=9"}},
      {"a value holding =", false, {"Contract=4S=x", "Score=NS=420"}},
      {"comments are tags of their own", false, {"_Auction={a}", "Auction=1S", "_play=x", "Play=SA"}},
      {"near names are other tags", false,
       {"Boards=2", "Board =3", " Board=4", "OptimumResultTableX=1", "ScoreIMPs=5", "Scor=6", "_=7"}},
      {"long and odd names", false,
       {std::string(300, 'x') + "=y", "OptimumResultTable=Declarer;Denomination", "ScorePercentage=55",
        "\xC3\xA9vent=x", "Event=E"}},
      {"case-sensitive lines", true, {"board=1", "Board=2", "NORTH=Ann", "North=Bob"}},
      {"no lines", false, {}},
      {"lines after every tag of a few", false,
       {"Board=1", "Room=Open", "_auction=a", "Result=9", "BOARD=2", "Room=Closed", "Deal=N:x"}},
  };
  detail::GameTagValues tags;
  // Every tag holds a value of the read before, which a read must not keep.
  TStringList full;
  for (std::string_view name : GameTagNames) full.Add(std::string(name) + "=old");
  for (const auto& c : cases) {
    tags.Read(full);
    TStringList lines;
    lines.SetCaseSensitive(c.caseSensitive);
    for (const std::string& line : c.lines) lines.Add(line);
    tags.Read(lines);
    ExpectEachTagAsItsLookup(lines, tags, c.label);
    // A read of a few tags stops early only once each of them is found.
    const GameTagSet few = TagSet({GameTag::Board, GameTag::Room, GameTag::Result, GameTag::AuctionComments});
    tags.Read(full);
    tags.Read(lines, few);
    ExpectEachTagAsItsLookup(lines, tags, std::string(c.label) + " (a few tags)", few);
  }
}

// Games are read one after another, and a name at a place of the game read
// before stands for its tag only where the line really holds that name: a
// longer or shorter name, one cut by an "=", or the same bytes under the
// other letter-case rule must read as the list's lookup.
TEST(GameTagValuesTest, GamesReadInTurnReadAsTheirOwnLookups) {
  const struct {
    const char* label;
    bool caseSensitive;
    std::vector<std::string> lines;
  } games[] = {
      {"the first game", false, {"Deal=N:x", "board=1", "Room=Open", "Score=NS 1"}},
      {"the same names", false, {"Deal=N:y", "board=2", "Room=Closed", "Score=NS 2"}},
      {"longer and shorter names", false, {"Dealer=S", "boards=3", "Roo=x", "Score"}},
      {"a name's first part before an =", false, {"Deal=er=1", "board==2", "Room=", "Score=NS 3"}},
      {"the same bytes, letter case minded", true, {"Deal=N:z", "board=4", "Room=Open", "Score=NS 4"}},
      {"letter case aside again", false, {"Deal=N:z", "board=5", "Room=Open", "Score=NS 5"}},
      {"fewer lines", false, {"DEAL=N:w"}},
      {"more lines", false, {"Deal=N:v", "board=6", "Room=Open", "Score=NS 6", "Result=9", "=x", "Deal=2"}},
  };
  detail::GameTagValues tags;
  for (const auto& game : games) {
    TStringList lines;
    lines.SetCaseSensitive(game.caseSensitive);
    for (const std::string& line : game.lines) lines.Add(line);
    tags.Read(lines);
    ExpectEachTagAsItsLookup(lines, tags, game.label);
  }
}

}  // namespace
}  // namespace bridge::testing
