// Contract text forms of the game object, shared by the result, contract and
// par texts. In the display form a "~" after the level marks the denomination
// for the display layer, and the "T" of "NT" is dropped so that the letter
// alone names it ("4S" shows as "4~S", "3NT" as "3~N", "4SX" as "4~SX").
#pragma once

#include <string>
#include <string_view>

#include "platform/CodePoint.h"
#include "platform/Numbers.h"

namespace bridge {

// The first character, "~", then at most ten further characters; a "T" that
// then stands fourth is removed. The empty text stays empty.
inline std::string MarkDenomination(std::string_view contract) {
  const std::string_view first = LeftCodePoints(contract, 1);
  std::string rest(LeftCodePoints(contract.substr(first.size()), 10));
  const std::size_t restFirst = LeftCodePoints(rest, 1).size();
  if (rest.size() > restFirst && rest[restFirst] == 'T') rest.erase(restFirst, 1);
  if (first.empty()) return std::string();
  return std::string(first) + "~" + rest;
}

// "3N..." as "3NT...": some programs write no trump as the letter alone.
inline std::string WithTAfterN(std::string_view text) {
  std::string result(text.substr(0, 2));
  result += 'T';
  result.append(text.substr(text.size() < 2 ? text.size() : 2));
  return result;
}

// " +1" or " -2" after a contract; `exact` when it made exactly. Built piece
// by piece: g++ 12 at -O3 falsely warns about "literal" + std::string.
inline std::string DiffText(int diff, std::string_view exact) {
  if (diff == 0) return std::string(exact);
  std::string text = diff > 0 ? " +" : " ";
  text += IntToStr(diff);
  return text;
}

}  // namespace bridge
