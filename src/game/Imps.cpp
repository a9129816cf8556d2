// IMPs and matchpoints of the deals played at several tables of one file.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "platform/FormatSettings.h"
#include "platform/Numbers.h"

namespace bridge {

namespace {

// The standard IMP scale: the lowest difference that earns each further IMP.
constexpr std::array<int, 24> kImpThresholds{20,   50,   90,   130,  170,  220,  270,  320,
                                             370,  430,  500,  600,  750,  900,  1100, 1300,
                                             1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
constexpr const char* kSingleTableFigure = "NS 0";
constexpr const char* kNorthSouth = "NS ";

std::string NorthSouthFigure(double value) { return kNorthSouth + FormatFixed(value, 2); }

// NorthSouthFigure of halves / 2, built from the whole number: the pass
// writes two figures for every table, and most are whole or half ones
// (matchpoints always, the IMPs of a deal played at two or three tables),
// which the digits of a double took ten times as long to give.
std::string NorthSouthHalves(long long halves) {
  const unsigned long long magnitude =
      halves < 0 ? 0ull - static_cast<unsigned long long>(halves) : static_cast<unsigned long long>(halves);
  std::array<char, 24> whole;
  const auto end = std::to_chars(whole.data(), whole.data() + whole.size(), magnitude / 2).ptr;
  std::string text;
  text.reserve(std::string_view(kNorthSouth).size() + 1 + static_cast<std::size_t>(end - whole.data()) + 3);
  text += kNorthSouth;
  if (halves < 0) text += '-';
  text.append(whole.data(), end);
  text += FormatSettings().DecimalSeparator;
  text += (magnitude & 1) != 0 ? "50" : "00";
  return text;
}

// The sums of one table's comparisons with every other scored table, taken
// from the sorted scores: a deal played at thousands of tables made the one
// by one comparison take the square of their number. Each comparison gives
// whole IMPs and whole or half matchpoints, so the sums are exact and equal
// those of the comparisons one by one, in whatever order. Differences are
// taken wide: stored scores may be any 32-bit figure.
struct TableComparison {
  long long imps = 0;
  long long halfMatchpoints = 0;  // 2 for each lower score, 1 for each equal
};

// The comparisons of the scores of a deal, asked in ascending order. Every
// count of the scores below a bound only grows with the score, so each
// bound keeps its place in the sorted scores from one score to the next,
// and a deal's scores are passed once for each bound: a search for each
// bound of each score cost more than the rest of the pass.
class SortedComparisons {
 public:
  explicit SortedComparisons(const std::vector<long long>& sorted) : sorted_(sorted) {}

  // score: no lower than the one asked before.
  TableComparison Of(long long score) {
    const long long all = static_cast<long long>(sorted_.size());
    TableComparison c;
    // A difference earns one IMP, up or down, for each step of the scale it reaches.
    for (std::size_t i = 0; i < kImpThresholds.size(); ++i) {
      const int threshold = kImpThresholds[i];
      c.imps += CountBelow(upTo_[i], score - threshold + 1);
      c.imps -= all - CountBelow(downFrom_[i], score + threshold);
    }
    const long long lower = CountBelow(lower_, score);
    const long long equalOthers = CountBelow(notAbove_, score + 1) - lower - 1;
    c.halfMatchpoints = 2 * lower + equalOthers;
    return c;
  }

 private:
  // The scores below v, from at (the count for a bound no higher) on.
  long long CountBelow(std::size_t& at, long long v) const {
    while (at < sorted_.size() && sorted_[at] < v) ++at;
    return static_cast<long long>(at);
  }

  const std::vector<long long>& sorted_;
  std::array<std::size_t, kImpThresholds.size()> upTo_{};
  std::array<std::size_t, kImpThresholds.size()> downFrom_{};
  std::size_t lower_ = 0;
  std::size_t notAbove_ = 0;
};

// The figures of every table of one score.
struct DealFigures {
  int score;
  double imps;
  double matchpoints;
  std::string impText;
  std::string matchpointText;
};

// Where a table's ScoreIMP and ScoreMP lines stood when it was parsed.
struct FigureLines {
  int imps;
  int matchpoints;
};

}  // namespace

int ImpsForDifference(int d) {
  const long long magnitude = d < 0 ? -static_cast<long long>(d) : d;
  int imps = 0;
  for (int threshold : kImpThresholds) {
    if (threshold <= magnitude) ++imps;
  }
  return d < 0 ? -imps : imps;
}

void TBridgeINI::CalculateAllIMPS() {
  for (int i = 0; i < trDealOrder.Count(); ++i) {
    ReadGame(trDealOrder[i], false);
    CalculateIMPS();
  }
  ReadGame(Section, true);
  trCurrentDeal.clear();
}

void TBridgeINI::CalculateIMPS() {
  if (static_cast<int>(Scores.size()) < _MaxTables) {
    Scores.resize(static_cast<std::size_t>(_MaxTables));
  }
  // The figures go into the store alone: DealList is filled anew by the
  // parse that ends the pass.
  if (_NumTables < 2) {
    TStringList& lines = SectionForWriting(Section);
    PutKeyLine(lines, NameOfTag(GameTag::ScoreIMP), kSingleTableFigure, KeyPresence::Unknown);
    PutKeyLine(lines, NameOfTag(GameTag::ScoreMP), kSingleTableFigure, KeyPresence::Unknown);
    return;
  }
  // Scoring a table leaves the deal's list as it is (SelectGame sets no
  // tables up), so the pass reads it where it stands.
  const TStringList& tables = trCurrentTables;
  const std::size_t count =
      std::min(static_cast<std::size_t>(tables.Count()), static_cast<std::size_t>(_NumTables));
  if (Scores.size() < count) Scores.resize(count);
  // Where each table's figures go, as its parse found them: the parses of
  // the other tables write only into their own sections, and a parse only
  // rewrites lines in place or appends, so the places hold.
  std::vector<FigureLines> figureLines(count);
  std::vector<long long> sorted;
  for (std::size_t j = 0; j < count; ++j) {
    // Every table holds this deal, up to letter case, and the deal's list
    // of tables is found by it letter case aside: reading it anew would
    // give the same tables.
    SelectGame(tables[static_cast<int>(j)]);
    ParseHand(GameParse::ScoreOnly);
    Scores[j] = NSScore;
    figureLines[j] = {tags_.LineOf(GameTag::ScoreIMP), tags_.LineOf(GameTag::ScoreMP)};
    if (NSScore != kNoScore) sorted.push_back(NSScore);
  }
  std::sort(sorted.begin(), sorted.end());
  // Tables of one score get the same figures, worked out once, in the
  // ascending order the comparisons are asked in.
  const int valid = static_cast<int>(sorted.size());
  SortedComparisons comparisons(sorted);
  const int comparedWith = valid < 2 ? 1 : valid - 1;
  const auto figuresFor = [&](int score) {
    DealFigures f{score, 0, 0, {}, {}};
    TableComparison c;
    if (score != kNoScore) {
      c = comparisons.Of(score);
      f.imps = static_cast<double>(c.imps);
      f.matchpoints = static_cast<double>(c.halfMatchpoints) / 2;
    }
    f.imps /= comparedWith;
    f.impText = comparedWith <= 2 ? NorthSouthHalves(c.imps * (2 / comparedWith)) : NorthSouthFigure(f.imps);
    f.matchpointText = NorthSouthHalves(c.halfMatchpoints);
    return f;
  };
  std::vector<DealFigures> figures;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || sorted[i] != sorted[i - 1]) figures.push_back(figuresFor(static_cast<int>(sorted[i])));
  }
  std::optional<DealFigures> unscored;
  for (std::size_t j = 0; j < count; ++j) {
    const DealFigures* f = nullptr;
    if (Scores[j] == kNoScore) {
      if (!unscored) unscored = figuresFor(kNoScore);
      f = &*unscored;
    } else {
      f = &*std::lower_bound(figures.begin(), figures.end(), Scores[j],
                             [](const DealFigures& a, int s) { return a.score < s; });
    }
    NSIMPs = f->imps;
    NSMPs = f->matchpoints;
    Section = tables[static_cast<int>(j)];
    TStringList& lines = SectionForWriting(Section);
    PutTagLine(lines, GameTag::ScoreIMP, f->impText, figureLines[j].imps);
    PutTagLine(lines, GameTag::ScoreMP, f->matchpointText, figureLines[j].matchpoints);
  }
}

}  // namespace bridge
