// Game texts for the double-dummy tests of the game and app layers: a deal
// whose table is known by hand, the same deal spelled from East, and a
// table that a file brings itself.
#pragma once

#include <string>

namespace bridge::testing {

// Every hand a whole suit: North spades, East hearts, South diamonds, West
// clubs. The trump holder's side takes all 13; in no trump the opening
// leader runs his suit, so declarer takes none.
inline const std::string kSuitsDeal =
    "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";
inline const std::string kSuitsDealFromEast =
    "E:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...";
// Its table as the store holds it.
inline const std::string kSuitsTable =
    "Declarer;Denomination\\2R;Result\\2R,0,13,0,13,0,13,0,13,0,0,0,13,0,13,0,13,0,13,0,0";

// One game; extra goes after the tags (a table section, say).
inline std::string DDGame(const std::string& board, const std::string& deal,
                          const std::string& extra = "") {
  return "[Event \"Club\"]\n[Board \"" + board +
         "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
         "[Deal \"" +
         deal + "\"]\n[Declarer \"S\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n" + extra + "\n";
}

// A table the file brings, every count 7: no real table, so a table that is
// kept shows as itself.
inline std::string OwnTableSection() {
  std::string rows = "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  for (const char* seat : {"N", "E", "S", "W"}) {
    for (const char* d : {"C", "D", "H", "S", "NT"}) rows += std::string(seat) + " " + d + " 7\n";
  }
  return rows;
}

}  // namespace bridge::testing
