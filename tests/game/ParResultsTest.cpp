// The double-dummy table of a board, its par, and the par texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParsedBoard.h"
#include "platform/StringList.h"

namespace bridge::testing {
namespace {

// The header is the table's first item, ahead of the twenty trick counts.
constexpr const char* kHeader = "Declarer;Denomination\\2R;Result\\2R";

// Rows by seat North, East, South, West; each clubs to no-trump.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
  // The header is followed by the rows flattened seat by seat, giving 21 items joined as comma
  // text.
  std::vector<std::string> items{kHeader};
  for (const auto& row : rows) items.insert(items.end(), row.begin(), row.end());
  return JoinCommaText(items);
}

// Five trick counts each, from clubs to no-trump. In no-trump, North-South take 8 and East-West
// take 5.
const std::vector<std::string> kNorthSouth{"7", "6", "5", "10", "8"};
const std::vector<std::string> kEastWest{"6", "7", "8", "3", "5"};

using ParResultsTest = ParsedBoardFixture;

TEST_F(ParResultsTest, TableGivesTricksAndPar) {
  std::vector<std::string> north = kNorthSouth;
  north[0] = "x";  // not a number: no tricks
  const std::string table = Table({north, kEastWest, kNorthSouth, {"6", "7", "8", "3", "4"}});
  TBridgeINI& ini = Parse({{"Deal", kDealN}, {"Dealer", "N"}, {"OptimumResultTable", table}});
  EXPECT_EQ(ini.trParTable, table);
  // The text "x" in North's clubs gives 0 tricks, and the rest of the table still parses. North's
  // ten spade tricks lead to the par of 4S making 10, scoring 420.
  EXPECT_EQ(ini.trDD[0][0], 0);
  EXPECT_EQ(ini.trDD[0][3], 10);
  EXPECT_EQ(ini.trDD[3][4], 4);  // the last item is West in no-trump
  EXPECT_EQ(ini.trParBid, TBid::fourS);
  EXPECT_EQ(ini.trParDec, handtype::North);
  EXPECT_EQ(ini.trParMade, 10);
  EXPECT_EQ(ini.trParNSScore, "420");
  EXPECT_EQ(ini.trParContract, "4~S N/S");
}

// Tables of another size, or with the places of missing rows left empty
// (a file that gave only North's and West's rows), give no par.
TEST_F(ParResultsTest, WrongItemCountClearsThePar) {
  const std::vector<std::string> cases{
      "", JoinCommaText({"6", "7", "8", "3", "5"}),
      Table({kNorthSouth, {"", "", "", "", ""}, {"", "", "", "", ""}, kEastWest})};
  // Each bad table is read as the second game, right after a game with a full table. Every par
  // field must be cleared, and the expected declarer is West, that game's dealer.
  for (const std::string& table : cases) {
    TBridgeINI& ini = Load({{{"Deal", kDealN},
                             {"OptimumResultTable",
                              Table({kNorthSouth, kEastWest, kNorthSouth, kEastWest})}},
                            {{"Deal", kDealE}, {"Dealer", "W"}, {"OptimumResultTable", table}}});
    ini.ReadGame("000000", true);
    ini.ReadGame("000001", true);
    EXPECT_EQ(ini.trParTable, "") << "case " << table;
    EXPECT_EQ(ini.trParContract, "") << "case " << table;
    EXPECT_EQ(ini.trParNSScore, "") << "case " << table;
    EXPECT_EQ(ini.trParBid, TBid::Pass) << "case " << table;
    EXPECT_EQ(ini.trParDec, handtype::West) << "case " << table;
    EXPECT_EQ(ini.trDD, THandTrumpArray{}) << "case " << table;
  }
}

// All three sections hold the same deal, so a table written while at 000001 must reach 000000 and
// 000002 as well.
TEST_F(ParResultsTest, WriteDDResultsStoresTheTableInEveryTable) {
  TBridgeINI& ini = Load({{{"Deal", kDealN}}, {{"Deal", kDealN}}, {{"Deal", kDealN}}});
  ini.ReadGame("000001", true);
  ini.trDD = {{{5, 5, 5, 5, 9}, {6, 6, 6, 6, 4}, {5, 5, 5, 5, 9}, {6, 6, 6, 6, 4}}};
  ini.WriteDDResults();
  const std::string table =
      Table({{"5", "5", "5", "5", "9"}, {"6", "6", "6", "6", "4"}, {"5", "5", "5", "5", "9"},
             {"6", "6", "6", "6", "4"}});
  EXPECT_EQ(ini.DealList.Values("OptimumResultTable"), table);
  for (const char* section : {"000000", "000001", "000002"}) {
    EXPECT_EQ(Stored("OptimumResultTable", section), table) << "case " << section;
    // North and South take 9 tricks in no-trump, which gives 3NT by N/S for NS 400 in every
    // section.
    EXPECT_EQ(Stored("OptimumResult", section), "3NT N/S") << "case " << section;
    EXPECT_EQ(Stored("OptimumScore", section), "NS 400") << "case " << section;
  }
}

TEST_F(ParResultsTest, ParResultStrOfAPlainContract) {
  TBridgeINI& ini = Parse({{"Deal", kDealN}});
  const struct {
    std::string contract;
    handtype dec;
    int northNT, made;
    std::string text;
  } cases[] = {
      {"3NT", handtype::North, 10, 10, "3~N N/S +1"},  // partners equal in no-trump
      {"3NT", handtype::North, 9, 8, "3~N N -1"},
      {"4S", handtype::West, 0, 10, "4~S E/W"},
      {"3", handtype::North, 10, 10, "-"},
  };
  for (const auto& c : cases) {
    // trDD is reset for each case, so only the North and South no-trump cells are set.
    ini.trDD = {};
    ini.trDD[0][4] = c.northNT;
    ini.trDD[2][4] = 10;
    ini.trParContract = c.contract;
    // The "3" case keeps the 3NT bid, declarer and tricks of the first case. Its "-" therefore
    // comes from the contract text alone.
    ini.trParBid = c.contract == "4S" ? TBid::fourS : TBid::threeNT;
    ini.trParDec = c.dec;
    ini.trParMade = c.made;
    // Equal no-trump tricks for North and South give the pair "N/S". North's 9 against South's 10
    // leaves "N" alone, and the tricks made are shown against the contract as +1 or -1.
    EXPECT_EQ(ini.ParResultSTR(), c.text) << "case " << c.contract << " " << c.made;
  }
}

}  // namespace
}  // namespace bridge::testing
