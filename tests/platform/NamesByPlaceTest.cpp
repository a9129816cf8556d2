// The per-place memory of names: whatever it remembers, every line must get
// the verdict of its own name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NamesByPlace.h"

namespace bridge {
namespace {

TEST(NamesByPlace, EveryLineGetsItsOwnNamesVerdict) {
  // Games that gain and lose a line ("Score" and a comment after it) move
  // the lines after it on and back; a third name at a place pushes out one
  // of the two it held; a name that is another's start is not that name.
  const std::vector<std::vector<std::string>> games = {
      {"Result=7", "Score=NS 0", "_Score=c", "Auction=N"},
      {"Result=8", "_Result=c", "Auction=N"},
      {"Result=9", "Score=NS 1", "_Score=d", "Auction=E"},
      {"Result=9", "Scored=NS 1", "_Scored=d", "Auction=E"},
      {"Result=9", "Score=NS 1", "Auction", "Auction=S"},
      {"Result=9", "Sc=1", "=", "Auction=S"},
  };
  NamesByPlace<std::string> names;
  int decided = 0;
  const auto decide = [&decided](std::string_view name) {
    ++decided;
    return "<" + std::string(name) + ">";
  };
  for (const auto& game : games) {
    for (std::size_t place = 0; place < game.size(); ++place) {
      const std::string& line = game[place];
      const auto* known = names.Find(place, line, decide);
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) {
        EXPECT_EQ(known, nullptr) << line;
        continue;
      }
      ASSERT_NE(known, nullptr) << line;
      EXPECT_EQ(known->name, line.substr(0, eq)) << line;
      EXPECT_EQ(known->verdict, "<" + line.substr(0, eq) + ">") << line;
    }
  }
  // A name is decided once for its place while it stays one of the place's
  // last two: the third game, back to the first one's names, needs none.
  EXPECT_EQ(decided, 4 + 2 + 0 + 2 + 1 + 2);
}

TEST(NamesByPlace, ANameThatDiffersInAnyOneByteIsAnotherName) {
  // Every length a comparison in words handles apart, and every place of the
  // differing byte in it.
  for (std::size_t n = 1; n <= 20; ++n) {
    const std::string name(n, 'a');
    for (std::size_t k = 0; k < n; ++k) {
      std::string other = name;
      other[k] = 'b';
      NamesByPlace<std::string> names;
      const auto decide = [](std::string_view seen) { return std::string(seen); };
      ASSERT_EQ(names.Find(0, name + "=x", decide)->verdict, name);
      ASSERT_EQ(names.Find(0, other + "=x", decide)->verdict, other) << n << " " << k;
      ASSERT_EQ(names.Find(0, name + "=y", decide)->verdict, name) << n << " " << k;
    }
  }
}

}  // namespace
}  // namespace bridge
