// Typed values of the store: dates, times, floats, colors and rectangles as texts.
#include "inifile/TypedValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "inifile/IniFile.h"
#include "platform/CaseFold.h"
#include "platform/FormatSettings.h"
#include "platform/MessageFormat.h"
#include "platform/Numbers.h"
#include "platform/Trim.h"

namespace bridge {

namespace {

// Milliseconds in a day: Decode scales the fraction of a TDateTime by this to get the time of day.
constexpr double kMSecsPerDay = 86400000.0;
constexpr long long kEpochShift = 25569;  // 1899-12-30 to 1970-01-01 in days

// Civil date <-> days since 1970-01-01 (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  // Counts years from March, so the leap day falls at the end of the counted year and the month
  // offsets below need no leap test. Example for the epoch: y=1969, era=4, yoe=369, doy=306,
  // doe=135080, and 4*146097+135080-719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, on the same March-based years; the month is shifted back and the year
// raised by one for January and February.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12; callers check the month before asking for its length.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Defaults are day 0 of TDateTime at midnight, which Decode returns for a value it cannot place.
struct Parts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// The day counts toward zero and the time of day is the rounded millisecond
// of the fraction's size, so a value just short of midnight shows the next day.
Parts Decode(TDateTime value) {
  Parts p;
  // NaN, infinities and magnitudes past 3.0e6 days decode as day 0 instead of reaching the
  // calendar arithmetic.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return p;
  long long day = static_cast<long long>(std::trunc(value));
  // The fraction's size is used for negative values too. Example: -1.25 gives day -1 and 0.25 of a
  // day, so 06:00.
  long long ms = std::llround(std::fabs(value - std::trunc(value)) * kMSecsPerDay);
  // Rounding can reach a whole day: 0.9999999999 rounds to 86400000 ms, so the day becomes 1 and
  // the time 00:00.
  if (ms >= static_cast<long long>(kMSecsPerDay)) {
    ms -= static_cast<long long>(kMSecsPerDay);
    day += value < 0 ? -1 : 1;
  }
  CivilFromDays(day - kEpochShift, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  return p;
}

// Formats by the letters of a date or time format: y, m, d, h, n (minutes),
// s; "m" right after an hour means minutes. "/" is the date separator.
std::string FormatParts(const Parts& p, std::string_view format) {
  std::string out;
  char previous = 0;
  // Letters are case-folded and taken in runs, so "MM" and "mm" read alike and "yyy" counts as a
  // four-digit year.
  for (size_t i = 0; i < format.size();) {
    const char c = FoldChar(format[i]);
    size_t run = 1;
    while (i + run < format.size() && FoldChar(format[i + run]) == c) ++run;
    const int width = run >= 2 ? 2 : 1;
    switch (c) {
      case 'y': out += run <= 2 ? ZeroPad(p.year % 100, 2) : ZeroPad(p.year, 4); break;
      // previous is set only by field letters, so in "hh:mm" the ':' does not hide the hour and
      // "mm" gives minutes; after n or s, "m" is the month again.
      case 'm': out += ZeroPad(previous == 'h' ? p.minute : p.month, width); break;
      case 'd': out += ZeroPad(p.day, width); break;
      case 'h': out += ZeroPad(p.hour, width); break;
      case 'n': out += ZeroPad(p.minute, width); break;
      case 's': out += ZeroPad(p.second, width); break;
      case '/': out += std::string(run, FormatSettings().DateSeparator); break;
      // Any other run, such as ':' or '.', is copied as written.
      default: out.append(format.substr(i, run)); break;
    }
    if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's') previous = c;
    i += run;
  }
  return out;
}

// Splits into exactly `count` runs of 1-4 digits separated by sep.
bool SplitNumbers(std::string_view s, char sep, int count, int* out, size_t* widths = nullptr) {
  for (int k = 0; k < count; ++k) {
    // Only the last piece runs to the end of the text; each earlier one ends at the next sep, and
    // a missing sep fails the split.
    const size_t end = k + 1 < count ? s.find(sep) : s.size();
    if (end == std::string_view::npos) return false;
    const std::string_view digits = s.substr(0, end);
    // At most four digits each, so from_chars always fits an int; signs, blanks and empty pieces
    // fail.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != digits.npos)
      return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), out[k]);
    // The digit counts let TextToDate tell "24" from "0024" as a year.
    if (widths) widths[k] = digits.size();
    s.remove_prefix(k + 1 < count ? end + 1 : end);
  }
  return true;
}

// A date in the order of the short date format's y, m and d. Two-digit years
// fall in 1950-2049, so that the result never depends on today's date.
std::optional<double> TextToDate(std::string_view text) {
  const std::string& format = FormatSettings().ShortDateFormat;
  const auto pos = [&format](char c) {
    // Matches the letter in either case; a missing letter gives npos, which min keeps only when
    // neither case is present.
    const size_t a = format.find(c), b = format.find(static_cast<char>(c - 32));
    return std::min(a, b);
  };
  const size_t py = pos('y'), pm = pos('m'), pd = pos('d');
  int n[3] = {0, 0, 0};
  size_t widths[3] = {0, 0, 0};
  if (!SplitNumbers(TrimBlanks(text), FormatSettings().DateSeparator, 3, n, widths))
    return std::nullopt;
  // Each rank counts the fields placed before it in the format. Example: "d/m/y" gives rankD=0,
  // rankM=1, rankY=2, so "7/3/24" reads day 7, month 3, year 24.
  const int rankY = (py > pm) + (py > pd), rankM = (pm > py) + (pm > pd),
            rankD = (pd > py) + (pd > pm);
  int y = n[rankY];
  const int m = n[rankM], d = n[rankD];
  // Two digits or fewer: "49" becomes 2049, "50" becomes 1950; a four-digit "0024" stays year 24.
  if (widths[rankY] <= 2) y += y < 50 ? 2000 : 1900;
  // Rejects day numbers past the month's length, such as day 29 of February in a non-leap year.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return static_cast<double>(DaysFromCivil(y, m, d) + kEpochShift);
}

// h:n or h:n:s.
std::optional<double> TextToTime(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  int n[3] = {0, 0, 0};
  // Three pieces are tried first, then two; a two-piece time leaves the seconds at zero.
  if (!SplitNumbers(t, ':', 3, n) && !SplitNumbers(t, ':', 2, n)) return std::nullopt;
  if (n[0] > 23 || n[1] > 59 || n[2] > 59) return std::nullopt;
  // Returns the fraction of a day. Example: 12:30 is 45000 / 86400 = 0.520833.
  return (n[0] * 3600.0 + n[1] * 60.0 + n[2]) / 86400.0;
}

// A date, a date and a time after a blank, or a time alone.
std::optional<double> TextToDateTime(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  // Only the first blank splits the text; everything after it must be a time.
  const size_t blank = t.find(' ');
  if (blank == std::string_view::npos) {
    // Without a blank, a text that is not a date is tried as a time alone, giving a value on day
    // 0.
    if (auto d = TextToDate(t)) return d;
    return TextToTime(t);
  }
  const auto d = TextToDate(t.substr(0, blank));
  const auto tm = TextToTime(t.substr(blank + 1));
  if (!d || !tm) return std::nullopt;
  return *d + *tm;
}

std::string DateToStr(TDateTime v) { return FormatDateTime(FormatSettings().ShortDateFormat, v); }
std::string TimeToStr(TDateTime v) { return FormatDateTime(FormatSettings().LongTimeFormat, v); }

std::string DateTimeToStr(TDateTime v) {
  const Parts p = Decode(v);
  std::string s = FormatParts(p, FormatSettings().ShortDateFormat);
  // Midnight after rounding writes the date alone, which TextToDateTime reads back as the same
  // value.
  if (p.hour || p.minute || p.second) {
    s += ' ';
    s += FormatParts(p, FormatSettings().LongTimeFormat);
  }
  return s;
}

// General format with 15 significant digits: fixed while the figure has at
// most 15 digits before the point and is at least 0.00001, else d.dddE[-]x.
std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buf[64];
  // Precision 14 after the point gives 15 significant digits in d.dddde+xx form.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  const bool negative = sci.front() == '-';
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(negative, e - negative))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exp = 0;
  const std::string_view es = sci.substr(e + 1);
  // from_chars does not accept a leading '+', so it is skipped.
  std::from_chars(es.data() + (es.front() == '+'), es.data() + es.size(), exp);
  const char sep = FormatSettings().DecimalSeparator;
  std::string out = negative ? "-" : "";
  if (exp >= -5 && exp <= 14) {
    // Example: 0.00012 has exp -4, giving "0", the separator, "000" and "12".
    if (exp < 0) return out + "0" + sep + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    const size_t intLen = static_cast<size_t>(exp) + 1;
    // Pads with zeros when all digits are integral: 100 gives digits "1", intLen 3, so "100".
    if (digits.size() <= intLen) return out + digits + std::string(intLen - digits.size(), '0');
    return out + digits.substr(0, intLen) + sep + digits.substr(intLen);
  }
  // Outside the fixed range, 1e20 gives "1E20" and 1.5e-7 gives "1" plus the separator, "5" and
  // "E-7".
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += sep + digits.substr(1);
  return out + "E" + IntToStr(exp);
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value) {
  return FormatParts(Decode(value), format);
}

// ---- colors ------------------------------------------------------------------

namespace {

struct ColorName {
  TColor color;
  const char* name;
};

// The first entry whose value matches wins in ColorToString, and the first whose name matches wins
// in StringToColor.
constexpr std::array<ColorName, 22> kColorNames{{
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"},         {clGreen, "clGreen"},
    {clOlive, "clOlive"},   {clNavy, "clNavy"},             {clPurple, "clPurple"},
    {clTeal, "clTeal"},     {clGray, "clGray"},             {clSilver, "clSilver"},
    {clRed, "clRed"},       {clLime, "clLime"},             {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"},       {clAqua, "clAqua"},
    {clWhite, "clWhite"},   {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},   {clMedGray, "clMedGray"},       {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

}  // namespace

std::string ColorToString(TColor color) {
  for (const auto& c : kColorNames)
    if (c.color == color) return c.name;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s = "$";
  const auto bits = static_cast<std::uint32_t>(color);
  // Reads the color as unsigned, so a negative value still gives eight hex digits. Example:
  // 0x123456 gives "$00123456".
  for (int shift = 28; shift >= 0; shift -= 4) s += kHex[(bits >> shift) & 0xF];
  return s;
}

TColor StringToColor(const std::string& text) {
  for (const auto& c : kColorNames)
    if (SameText(c.name, text)) return c.color;
  int value = 0;
  // A text that is neither a name nor a number TryReadIntHex accepts reaches the throw below.
  if (TryReadIntHex(text, value)) return value;
  throw EConvertError(FormatMessage(kNotAValidInteger, {text}));
}

int TBigIniFile::ReadInteger(const std::string& aSection, const std::string& aKey, int aDefault) {
  std::string text = ReadString(aSection, aKey, "");
  // A "0x" or "0X" prefix is turned into "$", so "0x1F" is read like "$1F".
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // In place: g++ 12 at -O3 warns falsely (-Wrestrict) on "$" + substr.
    text.replace(0, 2, "$");
    if (text.size() > 256) text.resize(256);
  }
  int value = 0;
  // A missing key reads as "", which TryReadIntHex does not accept, so aDefault is returned.
  return TryReadIntHex(text, value) ? value : aDefault;
}

void TBigIniFile::WriteInteger(const std::string& aSection, const std::string& aKey, int aValue) {
  WriteString(aSection, aKey, IntToStr(aValue));
}

bool TBigIniFile::ReadBool(const std::string& aSection, const std::string& aKey, bool aDefault) {
  // Only the exact text "True" gives true; "true" or "1" read as false. A missing key returns the
  // default's own text.
  return ReadString(aSection, aKey, aDefault ? "True" : "False") == "True";
}

void TBigIniFile::WriteBool(const std::string& aSection, const std::string& aKey, bool aValue) {
  WriteString(aSection, aKey, aValue ? "True" : "False");
}

TDateTime TBigIniFile::ReadDate(const std::string& aSection, const std::string& aKey,
                                TDateTime aDefault) {
  const std::string text = ReadString(aSection, aKey, "");
  // A missing or empty value gives aDefault; a text TextToDate rejects also gives aDefault.
  if (text.empty()) return aDefault;
  return TextToDate(text).value_or(aDefault);
}

TDateTime TBigIniFile::ReadTime(const std::string& aSection, const std::string& aKey,
                                TDateTime aDefault) {
  const std::string text = ReadString(aSection, aKey, "");
  // Same rules as ReadDate, with text in the h:n or h:n:s form.
  if (text.empty()) return aDefault;
  return TextToTime(text).value_or(aDefault);
}

TDateTime TBigIniFile::ReadDateTime(const std::string& aSection, const std::string& aKey,
                                    TDateTime aDefault) {
  const std::string text = ReadString(aSection, aKey, "");
  if (text.empty()) return aDefault;
  return TextToDateTime(text).value_or(0.0);
}

double TBigIniFile::ReadFloat(const std::string& aSection, const std::string& aKey,
                              double aDefault) {
  const std::string text = ReadString(aSection, aKey, "");
  if (text.empty()) return aDefault;
  double value = 0;
  return TryReadFloat(text, value, FormatSettings().DecimalSeparator) ? value : 0.0;
}

void TBigIniFile::WriteDate(const std::string& aSection, const std::string& aKey, TDateTime aValue) {
  WriteString(aSection, aKey, DateToStr(aValue));
}

void TBigIniFile::WriteTime(const std::string& aSection, const std::string& aKey, TDateTime aValue) {
  WriteString(aSection, aKey, TimeToStr(aValue));
}

void TBigIniFile::WriteDateTime(const std::string& aSection, const std::string& aKey,
                                TDateTime aValue) {
  WriteString(aSection, aKey, DateTimeToStr(aValue));
}

void TBigIniFile::WriteFloat(const std::string& aSection, const std::string& aKey, double aValue) {
  WriteString(aSection, aKey, FloatToStr(aValue));
}

TRect TBigIniFile::ReadRect(const std::string& aSection, const std::string& aKey, TRect aDefault) {
  // A missing key reads as "0", a single item, so aDefault is returned; only exactly four items
  // are used.
  const std::vector<std::string> items = SplitCommaText(ReadString(aSection, aKey, "0"));
  if (items.size() != 4) return aDefault;
  // Each item that is not a number falls back on its own: 10 for Left and Top, 100 for Right and
  // Bottom.
  return TRect{StrToIntDef(items[0], 10), StrToIntDef(items[1], 10), StrToIntDef(items[2], 100),
               StrToIntDef(items[3], 100)};
}

void TBigIniFile::WriteRect(const std::string& aSection, const std::string& aKey, TRect aValue) {
  // Written as "Left,Top,Right,Bottom", the four items ReadRect reads back in that order.
  WriteString(aSection, aKey,
              IntToStr(aValue.Left) + "," + IntToStr(aValue.Top) + "," + IntToStr(aValue.Right) +
                  "," + IntToStr(aValue.Bottom));
}

}  // namespace bridge
