#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/FormatSettings.h"
#include "platform/Trim.h"

namespace bridge {

namespace {

// Strips one leading sign; true when it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

// Unsigned magnitude of a run of digits in the given base, nothing else.
bool ReadMagnitude(std::string_view digits, int base, std::uint64_t& magnitude) {
  if (digits.empty() || digits[0] == '+' || digits[0] == '-') return false;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, magnitude, base);
  return ec == std::errc() && ptr == end;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// The form TryReadFloat accepts, without the surrounding blanks.
bool IsFloatForm(std::string_view text, char separator) {
  std::size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  const std::size_t intStart = pos;
  pos = SkipDigits(text, pos);
  std::size_t digits = pos - intStart;
  if (pos < text.size() && text[pos] == separator) {
    const std::size_t fracStart = ++pos;
    pos = SkipDigits(text, pos);
    digits += pos - fracStart;
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t expStart = pos;
    pos = SkipDigits(text, pos);
    if (pos == expStart) return false;
  }
  return pos == text.size();
}

}  // namespace

bool TryReadInt(std::string_view text, int& value) {
  const bool negative = TakeSign(text);
  if (text.empty() || !IsDigit(text[0])) return false;
  std::uint64_t magnitude = 0;
  if (!ReadMagnitude(text, 10, magnitude)) return false;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  if (magnitude > limit) return false;
  const auto signedValue = static_cast<std::int64_t>(magnitude);
  value = static_cast<int>(negative ? -signedValue : signedValue);
  return true;
}

int StrToIntDef(std::string_view text, int def) {
  int value = def;
  return TryReadInt(text, value) ? value : def;
}

bool TryReadIntHex(std::string_view text, int& value) {
  if (TryReadInt(text, value)) return true;
  const bool negative = TakeSign(text);
  if (!text.empty() && text[0] == '$')
    text.remove_prefix(1);
  else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  else
    return false;
  std::uint64_t magnitude = 0;
  if (!ReadMagnitude(text, 16, magnitude) || magnitude > 0xFFFFFFFFu) return false;
  // The 32-bit pattern, then the sign, both with unsigned wrap-around.
  auto bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int>(bits);
  return true;
}

bool TryReadFloat(std::string_view text, double& value, char decimalSeparator) {
  text = TrimBlanks(text);
  if (!IsFloatForm(text, decimalSeparator)) return false;
  std::string plain(text.substr(text[0] == '+' ? 1 : 0));
  for (char& c : plain)
    if (c == decimalSeparator) c = '.';
  double result = 0;
  const char* end = plain.data() + plain.size();
  const auto [ptr, ec] = std::from_chars(plain.data(), end, result);
  if (ec != std::errc() || ptr != end || !std::isfinite(result)) return false;
  value = result;
  return true;
}

namespace {

// The shortest round-trip digits of magnitude in fixed notation, written
// from first; returns their end. The IMP pass writes two figures for every
// table: matchpoints are whole or half, and the IMPs of a deal played at two
// tables are whole. The digits of a whole, half or quarter number are its
// integer part and one of four exact endings, which the integer writer gives
// at a fraction of the cost of the general one.
char* ShortestFixedDigits(double magnitude, char* first, char* last) {
  constexpr double kExactQuarters = 0x1p40;  // far inside the exact range
  constexpr std::array<std::string_view, 4> kQuarterEndings{"", ".25", ".5", ".75"};
  const double quarters = magnitude * 4;
  if (magnitude < kExactQuarters && quarters == std::floor(quarters)) {
    const auto count = static_cast<long long>(quarters);
    char* end = std::to_chars(first, last, count / 4).ptr;
    const std::string_view ending = kQuarterEndings[static_cast<std::size_t>(count % 4)];
    return std::copy(ending.begin(), ending.end(), end);
  }
  return std::to_chars(first, last, magnitude, std::chars_format::fixed).ptr;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  const std::size_t places = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
  // Shortest round-trip digits (at most 309 before and 340 after the point)
  // behind one byte kept for a carry out of the first digit.
  std::array<char, 701> buffer;
  char* const digits = buffer.data() + 1;
  const auto length = static_cast<std::size_t>(
      ShortestFixedDigits(std::fabs(value), digits, buffer.data() + buffer.size()) - digits);
  const std::size_t point = std::min(std::string_view(digits, length).find('.'), length);
  const std::size_t fraction = point < length ? length - point - 1 : 0;
  const std::size_t kept = std::min(places, fraction);
  std::string_view whole(digits, point);
  // Ties go away from zero on the shortest digits, as a reader of them
  // would round: 1.005 is "1.01" although its double lies just below.
  if (kept < fraction && digits[point + 1 + kept] >= '5') {
    bool carry = true;
    for (std::size_t i = point + 1 + kept; carry && i-- > 0;) {
      if (i == point) continue;
      carry = digits[i] == '9';
      digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (carry) {
      buffer[0] = '1';
      whole = std::string_view(buffer.data(), point + 1);
    }
  }
  const std::string_view keptFraction(digits + point + 1, kept);
  const auto isZero = [](char c) { return c == '0'; };
  const bool zero = std::all_of(whole.begin(), whole.end(), isZero) &&
                    std::all_of(keptFraction.begin(), keptFraction.end(), isZero);
  // The text is built once, at its size: the IMP pass writes two figures
  // for every table.
  std::string text;
  text.reserve(1 + whole.size() + 1 + places);
  if (value < 0 && !zero) text += '-';
  text += whole;
  if (places == 0) return text;
  text += FormatSettings().DecimalSeparator;
  text += keptFraction;
  text.append(places - kept, '0');
  return text;
}

std::string IntToStr(long long value) {
  std::array<char, 24> buffer;
  const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), res.ptr);
}

std::string ZeroPad(long long value, int digits) {
  // The magnitude as unsigned, so that the lowest value has one too.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::array<char, 24> buffer;
  const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  const auto length = static_cast<std::size_t>(res.ptr - buffer.data());
  std::string out = value < 0 ? "-" : "";
  if (digits > 0 && length < static_cast<std::size_t>(digits))
    out.append(static_cast<std::size_t>(digits) - length, '0');
  out.append(buffer.data(), length);
  return out;
}

}  // namespace bridge
