// Reading and writing numbers: the one place for these rules. Nothing here
// depends on the machine's locale; the decimal separator is a parameter or
// the process-wide format settings.
#pragma once

#include <string>
#include <string_view>

namespace bridge {

// The error text of a text that should have read as a whole number (a color,
// a rank) and did not.
inline constexpr const char* kNotAValidInteger = "'%s' is not a valid integer value";

// An ASCII digit; whatever the locale, no other digit counts.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Read as an integer": an optional "+" or "-" and ASCII digits, nothing else
// (no blanks), within 32 bits. value is untouched when this returns false.
bool TryReadInt(std::string_view text, int& value);
int StrToIntDef(std::string_view text, int def);
// TryReadInt, or hexadecimal after "$" or "0x"/"0X" (an optional sign first),
// up to the value FFFFFFFF, which reads as its 32-bit pattern ("$FFFFFFFF"
// is -1), as the stored color values need. Only the store's ReadInteger uses
// this form.
bool TryReadIntHex(std::string_view text, int& value);

// A decimal figure: optional blanks, an optional sign, digits with at most one
// decimalSeparator (digits on at least one side of it), an optional exponent
// ("e" or "E", an optional sign, digits), optional blanks. No thousands
// separators, no infinity or NaN; a figure beyond the range of a double is
// unreadable. value is untouched when this returns false.
bool TryReadFloat(std::string_view text, double& value, char decimalSeparator);

// value with exactly `decimals` digits after FormatSettings().DecimalSeparator.
// The figure rounded is the shortest decimal that reads back as value (so
// 3/40 is 0.075), and a tie rounds half away from zero: 0.125 gives "0.13",
// -0.125 gives "-0.13". A result of zero has no "-". NaN and infinities give
// "NAN", "INF" and "-INF".
std::string FormatFixed(double value, int decimals);
std::string IntToStr(long long value);
// value in decimal with at least `digits` digits, zero-filled after the sign
// (ZeroPad(7, 6) is "000007", ZeroPad(-3, 2) is "-03").
std::string ZeroPad(long long value, int digits);

}  // namespace bridge
