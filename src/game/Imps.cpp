// IMPs and matchpoints of the deals played at several tables of one file.
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "game/Game.h"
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

// Stored scores may be any 32-bit figure; their difference is taken wide and
// held within int, where the scale has long reached its top.
int ScoreDifference(int a, int b) {
  const long long d = static_cast<long long>(a) - b;
  return static_cast<int>(std::clamp<long long>(d, -INT_MAX, INT_MAX));
}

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
  if (_NumTables < 2) {
    WriteINI("ScoreIMP", kSingleTableFigure);
    WriteINI("ScoreMP", kSingleTableFigure);
    return;
  }
  // Reading a table may set the tables up again; work from this deal's list.
  const std::vector<std::string> tables = trCurrentTables.ToVector();
  const std::size_t count = std::min(tables.size(), static_cast<std::size_t>(_NumTables));
  if (Scores.size() < count) Scores.resize(count);
  int valid = 0;
  for (std::size_t j = 0; j < count; ++j) {
    ReadGame(tables[j], false);
    ParseHand(GameParse::ScoreOnly);
    Scores[j] = NSScore;
    if (NSScore != kNoScore) ++valid;
  }
  for (std::size_t j = 0; j < count; ++j) {
    NSIMPs = 0;
    NSMPs = 0;
    if (Scores[j] != kNoScore) {
      for (std::size_t k = 0; k < count; ++k) {
        if (k == j || Scores[k] == kNoScore) continue;
        NSIMPs += ImpsForDifference(ScoreDifference(Scores[j], Scores[k]));
        if (Scores[k] < Scores[j]) NSMPs += 1;
        if (Scores[k] == Scores[j]) NSMPs += 0.5;
      }
    }
    NSIMPs /= valid < 2 ? 1 : valid - 1;
    Section = tables[j];
    WriteINI("ScoreIMP", NorthSouthFigure(NSIMPs));
    WriteINI("ScoreMP", NorthSouthFigure(NSMPs));
  }
}

}  // namespace bridge
