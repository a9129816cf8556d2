// Bridge text parsers and the par search on arbitrary input: calls, contracts,
// vulnerability words, section names, rank texts, auctions and trick tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bridge/ContractScore.h"
#include "bridge/Calls.h"
#include "bridge/Cards.h"
#include "bridge/ParContract.h"
#include "bridge/ParContract.h"
#include "bridge/Seats.h"
#include "bridge/SuitSymbols.h"
#include "bridge/TextRoutines.h"

using namespace bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first 23 bytes are 20 trick counts, then the seat, the vulnerability and a signed number;
  // the rest of the input is the text.
  constexpr std::size_t kTableBytes = 23;
  if (size < kTableBytes) return 0;
  THandTrumpArray tricks{};
  for (std::size_t i = 0; i < 20; ++i) {
    // Byte i goes to row i / 5, column i % 5 (byte 7 lands at [1][2]), as a raw signed byte, so
    // counts may lie outside any trick range.
    tricks[i / 5][i % 5] = static_cast<std::int8_t>(data[i]);
  }
  const handtype seat = ToSeat(data[20] % 5);
  const TVul vul = ToVul(data[21] % 4);
  const int number = static_cast<std::int8_t>(data[22]);
  const std::string_view text(reinterpret_cast<const char*>(data) + kTableBytes,
                              size - kTableBytes);

  tDDOutput out;
  // The seat byte can give nobidder, which the par search is not handed; North stands in for it.
  ParContract(tricks, seat == handtype::nobidder ? handtype::North : seat, vul, out);
  std::string parText;
  // Bit 0 of number picks the flag here; bit 1 is used for the score below.
  ParContractText(tricks, out, (number & 1) != 0, vul, parText);

  const TBid bid = BidFromStr(text);
  TBid contract;
  int doubled;
  SplitContract(text, contract, doubled);
  ContractScore(ToBid(number), doubled, seat, number, (number & 2) != 0);
  ContractResultStr(text, seat, number);
  ContractToStr(ToBid(Ord(bid) + number));
  VulFromStr(text);
  HandNoFromStr(text);
  SeatFromStr(text);
  ConvertSuitPrefix(text, text.substr(0, 1));
  std::string padded;
  AppendPadded(padded, text, number, (number & 1) != 0);
  FloatFromStr(text, 0);
  // Rejecting a rank text by throwing ERankConvertError is expected; any other exception escapes
  // the fuzzer.
  try {
    RankBitFromStr(text);
  } catch (const ERankConvertError&) {
  }
  // The same text is read again as a comma-separated list of calls.
  TStringList calls;
  calls.SetCommaText(text);
  DeclarerFromAuction(calls, seat);
  AuctionEnded(calls);
  ConvertSuitSymbols(calls);
  return 0;
}
