// The languages of the card texts and the honour letters of each.
// Published for other programs of the library; nothing in this one reads them.
#pragma once

#include <array>
#include <string>

namespace bridge {

inline const std::array<std::string, 18> LanguageNames = {
    "English", "Danish",  "Norwegian", "French",     "Swedish", "German",
    "British", "Italian", "Icelandic", "Dutch",      "Spanish", "Portuguese",
    "Turkish", "Polish",  "Russian",   "Finnish",    "Bulgarian", "Chinese"};

// Nine groups of jack, queen, king, ace.
inline const std::array<std::string, 36> HonourLettersJQKA = {
    "B", "D", "K", "E", "kn", "D", "K", "E", "V", "D", "R", "1",
    "kn", "D", "K", "E", "B", "D", "K", "A", "J", "Q", "K", "A",
    "J", "Q", "K", "A", "J", "Q", "K", "A", "B", "V", "H", "A"};

// Eight groups of ace, king, queen, jack.
inline const std::array<std::string, 32> HonourLettersAKQJ = {
    "A", "K", "Q", "J", "E", "K", "D", "B", "E", "K", "D", "kn", "1", "R", "D", "V",
    "E", "K", "D", "kn", "A", "K", "D", "B", "A", "K", "Q", "J", "A", "R", "D", "F"};

}  // namespace bridge
