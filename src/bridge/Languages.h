// The languages of the card texts and the honour letters of each.
// Published for other programs of the library; nothing in this one reads them.
#pragma once

#include <array>
#include <string>

namespace bridge {

extern const std::array<std::string, 18> LanguageNames;
// Nine groups of jack, queen, king, ace.
extern const std::array<std::string, 36> HonourLettersJQKA;
// Eight groups of ace, king, queen, jack.
extern const std::array<std::string, 32> HonourLettersAKQJ;

}  // namespace bridge
