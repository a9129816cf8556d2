// The plain forms of characters outside the output code page.
#include "platform/PlainForm.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace bridge {

namespace {

// U+0100 to U+017F (Latin Extended-A: the letters of Central and Eastern
// European names) without their marks. The few of them that Windows-1252
// holds never get here.
constexpr std::array<std::string_view, 0x80> kExtendedA{
    "A",  "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  // 0100
    "D",  "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  // 0110
    "G",  "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  // 0120
    "I",  "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 0130
    "l",  "L", "l", "N", "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O", "o",  // 0140
    "O",  "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // 0150
    "S",  "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  // 0160
    "U",  "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s"};  // 0170

struct Plain {
  char32_t cp;
  std::string_view text;
};

// Sorted by code point, for a binary search.
constexpr Plain kPlain[] = {
    {0x01A0, "O"},  {0x01A1, "o"},  {0x01AF, "U"},  {0x01B0, "u"},   // Vietnamese horned letters
    {0x01CD, "A"},  {0x01CE, "a"},  {0x01CF, "I"},  {0x01D0, "i"},  {0x01D1, "O"},
    {0x01D2, "o"},  {0x01D3, "U"},  {0x01D4, "u"},
    {0x0218, "S"},  {0x0219, "s"},  {0x021A, "T"},  {0x021B, "t"},   // Romanian comma below
    {0x02B9, "'"},  {0x02BB, "'"},  {0x02BC, "'"},
    {0x2002, " "},  {0x2003, " "},  {0x2004, " "},  {0x2005, " "},  {0x2006, " "},
    {0x2007, " "},  {0x2008, " "},  {0x2009, " "},  {0x200A, " "},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},  {0x2015, "-"},   // dashes
    {0x201B, "'"},  {0x201F, "\""}, {0x202F, " "},                   // quotes
    {0x2032, "'"},  {0x2033, "\""}, {0x2035, "'"},  {0x2043, "-"},
    {0x2190, "<-"}, {0x2192, "->"}, {0x2212, "-"},  {0x2260, "<>"}, {0x2264, "<="},
    {0x2265, ">="},
    {0x2660, "S"},  {0x2661, "H"},  {0x2662, "D"},  {0x2663, "C"},   // suit symbols,
    {0x2664, "S"},  {0x2665, "H"},  {0x2666, "D"},  {0x2667, "C"},   // black and white
};

}  // namespace

std::string_view PlainForm(char32_t cp) {
  if (cp >= 0x0100 && cp < 0x0180) return kExtendedA[cp - 0x0100];
  const auto* end = std::end(kPlain);
  const auto* it = std::lower_bound(std::begin(kPlain), end, cp,
                                    [](const Plain& p, char32_t c) { return p.cp < c; });
  return it != end && it->cp == cp ? it->text : std::string_view();
}

}  // namespace bridge
