/*
 * Tests the bid code layout and its arithmetic, seat and vulnerability arithmetic, parsing of
 * calls, contracts and vulnerability texts, auction reading, deal and rank text output,
 * suit-symbol conversion in notes, general text helpers, decimal parsing and the start-up tables.
 * Two tests change process-wide state: one sets the decimal separator, the other the installed
 * font list and preferred card font. Each puts back the separator or clears the font list at its
 * end, so later tests see the defaults.
 */
#include "bridge/MyUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "bridge/Common.h"
#include "platform/FormatSettings.h"

namespace bridge {
namespace {

// Codes run Rdbl 0, Dbl 1, Pass 2, then five strains per level from 3, so 3NT = 3 + 2 * 5 + 4 =
// 17; biderror is 38, and the doubled and redoubled blocks repeat the layout 36 and 72 higher.
TEST(MyUtilsTest, BidCodesKeepTheirLayout) {
  struct Case {
    TBid bid;
    int code;
  } cases[] = {
      {TBid::Rdbl, 0},      {TBid::Dbl, 1},         {TBid::Pass, 2},        {TBid::oneC, 3},
      {TBid::oneNT, 7},     {TBid::threeNT, 17},    {TBid::sevenNT, 37},    {TBid::biderror, 38},
      {TBid::oneCX, 39},    {TBid::fourSX, 57},     {TBid::sevenNTX, 73},   {TBid::biderrorX, 74},
      {TBid::oneCXX, 75},   {TBid::sevenNTXX, 109}, {TBid::biderrorXX, 110}};
  for (const auto& c : cases) EXPECT_EQ(Ord(c.bid), c.code) << "code " << c.code;
  // Each of the 35 bids must survive building, splitting into level and strain, and doubling or
  // redoubling then undoubling.
  for (int level = 1; level <= 7; ++level) {
    for (int d = 0; d <= 4; ++d) {
      const TBid bid = MakeBid(level, ToTrump(d));
      EXPECT_EQ(BidLevel(bid), level);
      EXPECT_EQ(Ord(BidTrump(bid)), d);
      EXPECT_EQ(UndoubledBid(DoubledBid(bid)), bid);
      EXPECT_EQ(UndoubledBid(RedoubledBid(bid)), bid);
    }
  }
  // Codes outside 0..110 fall back to biderror.
  EXPECT_EQ(ToBid(111), TBid::biderror);
  EXPECT_EQ(ToBid(-1), TBid::biderror);
}

TEST(MyUtilsTest, LevelAndDenominationReadThroughDoubling) {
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
  // Calls and the error codes have level 0 and strain NT; undoubling any form of biderror below
  // biderrorXX gives Pass.
  for (const auto& c : cases) {
    EXPECT_EQ(UndoubledBid(c.bid), c.undoubled) << "code " << Ord(c.bid);
    EXPECT_EQ(BidLevel(c.bid), c.level) << "code " << Ord(c.bid);
    EXPECT_EQ(BidTrump(c.bid), c.trump) << "code " << Ord(c.bid);
  }
  // PriorTrump wraps from clubs round to no trump.
  EXPECT_EQ(PriorTrump(tTrump::club), tTrump::NT);
  EXPECT_EQ(PriorTrump(tTrump::spade), tTrump::heart);
}

TEST(MyUtilsTest, SeatArithmetic) {
  using H = handtype;
  struct Case {
    H seat, next, prior, partner;
    TVul side, opponents;
  } cases[] = {
      {H::North, H::East, H::West, H::South, TVul::N_S, TVul::E_W},
      {H::East, H::South, H::North, H::West, TVul::E_W, TVul::N_S},
      {H::South, H::West, H::East, H::North, TVul::N_S, TVul::E_W},
      {H::West, H::North, H::South, H::East, TVul::E_W, TVul::N_S},
      {H::nobidder, H::nobidder, H::nobidder, H::nobidder, TVul::N_S, TVul::E_W},
  };
  // The nobidder seat maps to itself for next, prior and partner, but its side counts as
  // North-South.
  for (const auto& c : cases) {
    EXPECT_EQ(NextSeat(c.seat), c.next) << "seat " << Ord(c.seat);
    EXPECT_EQ(PriorSeat(c.seat), c.prior) << "seat " << Ord(c.seat);
    EXPECT_EQ(PartnerOf(c.seat), c.partner) << "seat " << Ord(c.seat);
    EXPECT_EQ(SideOfSeat(c.seat), c.side) << "seat " << Ord(c.seat);
    EXPECT_EQ(OpponentSideOfSeat(c.seat), c.opponents) << "seat " << Ord(c.seat);
  }
  // OnOtherSide gives an int, 1 for opponents and 0 for partners or the same seat.
  EXPECT_EQ(OnOtherSide(H::North, H::East), 1);
  EXPECT_EQ(OnOtherSide(H::West, H::East), 0);
  EXPECT_EQ(OnOtherSide(H::South, H::South), 0);
  struct VulCase {
    TVul vul;
    H seat;
    bool vulnerable;
  } vuls[] = {{TVul::None, H::North, false}, {TVul::Both, H::West, true},
              {TVul::N_S, H::South, true},   {TVul::N_S, H::East, false},
              {TVul::E_W, H::West, true},    {TVul::E_W, H::North, false}};
  for (const auto& c : vuls) {
    EXPECT_EQ(IsVulnerable(c.vul, c.seat), c.vulnerable)
        << "vul " << Ord(c.vul) << " seat " << Ord(c.seat);
  }
}

TEST(MyUtilsTest, BidFromStrReadsAnnotatedCalls) {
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
  // Whitespace and annotations such as "=1=", "!", brackets, '~' and '*' are dropped; level 0 and
  // a non-digit level read as 1, levels above 7 and lower-case "pass" are errors, and "aP" or "eR"
  // still give Pass and Rdbl.
  for (const auto& c : cases) EXPECT_EQ(BidFromStr(c.text), c.bid) << "case " << c.text;
}

TEST(MyUtilsTest, SplitContract) {
  struct Case {
    const char* text;
    TBid bid;
    int doubled;
  } cases[] = {{"4S", TBid::fourS, 0},  {"4SX", TBid::fourS, 1}, {"3NTXX", TBid::threeNT, 2},
               {"2HxX", TBid::twoH, 1}, {"P", TBid::Pass, 0},    {"X", TBid::Pass, 1}};
  for (const auto& c : cases) {
    // Preset to values that the call must overwrite, so a missed assignment shows.
    TBid bid = TBid::biderror;
    int doubled = -1;
    // "2HxX" counts one doubling, and a lone "X" reads as Pass doubled once.
    SplitContract(c.text, bid, doubled);
    EXPECT_EQ(bid, c.bid) << "case " << c.text;
    EXPECT_EQ(doubled, c.doubled) << "case " << c.text;
  }
}

TEST(MyUtilsTest, ContractResultStr) {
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
  // Over- and undertricks are counted against level + 6: 4S with 11 tricks gives "+1", 3NT with 7
  // gives "-2", and a contract made exactly gives no count; texts without a contract pass through,
  // except "X", which becomes "X~".
  for (const auto& c : cases) {
    EXPECT_EQ(ContractResultStr(c.contract, c.declarer, c.tricks), c.text)
        << "case " << c.contract << " " << c.tricks;
  }
}

TEST(MyUtilsTest, VulFromStr) {
  struct Case {
    const char* text;
    TVul vul;
  } cases[] = {
      {"None", TVul::None}, {"Love", TVul::None}, {"none", TVul::None}, {"-", TVul::None},
      {"Neither", TVul::None}, {"NS", TVul::N_S}, {"n-s", TVul::N_S}, {"N/S", TVul::N_S},
      {"NS ", TVul::None},  {"ew", TVul::E_W},    {"E-W", TVul::E_W},  {"E/Wxyz", TVul::E_W},
      {"Both", TVul::Both}, {"All", TVul::Both},  {"ALLE", TVul::Both}, {"", TVul::None},
  };
  // The trailing-space "NS " is pinned at None while "E/Wxyz" still gives E_W.
  for (const auto& c : cases) EXPECT_EQ(VulFromStr(c.text), c.vul) << "case " << c.text;
}

TEST(MyUtilsTest, AuctionEnded) {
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
  // A leading seat letter is optional; three passes after a bid end the auction, but a passed-out
  // auction needs four. "AP", "*" and "+" end it at once, and an empty call keeps it open.
  for (const auto& c : cases) {
    EXPECT_EQ(AuctionEnded(c.calls), c.ended) << "case " << c.calls.CommaText();
  }
}

TEST(MyUtilsTest, DeclarerFromAuction) {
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
  // A leading seat letter overrides the firstSeat argument, and the declarer is the first of the
  // winning side to name the final strain; with no contract bid, or no calls, firstSeat is
  // returned.
  for (const auto& c : cases) {
    EXPECT_EQ(DeclarerFromAuction(c.calls, c.firstSeat), c.declarer)
        << "case " << c.calls.CommaText();
  }
}

TEST(MyUtilsTest, DealToStr) {
  TDealHands full{};
  // North holds all the clubs, East the diamonds, South the hearts, West the spades.
  for (int seat = 0; seat < 4; ++seat) full[seat][seat] = 0x7FFC;
  const std::string text = DealToStr(handtype::East, full);
  // The text starts from the named seat and lists spades first: 2 for "E:", 52 cards, 12 dots and
  // 3 spaces make 69 characters.
  EXPECT_EQ(text,
            "E:..AKQJT98765432. .AKQJT98765432.. AKQJT98765432... ...AKQJT98765432");
  EXPECT_EQ(text.size(), 69u);

  TDealHands partial{};
  partial[0][3] = (1 << 14) | (1 << 13);
  partial[2][0] = 1 << 2;
  EXPECT_EQ(DealToStr(handtype::North, partial), "N:AK... ... ...2 ... ");
}

TEST(MyUtilsTest, RanksToStr) {
  // Rank bits are written from ace down.
  EXPECT_EQ(RanksToStr((1 << 14) | (1 << 13) | (1 << 10) | (1 << 2)), "AKT2");
  EXPECT_EQ(RanksToStr(0), "");
  // Bits 0, 1 and 15 are not ranks, so they give nothing.
  EXPECT_EQ(RanksToStr(0b11 | (1 << 15)), "");
}

TEST(MyUtilsTest, SuitSymbolsInNotes) {
  // Only the given prefix is converted: a suit letter after '@' becomes a backslash and a capital,
  // while "!h", "~n" and the non-suit "@x" stay.
  EXPECT_EQ(ConvertSuitPrefix("@s @S !h ~n @x", "@"), "\\S \\S !h ~n @x");
  TStringList lines{"@sAK and !d 5", "\\n is no trump, so is \\nt here", "plain"};
  // True only when some line changed; "\\n" and "\\nt" both become "\\NT".
  EXPECT_TRUE(ConvertSuitSymbols(lines));
  EXPECT_EQ(lines[0], "\\SAK and \\D 5");
  EXPECT_EQ(lines[1], "\\NT is no trump, so is \\NT here");
  EXPECT_EQ(lines[2], "plain");
  TStringList plain{"no prefixes", "at all"};
  EXPECT_FALSE(ConvertSuitSymbols(plain));
  EXPECT_EQ(plain.CommaText(), "\"no prefixes\",\"at all\"");
  TStringList empty;
  EXPECT_FALSE(ConvertSuitSymbols(empty));
}

TEST(MyUtilsTest, GeneralTextRoutines) {
  struct ReplaceCase {
    const char* s;
    const char* find;
    const char* repl;
    const char* out;
  } replaces[] = {{"aaa", "aa", "b", "ba"},   {"abab", "b", "bb", "abbabb"},
                  {"xyz", "", "q", "xyz"},    {"a~b~", "~", "", "ab"},
                  {"Aa", "a", "c", "Ac"}};
  for (const auto& c : replaces) {
    // Matches are replaced left to right without overlap, an empty search text changes nothing,
    // and the capital 'A' in "Aa" is left alone.
    EXPECT_EQ(ReplaceAll(c.s, c.find, c.repl, true), c.out) << "case " << c.s;
  }
  EXPECT_EQ(TextIndex("s", {"N", "E", "S", "W"}), 2);
  // TextIndex ignores case but needs the whole text to match.
  EXPECT_EQ(TextIndex("SS", {"N", "E", "S", "W"}), -1);
  EXPECT_EQ(TextIndex("all", VulNames), 3);
  // Padding puts the text right- or left-aligned in the width plus one trailing space; a longer
  // text is kept whole, and a two-byte UTF-8 letter counts as one.
  EXPECT_EQ(PadText("7", 3, true), "  7 ");
  EXPECT_EQ(PadText("7", 3, false), "7   ");
  EXPECT_EQ(PadText("1234", 3, false), "1234 ");
  EXPECT_EQ(PadText("\xC3\xA9", 2, true), " \xC3\xA9 ");
  // Surplus is the difference floored at 0 and does not overflow for INT32_MAX minus -1.
  EXPECT_EQ(Surplus(5, 3), 2);
  EXPECT_EQ(Surplus(3, 5), 0);
  EXPECT_EQ(Surplus(INT32_MAX, -1), INT32_MAX);
}

TEST(MyUtilsTest, FloatFromStrTakesEitherDecimalMark) {
  for (char separator : {'.', ','}) {
    // Both separators must be accepted whichever one the settings name; a text that does not parse
    // gives the default argument.
    FormatSettings().DecimalSeparator = separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("2,25", -1), 2.25) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("2.25", -1), 2.25) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("two", -1), -1) << "separator " << separator;
    EXPECT_DOUBLE_EQ(FloatFromStr("", 7.5), 7.5) << "separator " << separator;
  }
  // Puts back the process-wide settings changed above.
  ResetFormatSettings();
}

TEST(MyUtilsTest, FileTimeStampHasEvenSeconds) {
  EXPECT_EQ(FileTimeStamp("/nonexistent/file.lin"), 0);
  const auto path = std::filesystem::temp_directory_path() / "bridge_filetimestamp.lin";
  std::ofstream(path) << "x";
  const TDateTime stamp = FileTimeStamp(path.string());
  // Removed before the checks so a failure does not leave the file behind.
  std::filesystem::remove(path);
  EXPECT_GT(stamp, 45000);  // after 2023
  // Same check as in the FileDate test: the time of day must be a whole even number of seconds.
  const double seconds = std::round((stamp - std::floor(stamp)) * 86400.0);
  EXPECT_EQ(std::fmod(seconds, 2.0), 0.0);
}

TEST(MyUtilsTest, StartUpTables) {
  EXPECT_EQ(HandNames, SeatNames);
  EXPECT_EQ(LanguageNames[17], "Chinese");
  EXPECT_EQ(HonourLettersJQKA[11], "1");
  EXPECT_EQ(HonourLettersAKQJ[31], "F");
  EXPECT_EQ(CardFontName, "SYMBOL");
  // The preferred name matches an installed font ignoring case, and the chosen name is stored in
  // capitals.
  InstalledFontNames() = {"Arial", "card symbols"};
  PreferredCardFontName() = "Card Symbols";
  ChooseCardFontName();
  EXPECT_EQ(CardFontName, "CARD SYMBOLS");
  // With no installed fonts the choice falls back to "SYMBOL", which also puts the list back.
  InstalledFontNames().clear();
  ChooseCardFontName();
  EXPECT_EQ(CardFontName, "SYMBOL");
}

}  // namespace
}  // namespace bridge
