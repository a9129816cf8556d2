// Double-dummy tables through libdds: known tables, the order conversion,
// par from the computed tables, deals refused before they reach the solver,
// the batch call, calls from two threads at once, and a solver process that
// cannot be started, never answers or stops half-way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "bridge/DoubleDummy.h"
#include "bridge/ParContract.h"

namespace bridge {
namespace {

using Row = std::array<int, 5>;  // clubs, diamonds, hearts, spades, no trump

struct KnownDeal {
  const char* name;
  const char* deal;
  THandTrumpArray tricks;  // North, East, South, West
  handtype dealer;
  TVul vul;
  const char* par;  // ParContractText
  int parNSScore;
};

// The first two are checked by hand: with every hand a whole suit, the
// trump holder's side takes all 13 and in no trump the opening leader
// runs his suit; with North-South holding both majors (North the top 13
// cards) and East, West a minor each, a side takes everything in its own
// suits and nothing elsewhere. The others are boards of a club's hand
// record of the corpus (2020-02-21, boards 1-4), with the table (placed
// by its row labels) and the par score the file carries.
const KnownDeal kKnownDeals[] = {
    {"one suit a hand",
     "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432",
     {Row{0, 13, 0, 13, 0}, Row{13, 0, 13, 0, 0}, Row{0, 13, 0, 13, 0}, Row{13, 0, 13, 0, 0}},
     handtype::North,
     TVul::None,
     "7~S N/S",
     1510},
    {"one suit a hand, from East",
     "E:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...",
     {Row{0, 13, 0, 13, 0}, Row{13, 0, 13, 0, 0}, Row{0, 13, 0, 13, 0}, Row{13, 0, 13, 0, 0}},
     handtype::North,
     TVul::None,
     "7~S N/S",
     1510},
    {"top cards of both majors",
     "N:AKQJT98.AKQJT9.. ..AKQJT98765432. 765432.8765432.. ...AKQJT98765432",
     {Row{0, 0, 13, 13, 0}, Row{13, 13, 0, 0, 0}, Row{0, 0, 13, 13, 0}, Row{13, 13, 0, 0, 0}},
     handtype::North,
     TVul::None,
     "7~S N/S",
     1510},
    {"club board 1",
     "N:Q4.A7.KJ985.T752 A97.K85.A6.K9864 KJT632.QJ9.Q7.A3 85.T6432.T432.QJ",
     {Row{7, 8, 5, 9, 8}, Row{6, 5, 6, 3, 4}, Row{7, 8, 5, 9, 8}, Row{6, 5, 6, 3, 4}},
     // East-West make nothing, so the text shows the lowest level that scores 140.
     handtype::North,
     TVul::None,
     "1~S N/S +2",
     140},
    {"club board 2",
     "N:A954.KQT2.82.763 83.5.AQ74.AQJ854 76.AJ976.T6.KT92 KQJT2.843.KJ953.",
     {Row{4, 1, 7, 2, 6}, Row{9, 11, 5, 10, 6}, Row{4, 2, 7, 2, 6}, Row{9, 11, 5, 10, 6}},
     handtype::East,
     TVul::N_S,
     "4~S E/W",
     -420},
    {"club board 3",
     "N:KJ5.AK6.K3.AK876 A843.7.J8654.JT3 T7.QJT9532.A97.4 Q962.84.QT2.Q952",
     {Row{9, 7, 12, 8, 12}, Row{4, 5, 0, 4, 1}, Row{9, 7, 12, 8, 12}, Row{4, 5, 0, 4, 1}},
     handtype::South,
     TVul::E_W,
     "6~N N/S",
     990},
    {"club board 4",
     "N:AQ4.A543.K98632. J7..J74.AJT98765 K9862.K82.T5.Q42 T53.QJT976.AQ.K3",
     {Row{3, 11, 7, 10, 8}, Row{10, 2, 5, 3, 4}, Row{3, 10, 7, 9, 8}, Row{10, 2, 6, 3, 4}},
     handtype::West,
     TVul::Both,
     "6~CX E/W -2",
     500},
};

std::string ParText(const KnownDeal& c, const THandTrumpArray& tricks, int& nsScore) {
  tDDOutput out;
  ParContract(tricks, c.dealer, c.vul, out);
  std::string text;
  ParContractText(tricks, out, true, c.vul, text);
  nsScore = out.ParNSScore;
  return text;
}

TEST(DoubleDummyTest, KnownTablesAndTheirPar) {
  std::vector<std::string> deals;
  for (const KnownDeal& c : kKnownDeals) deals.emplace_back(c.deal);
  const std::vector<DoubleDummyResult> batch = SolveDeals(deals);
  ASSERT_EQ(batch.size(), deals.size());
  for (std::size_t i = 0; i < deals.size(); ++i) {
    const KnownDeal& c = kKnownDeals[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(batch[i].Solved()) << batch[i].problem;
    EXPECT_EQ(batch[i].tricks, c.tricks);
    int nsScore = 0;
    EXPECT_EQ(ParText(c, batch[i].tricks, nsScore), c.par);
    EXPECT_EQ(nsScore, c.parNSScore);
  }
  // The single-table call agrees with the group call.
  const DoubleDummyResult single = SolveDeal(kKnownDeals[3].deal);
  ASSERT_TRUE(single.Solved());
  EXPECT_EQ(single.tricks, kKnownDeals[3].tricks);
}

// Handing libdds' memory back stops the solver; a solve after that (and after
// a second release) must still give the right tables.
TEST(DoubleDummyTest, SolvesAfterTheMemoryWasHandedBack) {
  for (int round = 0; round < 2; ++round) {
    ReleaseDoubleDummyMemory();
    const DoubleDummyResult single = SolveDeal(kKnownDeals[2].deal);
    ASSERT_TRUE(single.Solved()) << single.problem;
    EXPECT_EQ(single.tricks, kKnownDeals[2].tricks);
    const std::vector<DoubleDummyResult> group = SolveDeals(std::vector<std::string>{kKnownDeals[4].deal});
    ASSERT_TRUE(group.at(0).Solved()) << group.at(0).problem;
    EXPECT_EQ(group.at(0).tricks, kKnownDeals[4].tricks);
  }
}

TEST(DoubleDummyTest, SolverOrderBecomesTheProgramsOrder) {
  TSolverTable solver{};
  for (int strain = 0; strain < 5; ++strain) {
    for (int seat = 0; seat < 4; ++seat) solver[strain][seat] = strain * 10 + seat;
  }
  const THandTrumpArray tricks = TricksFromSolverTable(solver);
  // Program: clubs, diamonds, hearts, spades, no trump; libdds: spades,
  // hearts, diamonds, clubs, no trump. Seats are the same.
  EXPECT_EQ(tricks[0], (Row{30, 20, 10, 0, 40}));
  EXPECT_EQ(tricks[3], (Row{33, 23, 13, 3, 43}));
  EXPECT_EQ(SolverSuitOf(0), 3);
  EXPECT_EQ(SolverSuitOf(3), 0);
}

TEST(DoubleDummyTest, DealsThatNeverReachTheSolver) {
  const std::string good = kKnownDeals[3].deal;
  const auto with = [&good](std::size_t pos, char c) {
    std::string deal = good;
    deal[pos] = c;
    return deal;
  };
  const struct {
    std::string deal;
    std::string problem;
  } cases[] = {
      {"", kDealNotReadable},
      {with(0, 'X'), kDealNotReadable},
      {good.substr(0, 60), kDealNotReadable},
      {with(3, 'x'), kDealNotReadable},  // a small card written as "x"
      {with(2, 'q'), kDealNotReadable},
      {with(5, ' '), kDealNotReadable},  // a separator too many
      // West's jack of clubs written as East's nine: the nine is dealt twice.
      {"N:Q4.A7.KJ985.T752 A97.K85.A6.K9864 KJT632.QJ9.Q7.A3 85.T6432.T432.Q9",
       std::string(kDealCardTwice) + "C9"},
      // North's queen of spades moved to West: 12 and 14 cards.
      {"N:4.A7.KJ985.T752 A97.K85.A6.K9864 KJT632.QJ9.Q7.A3 Q85.T6432.T432.QJ",
       std::string(kDealHandNot13) + "North"},
  };
  std::vector<std::string> deals;
  for (const auto& c : cases) deals.push_back(c.deal);
  deals.push_back(good);
  const std::vector<DoubleDummyResult> results = SolveDeals(deals);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("deal \"" + cases[i].deal + "\"");
    EXPECT_EQ(results[i].status, DoubleDummyResult::Status::Rejected);
    EXPECT_EQ(results[i].problem, cases[i].problem);
    std::string problem;
    EXPECT_EQ(SolverDealText(cases[i].deal, problem), "");
    EXPECT_EQ(problem, cases[i].problem);
    EXPECT_FALSE(SolveDeal(cases[i].deal).Solved());
  }
  // The good deal among them still gets its table.
  ASSERT_TRUE(results.back().Solved());
  EXPECT_EQ(results.back().tricks, kKnownDeals[3].tricks);
}

TEST(DoubleDummyTest, SolverTextIsTheDealFromNorth) {
  std::string problem = "stale";
  EXPECT_EQ(SolverDealText(kKnownDeals[1].deal, problem), kKnownDeals[0].deal);
  EXPECT_EQ(problem, "");
}

TEST(DoubleDummyTest, ProgressAndCancelBetweenGroups) {
  const std::vector<std::string> deals = {kKnownDeals[0].deal, "N:bad", kKnownDeals[2].deal};
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  DoubleDummyControl control;
  control.progress = [&steps](std::size_t done, std::size_t total) {
    steps.emplace_back(done, total);
  };
  const auto solved = SolveDeals(deals, control);
  EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 2}}));
  EXPECT_TRUE(solved[0].Solved());
  EXPECT_TRUE(solved[2].Solved());

  steps.clear();
  control.cancelled = [] { return true; };
  const auto cancelled = SolveDeals(deals, control);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(cancelled[0].status, DoubleDummyResult::Status::Cancelled);
  EXPECT_EQ(cancelled[1].status, DoubleDummyResult::Status::Rejected);
  EXPECT_EQ(cancelled[2].status, DoubleDummyResult::Status::Cancelled);
}

// Files converted on two threads at once share the one solver.
TEST(DoubleDummyTest, TwoThreadsAtOnce) {
  DoubleDummyResult a, b;
  std::thread first([&a] { a = SolveDeal(kKnownDeals[4].deal); });
  std::thread second([&b] { b = SolveDeals(std::vector<std::string>{kKnownDeals[5].deal})[0]; });
  first.join();
  second.join();
  ASSERT_TRUE(a.Solved());
  ASSERT_TRUE(b.Solved());
  EXPECT_EQ(a.tricks, kKnownDeals[4].tricks);
  EXPECT_EQ(b.tricks, kKnownDeals[5].tricks);
}

// Names another solver program for one test, and the real one again after.
class OtherSolver {
 public:
  explicit OtherSolver(const std::string& program) : real_(std::getenv("PBNFORQV_SOLVER")) {
    ReleaseDoubleDummyMemory();
    setenv("PBNFORQV_SOLVER", program.c_str(), 1);
  }
  ~OtherSolver() {
    ReleaseDoubleDummyMemory();
    setenv("PBNFORQV_SOLVER", real_.c_str(), 1);
  }

 private:
  std::string real_;
};

// Whatever is wrong with the solver program, each deal gets no table and
// says why, the run neither hangs nor crashes, and the real solver works
// again at the next call. The last program greets as a solver and then
// stops before it answers the deal.
TEST(DoubleDummyTest, ASolverThatFailsCostsOnlyTheTables) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path stops = scratch.Write(
      "stops.sh", "#!/bin/sh\nhead -c 12 >/dev/null\nprintf '\\001SDP\\002\\000\\000\\000' >&0\n");
  std::filesystem::permissions(stops, std::filesystem::perms::owner_all);
  const std::string missing = (scratch / "missing").string();
  const struct {
    std::string program;
    std::string problem;
  } cases[] = {
      {missing, kSolverNotStarted + missing + ": No such file or directory"},
      {"/bin/true", kSolverNotStarted + std::string("/bin/true: ") + kSolverNotAnswering},
      {stops.string(), kSolverStopped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    {
      const OtherSolver other(c.program);
      EXPECT_EQ(SolveDeal(kKnownDeals[2].deal).problem, c.problem);
      const auto group = SolveDeals(std::vector<std::string>{kKnownDeals[3].deal, kKnownDeals[4].deal});
      for (const DoubleDummyResult& r : group) {
        EXPECT_FALSE(r.Solved());
        EXPECT_EQ(r.problem, c.problem);
      }
      EXPECT_EQ(SetDoubleDummyThreads(1), 0);
    }
    const DoubleDummyResult again = SolveDeal(kKnownDeals[2].deal);
    ASSERT_TRUE(again.Solved()) << again.problem;
    EXPECT_EQ(again.tricks, kKnownDeals[2].tricks);
  }
}

}  // namespace
}  // namespace bridge
