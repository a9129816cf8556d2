// The PBN reader's section start and its Auction section: calls normalised,
// note references and annotations kept, NAG numbers collected for the game.
#include <algorithm>
#include <array>
#include <functional>

#include "bridge/Calls.h"
#include "bridge/Seats.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/Numbers.h"
#include "readers/PBNReaderState.h"

namespace bridge {

namespace {

struct Annotation {
  std::string_view symbol;
  const char* nag;
};
// Taken from a call in this order, so that "!!" is not read as two "!".
constexpr std::array<Annotation, 6> kAnnotations{
    {{"!!", "03"}, {"??", "04"}, {"!?", "05"}, {"?!", "06"}, {"!", "01"}, {"?", "02"}}};
constexpr const char* kStarNAG = "00";

void ReplaceEqualsDollarOne(std::string& entry) {
  for (std::size_t pos = entry.find("=$1"); pos != std::string::npos; pos = entry.find("=$1", pos))
    entry.replace(pos, 3, "=$0");
}

// Doubles and redoubles are spelled in many ways (Dbl, Double, D, Rdbl,
// Redouble, R); the leading word of letters is read as a call and stored as
// X or XX. length is the number of characters of t that the call takes.
bool SpelledDouble(std::string_view t, std::string_view& call, std::size_t& length) {
  std::size_t n = 0;
  while (n < t.size() && ((t[n] >= 'A' && t[n] <= 'Z') || (t[n] >= 'a' && t[n] <= 'z'))) ++n;
  if (n == 0) return false;
  const TBid bid = BidFromStr(t.substr(0, n));
  if (bid != TBid::Dbl && bid != TBid::Rdbl) return false;
  call = bid == TBid::Dbl ? "X" : "XX";
  length = n;
  return true;
}

// Cuts a note reference ("=", the number, "=") out of rest.
std::string TakeNoteReference(std::string& rest) {
  const std::size_t first = rest.find('=');
  if (first == std::string::npos) return {};
  const std::size_t second = rest.find('=', first + 1);
  if (second == std::string::npos) return {};
  std::string ref = rest.substr(first, second - first + 1);
  rest.erase(first, second - first + 1);
  return ref;
}

// "=12=": a note reference and nothing else.
bool IsNoteReference(std::string_view t) {
  if (t.size() < 3 || t.front() != '=' || t.back() != '=') return false;
  for (const char c : t.substr(1, t.size() - 2))
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether a tag value holds the whole auction or play rather than its
// first seat; only the first three items are read.
bool HoldsMoreThanTwoItems(std::string_view value) {
  CommaTextReader items(value);
  std::string_view item;
  int count = 0;
  while (count <= 2 && items.Next(item)) ++count;
  return count > 2;
}

// The stored text of a pass ("P", "pass"), a bid of a level and a
// denomination ("1h", "3N", "4nt") or a double ("X", "xx"), written alone;
// empty for any other call. bid holds the text of a bid.
std::string_view PlainCall(std::string_view t, std::array<char, 3>& bid) {
  static constexpr std::string_view kPass = "Pass";
  const char first = t.empty() ? '\0' : UpChar(t[0]);
  if (first == 'P') return t.size() == 1 || SameText(t, kPass) ? kPass : std::string_view();
  if (first == 'X') {
    if (t.size() == 1) return "X";
    return t.size() == 2 && UpChar(t[1]) == 'X' ? "XX" : std::string_view();
  }
  if (first < '1' || first > '7' || t.size() < 2 || t.size() > 3) return {};
  bid = {first, UpChar(t[1]), 'T'};
  const bool noTrump = bid[1] == 'N' && (t.size() == 2 || UpChar(t[2]) == 'T');
  if (noTrump) return std::string_view(bid.data(), 3);
  const bool suit = bid[1] == 'C' || bid[1] == 'D' || bid[1] == 'H' || bid[1] == 'S';
  return suit && t.size() == 2 ? std::string_view(bid.data(), 2) : std::string_view();
}

}  // namespace

void TPBNReader::StartSection(int k) {
  State = static_cast<TPBNReadState>(k + static_cast<int>(TPBNReadState::rsBidding));
  if (State == TPBNReadState::rsOptimumResult) {
    ExpectedRows = 21;  // the value and 20 rows
    RowOfPlace.fill(-1);
    RowsPlaced = true;
  } else if (State == TPBNReadState::rsOptimumPlay) {
    ExpectedRows = CardsPlayed * 4;
  } else if (HoldsMoreThanTwoItems(TagValue)) {
    // Some programs write the whole auction or play inside the quotes.
    State = TPBNReadState::rsNone;
    WriteINI(CurrentKey, TagValue);
  }
  if (State != TPBNReadState::rsNone) SectionItems.Add(TagValue);
}

// A line of calls alone ("1H Pass 2H Pass") is taken item by item; one with
// annotations, commas or quotes is read by the comma-text reader.
void TPBNReader::ReadAuctionLine(std::string_view text) {
  if (!ForEachPlainItem(text, [this](std::string_view call) { TakeCall(call); })) ReadAnnotatedCalls(text);
  if (AuctionComplete()) FinishAuction();
}

// Annotations written as items of their own ("1H !", "2C =1=") belong to the
// call before them; a note reference that opens a line belongs to the last
// call of the line before. A call stays a view into the line until an
// annotation is joined to it, in CallEntry, or until it is read from the
// reader's own room, which the next item may reuse.
void TPBNReader::ReadAnnotatedCalls(std::string_view text) {
  CommaTextReader tokens(text);
  std::string_view token;
  std::string_view call;    // still to be taken, when callOpen
  bool callOpen = false;
  bool callJoined = false;  // call is held in CallEntry
  for (bool first = true; tokens.Next(token); first = false) {
    if (IsAnnotationToken(token)) {
      if (first && token[0] == '=' && SectionItems.Count() > 0) {
        SectionItems.AppendToLast(token, CommaTextItems::Letters::Capitals);
        continue;
      }
      if (callOpen) {
        if (!callJoined) CallEntry.assign(call);
        CallEntry.append(token);
        ReplaceEqualsDollarOne(CallEntry);
        call = CallEntry;
        callJoined = true;
        continue;
      }
    }
    if (callOpen) TakeCall(call);
    call = token;
    callOpen = true;
    callJoined = !ViewsInto(token, text);
    if (callJoined) call = CallEntry.assign(token);
  }
  if (callOpen) TakeCall(call);
}

// Calls are stored in capitals. The calls nearly every auction is made of,
// alone or with a note reference ("1C=1="), are stored at once; the others
// are spelled out word by word first, which would give these the same text.
void TPBNReader::TakeCall(std::string_view entry) {
  std::array<char, 3> bid{};
  if (const std::string_view plain = PlainCall(entry, bid); !plain.empty()) {
    SectionItems.Add(plain);
    return;
  }
  if (const std::size_t mark = entry.find('='); mark != std::string_view::npos) {
    const std::string_view reference = entry.substr(mark);
    const std::string_view plain = PlainCall(entry.substr(0, mark), bid);
    if (!plain.empty() && IsNoteReference(reference)) {
      SectionItems.Add(plain);
      SectionItems.AppendToLast(reference);
      return;
    }
  }
  std::string word;
  AppendUpperCase(word, entry);
  NormaliseCallWord(word);
  if (word.empty() || word[0] != '-') {
    AddCall(word);
    return;
  }
  // A "-" stands for a seat that does not call: the auction starts again
  // with the next seat.
  const std::string seat =
      SeatLetter(NextSeat(SeatFromStr(SectionItems.Count() > 0 ? SectionItems[0] : std::string_view())));
  SectionItems.Clear();
  SectionItems.Add(seat);
}

// P, P! and 1N are short forms of Pass and 1NT.
void TPBNReader::NormaliseCallWord(std::string& t) {
  if (t.starts_with("P") && !t.starts_with("PASS"))
    t.replace(0, 1, "PASS");
  else if (t.size() >= 2 && t[1] == 'N' && (t.size() < 3 || t[2] != 'T'))
    t.insert(2, 1, 'T');
  if (t.starts_with("PASS")) t.replace(0, 4, "Pass");
}

void TPBNReader::AddCall(std::string_view t) {
  std::string_view call;
  std::size_t length = 0;
  if (!SpelledDouble(t, call, length)) {
    // Counted in characters: a call written with a suit symbol keeps the
    // whole symbol instead of the first bytes of it.
    call = LeftCodePoints(t, CallLength(t));
    length = call.size();
  }
  SectionItems.Add(call);
  if (length == t.size()) return;
  std::string rest(t.substr(length));
  const std::string noteRef = TakeNoteReference(rest);
  if (rest.find_first_of("!?") != std::string::npos)
    for (const auto& a : kAnnotations) TakeSymbol(rest, a.symbol, a.nag);
  if (rest == "*" && noteRef.empty()) {
    PendingNAGs.emplace_back(kStarNAG);
    rest.clear();
  }
  TakeDollarNAGs(rest);
  SectionItems.AppendToLast(noteRef);
  SectionItems.AppendToLast(BuildNAGSuffix());
}

void TPBNReader::TakeSymbol(std::string& rest, std::string_view symbol, const char* nag) {
  const std::size_t pos = rest.find(symbol);
  if (pos == std::string::npos) return;
  rest.erase(pos, symbol.size());
  PendingNAGs.emplace_back(nag);
}

// NAGs written as "$" and a number after a call ("1H $3", "2C$1$5").
void TPBNReader::TakeDollarNAGs(const std::string& rest) {
  for (std::size_t pos = rest.find('$'); pos != std::string::npos;) {
    const std::size_t next = rest.find('$', pos + 1);
    const std::size_t end = next == std::string::npos ? rest.size() : next;
    PendingNAGs.push_back(ZeroPad(StrToIntDef(std::string_view(rest).substr(pos + 1, end - pos - 1), 0), 2));
    pos = next;
  }
}

std::string TPBNReader::BuildNAGSuffix() {
  std::sort(PendingNAGs.begin(), PendingNAGs.end());
  std::string suffix;
  for (std::string& nag : PendingNAGs) {
    suffix += '$';
    suffix += IntToStr(StrToIntDef(nag, 0));
    GameNAGs.push_back(std::move(nag));
  }
  PendingNAGs.clear();
  return suffix;
}

bool TPBNReader::AuctionComplete() const { return AuctionEnded(SectionItems, TAuctionEnd::WhileReading); }

void TPBNReader::FinishAuction() {
  while (!AuctionComplete()) SectionItems.Add("Pass");
  WriteSectionAndClose();
}

}  // namespace bridge
