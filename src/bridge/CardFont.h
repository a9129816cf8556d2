// The card-symbol font: which font shows the suit symbols, chosen from the
// installed fonts and the preferred font's name.
//
// Contract: settings of the front end, chosen before a batch starts and only
// read while it runs; nothing here locks.
#pragma once

#include <string>
#include <vector>

namespace bridge {

// The card-symbol font: the preferred font's name in capitals when it is
// installed, otherwise "SYMBOL" (also before the first choice).
const std::string& CardFontName();

// Stand-in for the window system's list of installed screen fonts (empty until
// a front end fills it) and the setting that names the preferred card font.
std::vector<std::string>& InstalledFontNames();
std::string& PreferredCardFontName();
// Chooses CardFontName from the two above; a front end calls it at start.
void ChooseCardFontName();

}  // namespace bridge
