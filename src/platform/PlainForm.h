// The closest plain form of a character that the output code page cannot
// hold, where one keeps the meaning: the suit symbols as the letters C, D, H,
// S; dashes, quotes, spaces and a few signs as their ASCII forms; Latin
// letters with marks as the letters without them.
//
// Contract: pure; the result is ASCII and never longer than the character's
// UTF-8 form, so an encoded text never grows. Empty when the character has no
// plain form (it is then written as "?").
#pragma once

#include <string_view>

namespace bridge {

std::string_view PlainForm(char32_t cp);

}  // namespace bridge
