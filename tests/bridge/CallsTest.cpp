/*
 * Checks the call and contract helpers against tables of cases, and names the failing case's code
 * or text in each message. Bids are numbered codes in three blocks: undoubled, doubled and
 * redoubled. The tests pin that layout, the level and denomination read through doubling, and the
 * call and contract texts in both directions. They also cover contract splitting, result strings,
 * when an auction has ended under the default and the AsStored rules, and which seat declares.
 */
#include "bridge/Calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/StringList.h"

namespace bridge {
namespace {

// The undoubled block holds codes 0..38: Rdbl, Dbl, Pass, then five denominations for each level,
// then biderror. The doubled block is 39..74 and the redoubled block 75..110. For example, threeNT
// is 3 + (3-1)*5 + 4 = 17, and fourSX is 39 + (4-1)*5 + 3 = 57.
TEST(CallsTest, BidCodesKeepTheirLayout) {
  struct Case {
    TBid bid;
    int code;
  } cases[] = {
      {TBid::Rdbl, 0},      {TBid::Dbl, 1},         {TBid::Pass, 2},        {TBid::oneC, 3},
      {TBid::oneNT, 7},     {TBid::threeNT, 17},    {TBid::sevenNT, 37},    {TBid::biderror, 38},
      {TBid::oneCX, 39},    {TBid::fourSX, 57},     {TBid::sevenNTX, 73},   {TBid::biderrorX, 74},
      {TBid::oneCXX, 75},   {TBid::sevenNTXX, 109}, {TBid::biderrorXX, 110}};
  for (const auto& c : cases) EXPECT_EQ(Ord(c.bid), c.code) << "code " << c.code;
  // Every level from 1 to 7 with every denomination 0..4 must come back unchanged through MakeBid,
  // BidLevel and BidTrump, and from both doubling forms.
  for (int level = 1; level <= 7; ++level) {
    for (int d = 0; d <= 4; ++d) {
      const TBid bid = MakeBid(level, ToTrump(d));
      EXPECT_EQ(BidLevel(bid), level);
      EXPECT_EQ(Ord(BidTrump(bid)), d);
      EXPECT_EQ(UndoubledBid(DoubledBid(bid)), bid);
      EXPECT_EQ(UndoubledBid(RedoubledBid(bid)), bid);
    }
  }
  // Codes outside 0..110 on either side map to biderror.
  EXPECT_EQ(ToBid(111), TBid::biderror);
  EXPECT_EQ(ToBid(-1), TBid::biderror);
}

// Calls that are not bids read as level 0 in NT. The doubled error code undoubles to Pass, while
// the redoubled error code undoubles to biderror.
TEST(CallsTest, LevelAndDenominationReadThroughDoubling) {
  struct Case {
    TBid bid;
    TBid undoubled;
    int level;
    tTrump trump;
  } cases[] = {
      {TBid::Rdbl, TBid::Rdbl, 0, tTrump::NT},
      {TBid::Dbl, TBid::Dbl, 0, tTrump::NT},
      {TBid::Pass, TBid::Pass, 0, tTrump::NT},
      {TBid::biderror, TBid::Pass, 0, tTrump::NT},
      {TBid::twoD, TBid::twoD, 2, tTrump::diamond},
      {TBid::fiveHX, TBid::fiveH, 5, tTrump::heart},
      {TBid::biderrorX, TBid::Pass, 0, tTrump::NT},
      {TBid::oneCXX, TBid::oneC, 1, tTrump::club},
      {TBid::sevenSXX, TBid::sevenS, 7, tTrump::spade},
      {TBid::biderrorXX, TBid::biderror, 0, tTrump::NT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UndoubledBid(c.bid), c.undoubled) << "code " << Ord(c.bid);
    EXPECT_EQ(BidLevel(c.bid), c.level) << "code " << Ord(c.bid);
    EXPECT_EQ(BidTrump(c.bid), c.trump) << "code " << Ord(c.bid);
  }
  // PriorTrump steps down one denomination and wraps around from clubs to NT.
  EXPECT_EQ(PriorTrump(tTrump::club), tTrump::NT);
  EXPECT_EQ(PriorTrump(tTrump::spade), tTrump::heart);
}

TEST(CallsTest, BidAndContractTexts) {
  struct Case {
    TBid bid;
    const char* bidText;
    const char* contractText;
  } cases[] = {
      {TBid::Rdbl, "XX", "XX"},         {TBid::Dbl, "X", "X"},
      {TBid::Pass, "P", "P"},           {TBid::oneC, "1C", "1C"},
      {TBid::threeNT, "3NT", "3NT"},    {TBid::sevenS, "7S", "7S"},
      {TBid::biderror, "??", "PX"},     {TBid::oneCX, "??", "1CX"},
      {TBid::fourSX, "??", "4SX"},      {TBid::sevenNTX, "??", "7NTX"},
      {TBid::biderrorX, "??", "PXX"},   {TBid::oneCXX, "??", "1CXX"},
      {TBid::sixHXX, "??", "6HXX"},     {TBid::biderrorXX, "??", "??XX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BidToStr(c.bid), c.bidText) << "code " << Ord(c.bid);
    EXPECT_EQ(ContractToStr(c.bid), c.contractText) << "code " << Ord(c.bid);
  }
}

// Surrounding whitespace and marks such as =1=, $3, !, brackets, ~ and * are skipped, and a level
// of 0 reads as 1. Denomination letters may be lowercase, but the word "pass" in lowercase is an
// error. An empty text reads as Pass, and levels above 7 or unknown denominations give biderror.
TEST(CallsTest, BidFromStrReadsAnnotatedCalls) {
  struct Case {
    const char* text;
    TBid bid;
  } cases[] = {
      {"1S", TBid::oneS},        {"3n", TBid::threeNT},     {"3NT", TBid::threeNT},
      {"2H=1=$3", TBid::twoH},   {"2H!", TBid::twoH},       {"(1C)", TBid::oneC},
      {"1S(art)", TBid::oneS},   {"4~S", TBid::fourS},      {"7NT*", TBid::sevenNT},
      {" 2d ", TBid::twoD},      {"\t5C\r", TBid::fiveC},   {"0H", TBid::oneH},
      {"H", TBid::biderror},     {"xS", TBid::oneS},        {"2\xC3\x80", TBid::twoC},
      {"4\xC3\x88", TBid::fourNT}, {"3\xC3\x82", TBid::threeH},
      {"Pass", TBid::Pass},      {"P", TBid::Pass},         {"*", TBid::Pass},
      {"", TBid::Pass},          {"-", TBid::Pass},         {"aP", TBid::Pass},
      {"X", TBid::Dbl},          {"Dbl", TBid::Dbl},        {"XD", TBid::Dbl},
      {"DX", TBid::Dbl},         {"XX", TBid::Rdbl},        {"Rdbl", TBid::Rdbl},
      {"eR", TBid::Rdbl},        {"AP", TBid::biderror},    {"+", TBid::biderror},
      {"=1=", TBid::biderror},   {"(1C", TBid::biderror},   {"pass", TBid::biderror},
      {"1Z", TBid::biderror},    {"8C", TBid::biderror},    {"9S", TBid::biderror},
      {"8NT", TBid::biderror},   {"\xC3\x80", TBid::biderror},
  };
  for (const auto& c : cases) EXPECT_EQ(BidFromStr(c.text), c.bid) << "case " << c.text;
}

// The count of trailing X letters in either case goes to doubled, and a bare X gives Pass doubled
// once. Both outputs start at values that every case must overwrite, so a call that leaves them
// alone fails.
TEST(CallsTest, SplitContract) {
  struct Case {
    const char* text;
    TBid bid;
    int doubled;
  } cases[] = {{"4S", TBid::fourS, 0},  {"4SX", TBid::fourS, 1}, {"3NTXX", TBid::threeNT, 2},
               {"2HxX", TBid::twoH, 1}, {"P", TBid::Pass, 0},    {"X", TBid::Pass, 1}};
  for (const auto& c : cases) {
    TBid bid = TBid::biderror;
    int doubled = -1;
    SplitContract(c.text, bid, doubled);
    EXPECT_EQ(bid, c.bid) << "case " << c.text;
    EXPECT_EQ(doubled, c.doubled) << "case " << c.text;
  }
}

// Tricks are compared with level + 6. For 4S with 11 tricks that gives +1; for 3NT with 7 tricks,
// 7 - 9 = -2; for 7C with 0 tricks, -13. An exact make shows no number. A ~ marks the
// denomination, NT shortens to N, and texts that are not contracts pass through.
TEST(CallsTest, ContractResultStr) {
  using H = handtype;
  struct Case {
    const char* contract;
    H declarer;
    int tricks;
    const char* text;
  } cases[] = {
      {"4S", H::North, 11, "4~S N +1"}, {"3NT", H::South, 7, "3~N S -2"},
      {"4S", H::North, 10, "4~S N"},    {"4SX", H::East, 8, "4~SX E -2"},
      {"6NTXX", H::West, 13, "6~NXX W +1"}, {"", H::North, 7, ""},
      {"?", H::North, 7, "?"},          {"Pass", H::North, 7, "Pass"},
      {"P", H::East, 0, "P"},           {"X", H::North, 7, "X~"},
      {"7C", H::South, 0, "7~C S -13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContractResultStr(c.contract, c.declarer, c.tricks), c.text)
        << "case " << c.contract << " " << c.tricks;
  }
}

// A leading seat letter is optional. Three passes after a bid end the auction, and four are needed
// when nobody has bid. AP, + and * end it at once. An empty call or a double breaks a run of
// passes.
TEST(CallsTest, AuctionEnded) {
  struct Case {
    TStringList calls;
    bool ended;
  } cases[] = {
      {{"N", "1S", "Pass", "Pass", "Pass"}, true},
      {{"N", "Pass", "Pass", "Pass"}, false},
      {{"N", "Pass", "Pass", "Pass", "Pass"}, true},
      {{"N", "1S", "AP"}, true},
      {{"1S", "*"}, true},
      {{"E", "1C", "+"}, true},
      {{"N", "1S", "Pass", "X", "Pass"}, false},
      {{"N", "1S", "Pass", "", "Pass"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AuctionEnded(c.calls), c.ended) << "case " << c.calls.CommaText();
  }
}

// The AsStored rule is different. Three passes end even an auction with no bid, and annotations
// after Pass still count. A bare "P", an empty call and "+" do not count as passes. Every case
// must give the same answer through the string, string_view and TStringList overloads.
TEST(CallsTest, AuctionEndedAsStored) {
  struct Case {
    std::vector<std::string> items;
    bool complete;
  } cases[] = {
      {{"N", "1C", "Pass", "Pass", "Pass"}, true},
      {{"N", "Pass", "Pass", "Pass", "Pass"}, true},
      {{"N", "Pass", "Pass", "Pass"}, true},
      {{"N", "1C", "AP"}, true},
      {{"N", "1C", "1H"}, false},
      {{"N", "Pass", "Pass"}, false},
      {{"N", "1C", "Pass", "Pass", "Pass$1"}, true},
      {{"N", "1C", "Pass=1=", "Pass", "Pass"}, true},
      {{"N", "1C", "Pass", "Pass", "P"}, false},
      {{"N", "1C", "Pass", "Pass", ""}, false},
      {{"N", "1C", "+"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AuctionEnded(c.items, TAuctionEnd::AsStored), c.complete)
        << "case " << JoinCommaText(c.items);
    // The views point into c.items, which lives until the end of this loop pass.
    const std::vector<std::string_view> views(c.items.begin(), c.items.end());
    EXPECT_EQ(AuctionEnded(views, TAuctionEnd::AsStored), c.complete) << "case " << JoinCommaText(c.items);
    TStringList list;
    for (const auto& item : c.items) list.Add(item);
    EXPECT_EQ(AuctionEnded(list, TAuctionEnd::AsStored), c.complete) << "case " << JoinCommaText(c.items);
  }
}

// The declarer is the first player on the winning side to name the final denomination. In the
// East-led case, South bid 2S before North's 3S, so South declares. firstSeat applies when no seat
// letter leads, and a passed-out or empty auction returns firstSeat.
TEST(CallsTest, DeclarerFromAuction) {
  using H = handtype;
  struct Case {
    TStringList calls;
    H firstSeat;
    H declarer;
  } cases[] = {
      // South raised, but North named hearts first.
      {{"N", "1H", "Pass", "2H", "Pass", "4H", "Pass", "Pass", "Pass"}, H::East, H::North},
      {{"1H", "Pass", "2H", "Pass", "4H", "Pass", "Pass", "Pass"}, H::North, H::North},
      {{"1H", "Pass", "2H", "Pass", "4H", "Pass", "Pass", "Pass"}, H::West, H::West},
      // An opponent's earlier call in the suit does not count.
      {{"E", "1S", "2S", "Pass", "3S", "Pass", "Pass", "Pass"}, H::North, H::South},
      {{"s", "1C", "1NT", "Pass", "3NT", "X", "Pass", "Pass", "Pass"}, H::North, H::West},
      {{"W", "Pass", "Pass", "Pass", "Pass"}, H::North, H::North},
      {{"N", "1NT", "Pass", "Pass", "AP"}, H::East, H::North},
      {{"N", "1D", "Pass", "3NT", "+"}, H::East, H::South},
      {{}, H::South, H::South},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeclarerFromAuction(c.calls, c.firstSeat), c.declarer)
        << "case " << c.calls.CommaText();
  }
}

// MarkDenomination puts ~ before the denomination and drops the T of NT. The longer text in the
// last case comes out 11 characters long.
TEST(CallsTest, ContractDisplayPieces) {
  struct Case {
    const char* contract;
    const char* marked;
  } cases[] = {{"4S", "4~S"}, {"3NT", "3~N"}, {"4SX", "4~SX"}, {"3NTXX", "3~NXX"},
               {"X", "X~"},   {"", ""},       {"7NT and more text", "7~N and mor"}};
  for (const Case& c : cases) EXPECT_EQ(MarkDenomination(c.contract), c.marked) << "case " << c.contract;
  // An exact make shows the given suffix, and any other difference shows as a signed count.
  EXPECT_EQ(ContractDisplayText("4~S", "N", 1, " ="), "4~S N +1");
  EXPECT_EQ(ContractDisplayText("4~S", "N/S", -2, ""), "4~S N/S -2");
  EXPECT_EQ(ContractDisplayText("4~S", "E", 0, " ="), "4~S E =");
  EXPECT_EQ(ContractDisplayText("4~S", "E", 0, ""), "4~S E");
  // WithTAfterN restores the T that MarkDenomination dropped.
  EXPECT_EQ(WithTAfterN("3NX"), "3NTX");
  EXPECT_EQ(SideInitials(handtype::South), "N/S");
  EXPECT_EQ(SideInitials(handtype::West), "E/W");
  EXPECT_EQ(SeatInitial(handtype::nobidder), "");
}

}  // namespace
}  // namespace bridge
