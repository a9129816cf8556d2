// The card-symbol font: which font shows the suit symbols, chosen from the
// installed fonts and the preferred font's name.
//
// Contract: unit state set at program start; nothing here locks.
#pragma once

#include <string>
#include <vector>

namespace bridge {

// The card-symbol font: the preferred font's name in capitals when it is
// installed, otherwise "SYMBOL". Chosen at start; ChooseCardFontName redoes it.
extern std::string CardFontName;

// Stand-in for the window system's list of installed screen fonts (empty until
// a front end fills it) and the setting that names the preferred card font.
std::vector<std::string>& InstalledFontNames();
std::string& PreferredCardFontName();
// Sets CardFontName from the two above.
void ChooseCardFontName();

}  // namespace bridge
