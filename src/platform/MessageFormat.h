// The substitution of values into the program's message texts: the texts
// stand once as constants with "%s" (a text) or "%d" (a number) where a
// value goes, and every place that raises one fills it here.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace bridge {

// format with its "%s" and "%d" marks replaced, left to right, by values in
// order. An inserted value is never searched for marks itself, so a path or
// a line of a file that holds "%s" comes out as it is; marks beyond the
// values stay, values beyond the marks are dropped.
std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace bridge
