// Tables, unit variables, seat and call arithmetic and the general text
// routines of the vocabulary. The parsers of calls, auctions and deals are in
// MyUtilsParsing.cpp.
#include "bridge/MyUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include "bridge/BidCodes.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/FileTime.h"
#include "platform/FormatSettings.h"
#include "platform/Numbers.h"

namespace bridge {

const std::array<std::string, 18> LanguageNames = {
    "English", "Danish",  "Norwegian", "French",     "Swedish", "German",
    "British", "Italian", "Icelandic", "Dutch",      "Spanish", "Portuguese",
    "Turkish", "Polish",  "Russian",   "Finnish",    "Bulgarian", "Chinese"};

// Nine groups of jack, queen, king, ace.
const std::array<std::string, 36> HonourLettersJQKA = {
    "B", "D", "K", "E", "kn", "D", "K", "E", "V", "D", "R", "1",
    "kn", "D", "K", "E", "B", "D", "K", "A", "J", "Q", "K", "A",
    "J", "Q", "K", "A", "J", "Q", "K", "A", "B", "V", "H", "A"};

// Eight groups of ace, king, queen, jack.
const std::array<std::string, 32> HonourLettersAKQJ = {
    "A", "K", "Q", "J", "E", "K", "D", "B", "E", "K", "D", "kn", "1", "R", "D", "V",
    "E", "K", "D", "kn", "A", "K", "D", "B", "A", "K", "Q", "J", "A", "R", "D", "F"};

// SeatNames is defined (inline, in the header) before this line in this unit,
// so it is initialised first.
std::array<std::string, 4> HandNames = SeatNames;

namespace {
// The card font name used whenever the preferred one is not among the installed fonts;
// CardFontName starts as it.
constexpr const char* kFallbackCardFont = "SYMBOL";
}  // namespace

std::string CardFontName = kFallbackCardFont;

std::vector<std::string>& InstalledFontNames() {
  // Starts empty; while it is empty, ChooseCardFontName always falls back to kFallbackCardFont.
  static std::vector<std::string> fonts;
  return fonts;
}

std::string& PreferredCardFontName() {
  // Returned by reference so a caller can set the preferred name before ChooseCardFontName runs.
  static std::string name = "Card Symbols";
  return name;
}

void ChooseCardFontName() {
  const std::string& preferred = PreferredCardFontName();
  const auto& fonts = InstalledFontNames();
  // Names are compared with SameText, and the name chosen is the preferred one passed through
  // UpperCase.
  const bool installed = std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) {
    return SameText(f, preferred);
  });
  CardFontName = installed ? UpperCase(preferred) : kFallbackCardFont;
}

// ---- seat and call arithmetic ------------------------------------------------

handtype NextSeat(handtype seat) {
  // nobidder passes through unchanged; otherwise the seat number wraps mod 4, so seat 3 goes to
  // seat 0.
  if (seat == handtype::nobidder) return seat;
  return ToSeat((Ord(seat) + 1) % 4);
}

handtype PriorSeat(handtype seat) {
  if (seat == handtype::nobidder) return seat;
  // Adding 3 mod 4 steps back one seat without a negative value: seat 0 goes to seat 3.
  return ToSeat((Ord(seat) + 3) % 4);
}

handtype PartnerOf(handtype seat) { return NextSeat(NextSeat(seat)); }

TVul SideOfSeat(handtype seat) {
  // Any seat other than East or West, nobidder included, counts as North-South.
  return (seat == handtype::East || seat == handtype::West) ? TVul::E_W : TVul::N_S;
}

TBid UndoubledBid(TBid bid) { return ToBid(UndoubledCode(Ord(bid))); }

int BidLevel(TBid bid) { return CodeLevel(Ord(bid)); }

tTrump BidTrump(TBid bid) { return ToTrump(CodeTrump(Ord(bid))); }

tTrump PriorTrump(tTrump t) {
  // Stepping down from clubs wraps round to no trump.
  return t == tTrump::club ? tTrump::NT : ToTrump(Ord(t) - 1);
}

std::string RanksToStr(int bits) {
  // Indexed by rank 2..14; the first two characters are never read, as the loop stops at 2.
  // Example: bits 14, 13 and 10 give "AKT".
  static constexpr std::string_view kRankChars = "0X23456789TJQKA";
  std::string out;
  for (int rank = 14; rank >= 2; --rank) {
    if ((static_cast<unsigned>(bits) >> rank) & 1u) out += kRankChars[rank];
  }
  return out;
}

// ---- general text --------------------------------------------------------------

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl,
                       bool /*flag*/) {
  // An empty find would match at every position and never advance, so the text is returned as it
  // is.
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t from = 0;
  // The search resumes after the replaced text, so matches do not overlap: "aaa" with find "aa"
  // has one replacement. The flag is ignored.
  for (std::size_t at = s.find(find); at != std::string_view::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out.append(repl);
    from = at + find.size();
  }
  out.append(s, from);
  return out;
}

// Returns the position of the first value equal to s by SameText, or -1 when none is.
int TextIndex(std::string_view s, std::initializer_list<std::string_view> values) {
  int i = 0;
  for (std::string_view v : values) {
    if (SameText(s, v)) return i;
    ++i;
  }
  return -1;
}

int TextIndex(std::string_view s, std::span<const std::string> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (SameText(s, values[i])) return static_cast<int>(i);
  }
  return -1;
}

std::string PadText(std::string_view s, int width, bool padLeft) {
  // Width is counted in code points, not bytes; a longer text is not cut, and one blank is always
  // added: "ab" at width 4 gives "ab" plus three blanks.
  const auto length = static_cast<long long>(CountCodePoints(s));
  const std::string blanks(static_cast<std::size_t>(std::max(0LL, width - length)), ' ');
  std::string out = padLeft ? blanks + std::string(s) : std::string(s) + blanks;
  out += ' ';
  return out;
}

double FloatFromStr(std::string_view s, double defaultValue) {
  // Both commas and full stops become the current decimal separator, so "1,5" and "1.5" read
  // alike; a text that does not read gives defaultValue.
  const char separator = FormatSettings().DecimalSeparator;
  std::string text(s);
  if (separator == '.') {
    std::replace(text.begin(), text.end(), ',', '.');
  } else {
    std::replace(text.begin(), text.end(), '.', ',');
  }
  double value = defaultValue;
  return TryReadFloat(text, value, separator) ? value : defaultValue;
}

int Surplus(int a, int b) {
  // The difference is taken in long long so it cannot overflow: a = INT_MAX, b = -1 gives 2^31,
  // held at INT32_MAX; a zero or negative difference gives 0.
  const long long d = static_cast<long long>(a) - b;
  return d > 0 ? static_cast<int>(std::min<long long>(d, INT32_MAX)) : 0;
}

TDateTime FileTimeStamp(const std::string& fileName) {
  const auto t = FileLastWriteTime(std::filesystem::path(fileName));
  if (!t) return 0;
  using namespace std::chrono;
  // Days counted from 1899-12-30 with the time of day as a fraction: 1900-01-01 at noon is 2.5,
  // and 59 seconds count as 58.
  const sys_days day{year{t->Year} / month{static_cast<unsigned>(t->Month)} /
                     static_cast<unsigned>(t->Day)};
  const sys_days epoch{year{1899} / December / 30};
  // Timestamps of this kind have a two-second grain.
  const int second = t->Second - t->Second % 2;
  const double dayFraction = (t->Hour * 3600.0 + t->Minute * 60.0 + second) / 86400.0;
  return static_cast<double>((day - epoch).count()) + dayFraction;
}

}  // namespace bridge
