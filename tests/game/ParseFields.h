// What a parse of the current game leaves for the steps after it, as one
// text, so that two parses of the same game can be compared whole.
#pragma once

#include <string>

#include "game/Game.h"

namespace bridge::testing {

// What scoring a game sets, and the game's section in the store with the
// write-backs.
inline std::string ScoreFields(TBridgeINI& ini, const std::string& section) {
  std::string out = std::to_string(ini.NSScore) + "|" + std::to_string(Ord(ini.Declarer)) + "|" +
                    std::to_string(Ord(ini.Dealer)) + "|" + std::to_string(Ord(ini.trVul)) + "|" +
                    std::to_string(Ord(ini.trBid)) + "|" + std::to_string(ini.trDoubled) + "|" +
                    std::to_string(ini.trMade) + "|" + std::to_string(ini.DeclarerTricks) + "|" +
                    ini.trScore + "|" + ini.trRoom + "|" + ini.trContract + "|" + ini.trDeclarer;
  TStringList lines;
  ini.ReadSection(section, lines);
  for (const auto& line : lines) out += "|" + line.text + "=" + ini.ReadString(section, line.text, "");
  return out;
}

}  // namespace bridge::testing
