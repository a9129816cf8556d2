// The card-symbol font: chosen from the installed fonts and the preferred name.
#include "bridge/CardFont.h"

#include <algorithm>

#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr const char* kFallbackCardFont = "SYMBOL";

std::string& ChosenCardFont() {
  // Starts as the fallback, so CardFontName gives "SYMBOL" until ChooseCardFontName runs.
  static std::string name = kFallbackCardFont;
  return name;
}

}  // namespace

const std::string& CardFontName() { return ChosenCardFont(); }

std::vector<std::string>& InstalledFontNames() {
  static std::vector<std::string> fonts;
  return fonts;
}

std::string& PreferredCardFontName() {
  static std::string name = "Card Symbols";
  return name;
}

void ChooseCardFontName() {
  const std::string& preferred = PreferredCardFontName();
  const auto& fonts = InstalledFontNames();
  // An empty list, as before a front end fills it, leaves the fallback; a match stores the
  // preferred name in capitals, whatever case the list spells it in.
  const bool installed = std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) {
    return SameText(f, preferred);
  });
  ChosenCardFont() = installed ? UpperCase(preferred) : kFallbackCardFont;
}

}  // namespace bridge
