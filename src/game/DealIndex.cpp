// The deal index: which sections hold the same deal, the order in which the
// distinct deals are processed, and the selection of the current game.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Cards.h"
#include "bridge/DealText.h"
#include "game/Game.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Messages.h"

namespace bridge {

namespace detail {

std::string_view ListLookup::KeyAt(const TStringList& list, int index) const {
  const std::string_view text = list[index];
  if (!byName_) return text;
  const std::size_t eq = text.find('=');
  return eq == std::string_view::npos ? std::string_view() : text.substr(0, eq);
}

int ListLookup::Remembered(const TStringList& list, std::string_view key, bool& stale) const {
  return RememberedByHash(list, key, TextHash(key), stale);
}

int ListLookup::RememberedByHash(const TStringList& list, std::string_view key, std::uint64_t hash,
                                 bool& stale) const {
  stale = false;
  const auto [first, last] = first_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    // Nearly every key is found as it was written (a deal of 69 bytes
    // compared byte by byte, letter case aside, cost more than its hash).
    const std::string_view at = KeyAt(list, it->second);
    if (at == key || SameText(at, key)) return it->second;
    stale = true;
  }
  return -1;
}

void ListLookup::Remember(const TStringList& list, int index) {
  const std::string_view key = KeyAt(list, index);
  const std::uint64_t hash = TextHash(key);
  bool stale = false;
  if (RememberedByHash(list, key, hash, stale) < 0) first_.emplace(hash, index);
}

void ListLookup::Rebuild(const TStringList& list) {
  first_.clear();
  count_ = list.Count();
  first_.reserve(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) Remember(list, i);
}

int ListLookup::Find(const TStringList& list, std::string_view key) {
  if (count_ != list.Count()) Rebuild(list);
  bool stale = false;
  const int hit = Remembered(list, key, stale);
  if (hit >= 0 || !stale) return hit;
  // A line of the key's hash was changed behind our back (or two keys share
  // a hash): answer from fresh positions.
  Rebuild(list);
  return Remembered(list, key, stale);
}

void ListLookup::Appended(const TStringList& list, int index) {
  if (count_ != index || list.Count() != index + 1) {
    count_ = -1;
    return;
  }
  Remember(list, index);
  count_ = index + 1;
}

}  // namespace detail

namespace {

constexpr ProblemKind kMissingDeal{"Missing Deal", "boards without a deal"};
constexpr ProblemKind kDealWrongLength{"Deal is wrong length", "deals of the wrong length"};
constexpr ProblemKind kIllegalCard{"Illegal card in deal", "deals with an illegal card"};
constexpr ProblemKind kCardTwice{"Card dealt twice", "deals with a card dealt twice"};
constexpr ProblemKind kHandNotThirteen{"Hand without 13 cards", "deals with a hand of other than 13 cards"};
constexpr const char* kMatchNameGap = "    ";

// A deal that is not whole, or holds a card twice, is no game: its hands
// cannot be set up, and the target program would refuse the file. What the
// text alone shows, before the cards are walked.
const ProblemKind* DealShapeComplaint(std::string_view deal) {
  if (deal == "?") return &kMissingDeal;
  if (CountCodePoints(deal) != kDealLength) return &kDealWrongLength;
  return nullptr;
}

// What the walk of a deal's cards shows; on none, masks holds its holdings.
const ProblemKind* DealCardsComplaint(std::string_view deal, THoldingMasks& masks) {
  switch (DealCardsFault(deal, masks)) {
    case DealTextFault::None: return nullptr;
    case DealTextFault::NoSeat:
    case DealTextFault::TooShort:
    case DealTextFault::IllegalCard: return &kIllegalCard;
    case DealTextFault::CardTwice: return &kCardTwice;
    case DealTextFault::HandNotThirteen: return &kHandNotThirteen;
  }
  return nullptr;
}

// Sorts texts as list.Sort() would sort them as its lines.
void StableSortAs(const TStringList& list, std::vector<std::string>& texts) {
  std::stable_sort(texts.begin(), texts.end(), [&list](const std::string& a, const std::string& b) {
    return list.CompareStrings(a, b) < 0;
  });
}

// a, sep and b in a string of exactly their length: a concatenation grows
// its room by doubling, and a file's index of 100,000 games then held
// megabytes of it unused at the peak.
std::string Joined(std::string_view a, std::string_view sep, std::string_view b) {
  std::string text;
  text.reserve(a.size() + sep.size() + b.size());
  text.append(a).append(sep).append(b);
  return text;
}

// list.CompareStrings of the lines "deal=section" of two tables, which the
// index once built only to sort them. Deals of one length (every deal the
// index keeps has kDealLength characters) are compared apart from the
// sections with the same outcome: the "=" then stands at one place in both
// lines. Only deals of other lengths pay for building the lines.
int CompareTableLines(const TStringList& list, const detail::DealTable& a,
                      const detail::DealTable& b) {
  if (a.deal.size() != b.deal.size()) {
    return list.CompareStrings(Joined(a.deal, "=", *a.section), Joined(b.deal, "=", *b.section));
  }
  const int byDeal = list.CompareStrings(a.deal, b.deal);
  return byDeal != 0 ? byDeal : list.CompareStrings(*a.section, *b.section);
}

// The first eight bytes of a deal as a number that orders as
// list.CompareStrings orders them: most deals differ there, and two numbers
// compare at one instruction where two texts took a call. Every deal the
// index sorts has kDealLength characters, and so eight bytes at least.
std::uint64_t DealLead(const TStringList& list, std::string_view deal) {
  std::uint64_t word = 0;
  std::memcpy(&word, deal.data(), std::min(deal.size(), sizeof word));
  if (!list.CaseSensitive()) word = detail::FoldWord(word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// ReadString's answer for a key of a section's lines, read where they are.
std::string_view ValueIn(const TStringList& lines, std::string_view key, std::string_view deflt) {
  const int i = lines.IndexOfName(key);
  return i < 0 ? deflt : std::string_view(lines[i]).substr(key.size() + 1);
}

}  // namespace

void TBridgeINI::BuildDealIndex() {
  trCurrentTables.Clear();
  currentDealLine_ = -1;
  // Each table's deal, read where the store keeps it (nothing here writes
  // to it), with its section's name, sorted as the lines "deal=section" of
  // trCurrentTables would sort, without building them; the match names as
  // plain strings: a list would index them only to drop the index when it
  // is sorted.
  const int count = FSectionList.Count();
  std::vector<const ProblemKind*> complaints(static_cast<std::size_t>(count), nullptr);
  std::vector<detail::DealTable> tables;
  for (int i = 0; i < count; ++i) {
    const std::string_view deal = ValueIn(*FSectionList.GetSectionItems(i), "Deal", "?");
    complaints[static_cast<std::size_t>(i)] = DealShapeComplaint(deal);
    if (complaints[static_cast<std::size_t>(i)] == nullptr) {
      tables.push_back({deal, &FSectionList[i], i, DealLead(trCurrentTables, deal)});
    }
  }
  // Sorting tables whose cards are wrong too leaves the others in the order
  // they would sort in alone (the sort is stable).
  std::stable_sort(tables.begin(), tables.end(),
                   [this](const detail::DealTable& a, const detail::DealTable& b) {
                     if (a.lead != b.lead) return a.lead < b.lead;
                     return CompareTableLines(trCurrentTables, a, b) < 0;
                   });
  // The tables of a deal spelt alike stand together now: its cards are
  // walked once, and what the walk gave is kept for the parses to come.
  // Counted first, so that a file of many deals holds no room unused at the
  // peak of loading.
  std::size_t runs = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) runs += t == 0 || tables[t].deal != tables[t - 1].deal;
  dealHoldings_.clear();
  dealHoldings_.shrink_to_fit();
  dealHoldings_.reserve(runs);
  for (std::size_t run = 0; run < tables.size();) {
    const std::string_view deal = tables[run].deal;
    std::size_t end = run + 1;
    while (end < tables.size() && tables[end].deal == deal) ++end;
    THoldingMasks masks{};
    const ProblemKind* complaint = DealCardsComplaint(deal, masks);
    for (std::size_t t = run; complaint != nullptr && t < end; ++t) {
      complaints[static_cast<std::size_t>(tables[t].place)] = complaint;
    }
    if (complaint == nullptr) dealHoldings_.push_back(DealHoldings::Of(deal, masks));
    run = end;
  }
  std::vector<std::string> matchNames;
  for (int i = 0; i < count; ++i) {
    const TStringList& lines = *FSectionList.GetSectionItems(i);
    const ProblemKind* complaint = complaints[static_cast<std::size_t>(i)];
    if (complaint != nullptr) {
      // The store keeps no line numbers; the board and the deal show where.
      ReportProblem(*complaint, ValueIn(lines, "Board", "?"), 0,
                    complaint == &kMissingDeal ? std::string_view() : ValueIn(lines, "Deal", "?"));
      continue;
    }
    trDate.assign(ValueIn(lines, "Date", "?"));
    trEvent.assign(ValueIn(lines, "Event", "?"));
    // A match's tables stand together: a name that repeats the one before
    // would follow it in the stable sort below and be dropped there.
    if (matchNames.empty() || !IsJoined(matchNames.back(), trDate, kMatchNameGap, trEvent)) {
      matchNames.push_back(Joined(trDate, kMatchNameGap, trEvent));
    }
  }
  if (count > 0) trDeal.assign(ValueIn(*FSectionList.GetSectionItems(count - 1), "Deal", "?"));
  // Read by key, the last section would be the one the store remembers.
  if (count > 0) FPrevSectionIndex = count - 1;
  // The others keep their order (the removal is stable).
  std::erase_if(tables, [&complaints](const detail::DealTable& table) {
    return complaints[static_cast<std::size_t>(table.place)] != nullptr;
  });
  GroupTablesByDeal(tables);
  trMatchList.Clear();
  if (_MaxTables > 1) {
    StableSortAs(TStringList(), matchNames);
    for (std::size_t i = 0; i < matchNames.size(); ++i) {
      if (i == 0 || matchNames[i] != matchNames[i - 1]) trMatchList.Add(matchNames[i]);
    }
  }
  trDeals.SetSorted(true);
  dealLookup_.Reset();
  trCurrentTables.Clear();
}

TBridgeINI::DealHoldings TBridgeINI::DealHoldings::Of(std::string_view deal, const THoldingMasks& masks) {
  DealHoldings held;
  held.readAsWritten = ReadsAsCapitals(deal);
  for (std::size_t h = 0; h < masks.size(); ++h) held.masks[h] = static_cast<std::uint16_t>(masks[h]);
  return held;
}

const TBridgeINI::DealHoldings* TBridgeINI::IndexedHoldings(std::string_view deal) const {
  if (currentDealLine_ < 0 || currentDealLine_ >= trDeals.Count() ||
      static_cast<std::size_t>(currentDealLine_) >= dealHoldings_.size()) {
    return nullptr;
  }
  // The line was found letter case aside, and a host program may have
  // changed the list: only the deal spelt as the line spells it is known.
  const std::string_view line = trDeals[currentDealLine_];
  if (line.size() <= deal.size() || line[deal.size()] != '=' || !line.starts_with(deal)) return nullptr;
  const DealHoldings& held = dealHoldings_[static_cast<std::size_t>(currentDealLine_)];
  return held.readAsWritten ? &held : nullptr;
}

// The tables are sorted by deal, so each deal's sections stand together, in
// ascending order. Every deal has exactly kDealLength characters.
void TBridgeINI::GroupTablesByDeal(const std::vector<detail::DealTable>& tables) {
  _MaxTables = 1;
  // A second file tacked on rebuilds a list that the first left sorted.
  trDeals.SetSorted(false);
  trDeals.Clear();
  trDealOrder.Clear();
  std::string line;  // the deal's line of trDeals: deal=section,section...
  std::string_view lastDeal;
  int run = 0;
  for (const detail::DealTable& table : tables) {
    const std::string_view deal = table.deal;
    const std::string& section = *table.section;
    if (run > 0 && deal == lastDeal) {
      line.append(",").append(section);
      if (++run > _MaxTables) _MaxTables = run;
      continue;
    }
    if (run > 0) trDeals.Add(line);
    line.assign(deal).append("=").append(section);
    trDealOrder.Add(section);
    lastDeal = deal;
    run = 1;
  }
  if (run > 0) trDeals.Add(line);
}

void TBridgeINI::ExcludeNone() {
  trExcludedHand.assign(static_cast<std::size_t>(FSectionList.Count()), ExcludeMarks[1]);
  trProcessOrder.Clear();
  trProcessOrder.AddStrings(trDealOrder);
  trProcessOrder.Sort();
  processOrderLookup_.Reset();
  trIncludeAll = true;
}

void TBridgeINI::ReadGame(const std::string& aSection, bool Parse) {
  const std::string name = aSection;  // aSection may be one of our own fields
  SelectGame(name);
  trDeal = ReadString(name, "Deal", "?");
  if (trDeal != trCurrentDeal) SetupTables();
  if (Parse) ParseHand();
}

void TBridgeINI::SelectGame(const std::string& name) {
  ClearTable();
  Section = name;
  const int position = processOrderLookup_.Find(trProcessOrder, name);
  if (position >= 0) HandNo = position;
}

void TBridgeINI::SetupTables() {
  trCurrentDeal = trDeal;
  trCurrentTables.Clear();
  const int line = dealLookup_.Find(trDeals, trCurrentDeal);
  currentDealLine_ = line;
  if (line >= 0) {
    // Read in place: the line was found by its name, so it holds "=".
    const std::string_view text = trDeals[line];
    trCurrentTables.SetCommaText(text.substr(text.find('=') + 1));
  }
  _NumTables = trCurrentTables.Count();
  trLastTable = 0;
}

}  // namespace bridge
