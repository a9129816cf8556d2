// The card-symbol font: chosen from the installed fonts and the preferred name.
#include "bridge/CardFont.h"

#include <algorithm>

#include "platform/CaseFold.h"

namespace bridge {

namespace {
constexpr const char* kFallbackCardFont = "SYMBOL";
}  // namespace

std::string CardFontName = kFallbackCardFont;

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
  const bool installed = std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) {
    return SameText(f, preferred);
  });
  CardFontName = installed ? UpperCase(preferred) : kFallbackCardFont;
}

}  // namespace bridge
