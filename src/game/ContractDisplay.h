// The display form of a contract text inside the game object: a "~" after the
// level marks the denomination for the display layer, and the "T" of "NT" is
// dropped so that the letter alone names it ("4S" shows as "4~S", "3NT" as
// "3~N", "4SX" as "4~SX"). Shared by the result, contract and par texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/CodePoint.h"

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

}  // namespace bridge
