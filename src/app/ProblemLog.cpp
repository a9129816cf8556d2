// The grouping of one file's problems by kind.
#include "app/ProblemLog.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace bridge {

namespace {

constexpr const char* kMorePrefix = "... and ";
constexpr const char* kMoreWord = " more ";
// A problem raised with its text only has no name for many of it.
constexpr const char* kQuotedPluralTail = "\" problems";

std::string PluralOf(const Problem& problem) {
  if (!problem.plural.empty()) return std::string(problem.plural);
  // A problem without a plural gets its message quoted, so the message M becomes "M" problems in
  // double quotes.
  return "\"" + ProblemMessage(Problem{{}, {}, 0, problem.text, {}, {}}) + kQuotedPluralTail;
}

}  // namespace

void ProblemLog::Add(const Problem& problem) {
  // The total counts every problem, the ones held back included.
  ++count_;
  auto kind = std::find_if(kinds_.begin(), kinds_.end(),
                           [&](const Kind& k) { return k.text == problem.text; });
  if (kind == kinds_.end()) {
    kinds_.push_back(Kind{problem.text, PluralOf(problem), problem.file, 0});
    kind = kinds_.end() - 1;
  }
  // Only the first kShownPerKind of a kind are kept, so with 20 the 21st onward only raise seen.
  if (++kind->seen <= kShownPerKind) kept_.push_back(problem);
}

std::vector<Problem> ProblemLog::Grouped() const {
  std::vector<Problem> all = kept_;
  for (const Kind& k : kinds_) {
    if (k.seen <= kShownPerKind) continue;
    // For example, 3,816 of one kind leaves 3,796 to report.
    const long long more = static_cast<long long>(k.seen - kShownPerKind);
    all.push_back(Problem{k.file, {}, 0, kMorePrefix + GroupedNumber(more) + kMoreWord + k.plural,
                          {}, {}});
  }
  return all;
}

std::string GroupedNumber(long long n) {
  std::string digits = IntToStr(n);
  std::string r;
  // The sign is set aside so that the commas group only the digits: -1234567 gives "1234567",
  // commas come before i = 1 and i = 4, and the result is "-1,234,567".
  if (digits[0] == '-') {
    r = "-";
    digits.erase(0, 1);
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
    r += digits[i];
  }
  return r;
}

}  // namespace bridge
