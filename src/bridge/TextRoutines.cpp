// General text routines of the vocabulary and the hand number of a section name.
#include "bridge/TextRoutines.h"

#include <algorithm>
#include <cstdint>

#include "platform/CaseFold.h"
#include "platform/CodePoint.h"
#include "platform/FormatSettings.h"
#include "platform/Numbers.h"

namespace bridge {

// ---- general text --------------------------------------------------------------

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view repl,
                       bool /*flag*/) {
  // An empty find would match everywhere without advancing, so s comes back unchanged.
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t from = 0;
  // The search resumes in s past the match, never in out, so repl is not rescanned: "aa" with find
  // "a" and repl "aa" gives "aaaa".
  for (std::size_t at = s.find(find); at != std::string_view::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out.append(repl);
    from = at + find.size();
  }
  out.append(s, from);
  return out;
}

int TextIndex(std::string_view s, std::initializer_list<std::string_view> values) {
  int i = 0;
  for (std::string_view v : values) {
    if (SameText(s, v)) return i;
    ++i;
  }
  return -1;
}

int TextIndex(std::string_view s, std::span<const std::string> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (SameText(s, values[i])) return static_cast<int>(i);
  }
  return -1;
}

void AppendPadded(std::string& out, std::string_view s, int width, bool padLeft) {
  const auto length = static_cast<long long>(CountCodePoints(s));
  // Width counts code points but the copy counts bytes: "ab" at width 5 gets 3 blanks.
  const auto blanks = static_cast<std::size_t>(std::max(0LL, width - length));
  // The cell grows out once, all blanks, and s is laid into it.
  const std::size_t at = out.size();
  // The extra byte is the one separating blank after s, whichever side the padding goes.
  out.resize(at + blanks + s.size() + 1, ' ');
  s.copy(out.data() + at + (padLeft ? blanks : 0), s.size());
}

double FloatFromStr(std::string_view s, double defaultValue) {
  const char separator = FormatSettings().DecimalSeparator;
  std::string text(s);
  // Both marks become the current separator, so "1,5" and "1.5" read alike.
  if (separator == '.') {
    std::replace(text.begin(), text.end(), ',', '.');
  } else {
    std::replace(text.begin(), text.end(), '.', ',');
  }
  double value = defaultValue;
  return TryReadFloat(text, value, separator) ? value : defaultValue;
}

int Surplus(int a, int b) {
  // The difference is taken in 64 bits so extremes cannot wrap: a = INT32_MAX and b = -1 give
  // INT32_MAX.
  const long long d = static_cast<long long>(a) - b;
  return d > 0 ? static_cast<int>(std::min<long long>(d, INT32_MAX)) : 0;
}

// ---- board sections ----------------------------------------------------------

int HandNoFromStr(std::string_view s) {
  if (s.empty()) return -1;
  // After a leading underscore at most 20 code points are kept, and a dot past the first character
  // ends the number: "_000012.3" gives 12.
  if (s[0] == '_') s = LeftCodePoints(s.substr(1), 20);
  if (const auto dot = s.find('.'); dot != std::string_view::npos && dot >= 1) s = s.substr(0, dot);
  return StrToIntDef(s, -1);
}

}  // namespace bridge
