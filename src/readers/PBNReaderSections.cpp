// The PBN reader's Play section, its two result tables and its Note tags.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bridge/Calls.h"
#include "bridge/Seats.h"
#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/Numbers.h"
#include "platform/Trim.h"
#include "readers/NoteKeys.h"
#include "readers/PBNReaderState.h"

namespace bridge {

namespace {

constexpr std::size_t kFullPlay = 53;  // the leader's seat and 52 cards
constexpr const char* kEmptyNote = "--";

// Per byte, the seat or the denomination that a row label of that byte
// alone names ("N", "w", "c"), -1 for none: the label of every row of every
// result table is looked up here. "N" names no trump too.
struct RowLabelBytes {
  std::array<signed char, 256> seat;
  std::array<signed char, 256> denomination;
};

const RowLabelBytes& LabelBytes() {
  static const RowLabelBytes bytes = [] {
    RowLabelBytes b;
    b.seat.fill(-1);
    b.denomination.fill(-1);
    const auto mark = [](std::array<signed char, 256>& table, std::string_view text, std::size_t index) {
      if (text.size() != 1) return;
      for (const char c : {UpChar(text[0]), FoldChar(text[0])})
        if (table[static_cast<unsigned char>(c)] < 0)
          table[static_cast<unsigned char>(c)] = static_cast<signed char>(index);
    };
    for (std::size_t i = 0; i < SeatLetters.size(); ++i) mark(b.seat, SeatLetters[i], i);
    for (std::size_t i = 0; i < SuitTexts.size(); ++i) mark(b.denomination, SuitTexts[i], i);
    mark(b.denomination, "N", SuitTexts.size() - 1);
    return b;
  }();
  return bytes;
}

// The seat of a row labelled "N", "w"; -1 otherwise.
int RowSeat(std::string_view label) {
  if (label.size() == 1) return LabelBytes().seat[static_cast<unsigned char>(label[0])];
  for (std::size_t i = 0; i < SeatLetters.size(); ++i)
    if (SameText(label, SeatLetters[i])) return static_cast<int>(i);
  return -1;
}

// The denomination of a row labelled "NT", "N", "c"; -1 otherwise.
int RowDenomination(std::string_view label) {
  if (label.size() == 1) return LabelBytes().denomination[static_cast<unsigned char>(label[0])];
  for (std::size_t i = 0; i < SuitTexts.size(); ++i)
    if (SameText(label, SuitTexts[i])) return static_cast<int>(i);
  return -1;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A row as nearly every file writes it: a seat letter, a denomination of one
// or two letters and the tricks in one or two digits, one blank between each
// ("N NT 12", "w c 7"), and nothing after. Its three items are the ones the
// comma-text reader would give; false for any other row.
bool ReadPlainRow(std::string_view row, int& seat, int& denomination, std::string_view& tricks) {
  if (row.size() < 5 || row.size() > 7 || !IsAsciiLetter(row[0]) || row[1] != ' ') return false;
  const std::size_t blank = row[3] == ' ' ? 3 : 4;
  if (row[blank] != ' ' || !IsAsciiLetter(row[2]) || (blank == 4 && !IsAsciiLetter(row[3]))) return false;
  tricks = row.substr(blank + 1);
  if (tricks.empty() || tricks.size() > 2 || !IsDigit(tricks[0]) || !IsDigit(tricks.back())) return false;
  const RowLabelBytes& labels = LabelBytes();
  seat = labels.seat[static_cast<unsigned char>(row[0])];
  denomination = blank == 3 ? labels.denomination[static_cast<unsigned char>(row[2])]
                            : RowDenomination(row.substr(2, blank - 2));
  return true;
}

}  // namespace

bool PlainCardRun::AddLine(std::string_view text) {
  if (text.size() >= kBlockFrom && text.size() <= kBlockTo) {
    const Block block = AddBlock<false>(text);
    if (block != Block::Other) return block == Block::Added;
  }
  return AddBytes(text);
}

template <bool kCommentsMarked>
PlainCardRun::Block PlainCardRun::AddBlock(std::string_view text) {
#if defined(__SSE2__)
  // Two loads that stay inside the text; the bytes after it read as zeros,
  // which are blanks.
  const std::size_t n = text.size();
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, text.data(), sizeof low);
  if (n > sizeof low) {
    std::memcpy(&high, text.data() + n - sizeof high, sizeof high);
    high >>= 8 * (2 * sizeof high - n);
  }
  const __m128i bytes = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
  for (const char mark : kAnnotationMarks) marks = _mm_or_si128(marks, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(mark)));
  if constexpr (kCommentsMarked) {
    for (const char mark : {';', '{'}) marks = _mm_or_si128(marks, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(mark)));
  }
  if (_mm_movemask_epi8(marks) != 0) return Block::NotPlain;
  const __m128i blanks = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
  const auto blank = static_cast<unsigned>(_mm_movemask_epi8(blanks));
  const unsigned card = ~blank & 0xFFFFu;
  if (card == 0) return Block::Other;
  const unsigned starts = card & ~(card << 1);
  const int end = std::bit_width(card);
  if ((blank & 1u) != 0 || (blank & (blank >> 1) & ((1u << end) - 1)) != 0) return Block::Other;
  // UpChar, a byte at a time: bytes from 0x80 compare as negative.
  const __m128i small = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                      _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), bytes));
  const __m128i capitals = _mm_sub_epi8(bytes, _mm_and_si128(small, _mm_set1_epi8('a' - 'A')));
  const __m128i cards =
      _mm_or_si128(_mm_andnot_si128(blanks, capitals), _mm_and_si128(blanks, _mm_set1_epi8(',')));
  Reserve(1 + sizeof(__m128i));
  char* out = text_.data() + used_;
  if (count_ != 0) *out++ = ',';
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), cards);
  const auto at = static_cast<std::size_t>(out - text_.data());
  last_ = at + static_cast<std::size_t>(std::bit_width(starts) - 1);
  used_ = at + static_cast<std::size_t>(end);
  count_ += static_cast<std::size_t>(std::popcount(starts));
  return Block::Added;
#else
  (void)text;
  return Block::Other;
#endif
}

template PlainCardRun::Block PlainCardRun::AddBlock<true>(std::string_view text);

bool PlainCardRun::AddBytes(std::string_view text) {
  // Each card takes its bytes and a comma, which a blank before it (or the
  // line's end) makes room for.
  Reserve(text.size() + 1);
  char* const begin = text_.data();
  char* out = begin + used_;
  std::size_t count = count_;
  std::size_t last = last_;
  bool inCard = false;
  for (const char c : text) {
    const unsigned char kind = detail::kPlainLineBytes[static_cast<unsigned char>(c)];
    if (kind == 1) {
      inCard = false;
      continue;
    }
    if (kind == 2) return false;
    if (!inCard) {
      if (count != 0) *out++ = ',';
      last = static_cast<std::size_t>(out - begin);
      ++count;
      inCard = true;
    }
    *out++ = UpChar(c);
  }
  used_ = static_cast<std::size_t>(out - begin);
  count_ = count;
  last_ = last;
  return true;
}

// A note reference or annotation written as an item of its own ("SK =1= H3")
// belongs to the card before it, also across a line break; as an item it
// would take a card's place and put every later card one seat off. Cards are
// stored in capitals.
void TPBNReader::ReadPlayLine(std::string_view text) {
  constexpr auto kCapitals = CommaTextItems::Letters::Capitals;
  if (!PlainCards.AddLine(text)) {
    MovePlainCards();
    CommaTextReader cards(text);
    std::string_view card;
    while (cards.Next(card)) {
      if (IsAnnotationToken(card) && SectionItems.Count() > 1)
        SectionItems.AppendToLast(card, kCapitals);
      else
        SectionItems.Add(card, kCapitals);
    }
  }
  if (PlayComplete()) FinishPlay();
}

// The cards of plain lines join the items when a line of any other kind
// comes, which may annotate the last of them.
void TPBNReader::MovePlainCards() {
  if (PlainCards.Count() == 0) return;
  const std::string_view cards = PlainCards.Text();
  for (std::size_t pos = 0; pos <= cards.size();) {
    const std::size_t comma = std::min(cards.find(',', pos), cards.size());
    SectionItems.Add(cards.substr(pos, comma - pos));
    pos = comma + 1;
  }
  PlainCards.Clear();
}

void TPBNReader::ClearSectionItems() {
  SectionItems.Clear();
  PlainCards.Clear();
  RowsHeld = 0;
}

bool TPBNReader::PlayComplete() const {
  if (SectionItemCount() == kFullPlay) return true;
  if (PlainCards.Count() > 0) return PlainCards.Last().starts_with('*');
  return SectionItems.Count() > 0 && SectionItems.Last().starts_with('*');
}

// A play cut short is marked with a final "*"; the number of cards it holds
// sizes an OptimumPlayTable that follows.
void TPBNReader::FinishPlay() {
  if (!PlayComplete()) PlainCards.AddLine("*");
  const std::size_t items = SectionItemCount();
  CardsPlayed = items == kFullPlay ? 52 : static_cast<int>(items) - 2;
  WriteSectionAndClose();
}

// Only the trick column is kept, with the place that the row's declarer and
// denomination give it.
void TPBNReader::ReadOptimumResultLine() {
  const std::string_view text = Rest();
  SkipLine();
  int seat = -1;
  int denomination = -1;
  std::string_view tricks;
  const bool plain = ReadPlainRow(text, seat, denomination, tricks);
  if (plain && HoldRow(seat, denomination, tricks)) {
    if (static_cast<int>(SectionItemCount()) == ExpectedRows) FinishResultTable();
    return;
  }
  MoveHeldRows();
  CommaTextReader row(text);  // tricks may point into it
  if (!plain) {
    std::string_view cell;
    if (row.Next(cell)) seat = RowSeat(cell);
    if (row.Next(cell)) denomination = RowDenomination(cell);
    tricks = row.Next(cell) ? cell : std::string_view("0");
  }
  PlaceRow(seat, denomination);
  SectionItems.Add(tricks);
  if (static_cast<int>(SectionItems.Count()) == ExpectedRows) FinishResultTable();
}

// Holds a plain row at its place while every row before it was held.
bool TPBNReader::HoldRow(int seat, int denomination, std::string_view tricks) {
  if (!RowsPlaced || SectionItems.Count() != 1 || seat < 0 || denomination < 0) return false;
  const auto place = static_cast<std::size_t>(seat * static_cast<int>(SuitTexts.size()) + denomination);
  if (RowOfPlace[place] >= 0) return false;
  RowOfPlace[place] = static_cast<signed char>(RowsHeld++);
  HeldTricks[place] = {tricks[0], tricks.back()};
  HeldTrickSize[place] = static_cast<unsigned char>(tricks.size());
  return true;
}

// The held rows become items, in the order they were read, when a row that
// cannot be held comes.
void TPBNReader::MoveHeldRows() {
  for (int row = 0; row < RowsHeld; ++row) {
    const auto place = static_cast<std::size_t>(
        std::find(RowOfPlace.begin(), RowOfPlace.end(), static_cast<signed char>(row)) - RowOfPlace.begin());
    SectionItems.Add(std::string_view(HeldTricks[place].data(), HeldTrickSize[place]));
  }
  RowsHeld = 0;
}

// The row about to be added (items after the tag's value) takes the place of
// its labels, while every row so far has distinct ones.
void TPBNReader::PlaceRow(int seat, int denomination) {
  if (!RowsPlaced) return;
  const int place = seat * static_cast<int>(SuitTexts.size()) + denomination;
  RowsPlaced = seat >= 0 && denomination >= 0 && RowOfPlace[static_cast<std::size_t>(place)] < 0;
  if (RowsPlaced) RowOfPlace[static_cast<std::size_t>(place)] = static_cast<signed char>(SectionItems.Count() - 1);
}

// The stored table has one value per seat (North, East, South, West) and
// denomination (clubs to no trump). Programs list the rows in other orders
// (no trump first, West first) or only some of them; rows that all carry
// distinct labels are placed by them, leaving empty the places of rows the
// file does not give. Without usable labels the rows keep their order.
void TPBNReader::FinishResultTable() {
  if (RowsPlaced && RowsHeld == 0) {
    PlacedItems.Clear();
    PlacedItems.Add(SectionItems[0]);
    for (const int row : RowOfPlace)
      PlacedItems.Add(row < 0 ? std::string_view() : SectionItems[static_cast<std::size_t>(row) + 1]);
    std::swap(SectionItems, PlacedItems);
  }
  RowsPlaced = false;
  WriteSectionAndClose();
}

void TPBNReader::ReadOptimumPlayLine() {
  SectionItems.Add(Rest());
  SkipLine();
  if (static_cast<int>(SectionItems.Count()) == ExpectedRows + 1) WriteSectionAndClose();
}

void TPBNReader::WriteSectionAndClose() {
  WriteINI(CurrentKey, SectionValue());
  State = TPBNReadState::rsNone;
  ClearSectionItems();
}

// The comma-text of the items and the plain cards or the held rows after
// them. Only a lone empty item is written in quotes, so the items' own text
// serves, but for that one; no card of a plain line, and no trick count of a
// held row, needs quotes.
std::string_view TPBNReader::SectionValue() {
  if (PlainCards.Count() == 0 && RowsHeld == 0) return SectionItems.Text();
  if (SectionItems.Count() == 0) return PlainCards.Text();
  const bool loneEmpty = SectionItems.Count() == 1 && SectionItems[0].empty();
  SectionJoined.assign(loneEmpty ? std::string_view() : SectionItems.Text());
  if (RowsHeld == 0) return SectionJoined.append(1, ',').append(PlainCards.Text());
  std::array<char, std::tuple_size_v<decltype(RowOfPlace)> * 3> places;
  char* out = places.data();
  for (std::size_t place = 0; place < RowOfPlace.size(); ++place) {
    *out++ = ',';
    if (RowOfPlace[place] < 0) continue;
    out[0] = HeldTricks[place][0];
    out[1] = HeldTricks[place][1];
    out += HeldTrickSize[place];
  }
  return SectionJoined.append(places.data(), static_cast<std::size_t>(out - places.data()));
}

// "1:(alert) Strong club" is note 1 with the text "Strong club"; the
// parenthesised alert mark is dropped.
void TPBNReader::ParseNoteTag() {
  const std::size_t alert = TagValue.find(":(");
  if (alert != std::string_view::npos) {
    const std::size_t close = TagValue.find(')', alert + 2);
    if (close != std::string_view::npos) TagValue = TagValueText.assign(TagValue).erase(alert + 1, close - alert);
  }
  const std::size_t colon = TagValue.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  NoteKeyText = NoteKey(StrToIntDef(TagValue.substr(0, colon), 0));
  CurrentKey = NoteKeyText;
  const std::string_view text = TrimControls(TagValue.substr(colon + 1));
  TagValue = text.empty() ? std::string_view(kEmptyNote) : text;
}

}  // namespace bridge
