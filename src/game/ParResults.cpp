// The double-dummy trick table of the current game, its par, and the par
// texts.
#include <cstddef>
#include <string>
#include <vector>

#include "bridge/Calls.h"
#include "bridge/ParContract.h"
#include "bridge/Seats.h"
#include "bridge/TextRoutines.h"
#include "game/Game.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"
#include "platform/StringList.h"

namespace bridge {

namespace {

// The header item as PBN writes it, then 20 trick counts: North clubs to
// no-trump, then East, South and West.
constexpr const char* kTableHeader = "Declarer;Denomination\\2R;Result\\2R";
constexpr std::size_t kTableItems = 21;
constexpr std::size_t kDenominations = 5;

// A table whose file gave only some rows keeps the others' places empty;
// a par from such a table would be made up.
bool WholeTable(const std::vector<std::string>& items) {
  if (items.size() != kTableItems) return false;
  for (std::size_t k = 1; k < kTableItems; ++k)
    if (items[k].empty()) return false;
  return true;
}

// The par text as a file writes it: no "~", and "NT" for no trump.
std::string FileFormOfPar(const std::string& display) {
  std::string text = ReplaceAll(display, "~", "");
  return text.size() > 1 && text[1] == 'N' ? WithTAfterN(text) : text;
}

}  // namespace

void TBridgeINI::ParseParResults() {
  const std::vector<std::string> items = SplitCommaText(tags_[GameTag::OptimumResultTable]);
  if (WholeTable(items)) {
    trParTable = JoinCommaText(items);
    GetParResults(items);
    return;
  }
  trParTable.clear();
  trParContract.clear();
  trParNSScore.clear();
  trParDec = Dealer;
  trParBid = TBid::Pass;
  for (auto& seat : trDD) seat.fill(0);
}

void TBridgeINI::GetParResults(const std::vector<std::string>& items) {
  if (!WholeTable(items)) return;
  for (std::size_t k = 1; k < kTableItems; ++k) {
    trDD[(k - 1) / kDenominations][(k - 1) % kDenominations] = StrToIntDef(items[k], 0);
  }
  ParContract(trDD, Dealer, trVul, DDOutput);
  ParContractText(trDD, DDOutput, true, trVul, trParContract);
  trParBid = DDOutput.ParBid;
  trParDec = DDOutput.ParDec;
  trParMade = DDOutput.ParMade;
  trParNSScore = IntToStr(DDOutput.ParNSScore);
}

void TBridgeINI::WriteDDResults() {
  std::vector<std::string> items{kTableHeader};
  for (const auto& seat : trDD) {
    for (int tricks : seat) items.push_back(IntToStr(tricks));
  }
  trParTable = JoinCommaText(items);
  GetParResults(items);
  const std::string parText = FileFormOfPar(trParContract);
  DealList.SetValue("OptimumResultTable", trParTable);
  const std::vector<std::string> tables = trCurrentTables.ToVector();
  for (const std::string& table : tables) {
    Section = table;
    WriteString(table, "OptimumResultTable", trParTable);
    WriteString(table, "OptimumResult", parText);
    WriteString(table, "OptimumScore", "NS " + trParNSScore);
  }
}

void TBridgeINI::StoreDDResults(const std::string& aSection, const THandTrumpArray& tricks) {
  ReadGame(aSection, false);
  linesHeld_ = false;
  DealList.Clear();
  ReadSectionValues(aSection, DealList);
  // The par needs the dealer and the vulnerability, nothing else of a parse.
  ParseDeal(DealList.Values("Deal"), DealList.Values("Dealer"));
  trVul = VulFromStr(DealList.Values("Vulnerable"));
  trDD = tricks;
  WriteDDResults();
}

std::string TBridgeINI::ParResultSTR() const {
  if (CountCodePoints(trParContract) < 2) return "-";
  const std::string declarer = ParDeclarerText(trDD, trParDec, Ord(BidTrump(trParBid)), true);
  const long long diff = static_cast<long long>(trParMade) - 6 - BidLevel(trParBid);
  return ContractDisplayText(MarkDenomination(trParContract), declarer, diff, "");
}

}  // namespace bridge
