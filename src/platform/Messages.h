// Problems found in a file, as records. Library code reports each problem it
// finds (a line it cannot read, a board without a deal) with what it knows of
// the place; the front end decides how to show it. Reporting never blocks and
// never stops the work: the handler only records.
//
// Contract:
// - Handlers are per thread: a handler installed on one thread never sees the
//   problems of another, so files converted side by side keep theirs apart.
//   Without a handler on the reporting thread the problem is dropped.
// - The file of a problem is the real path of the file being read. A loader
//   names it once for its thread (ScopedProblemFile); a record reported with
//   no file of its own takes that one.
// - Problem::text is the program's own text of the problem, never changed by
//   the frame a front end puts around it; the data it complains about goes to
//   Problem::offending, shortened to about kOffendingLength code points.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace bridge {

// One kind of problem: the program's text, and what a count of many of them
// is called ("boards without a deal"). Raising code keeps its kinds as
// constants beside it; `plural` must outlive every record (a literal).
struct ProblemKind {
  std::string_view text;
  std::string_view plural;
};

struct Problem {
  std::string file;       // the real path; empty when no file is known
  std::string board;      // the board's number as the file gives it; empty when unknown
  int line = 0;           // the line in the file, from 1; 0 when unknown
  std::string text;       // the program's text of the problem
  std::string offending;  // the line or data at fault, shortened; may be empty
  // What many problems of this kind are called; empty for a text-only problem.
  std::string_view plural;
};

// How long an offending line may be in a record, in code points, before it is
// cut and given "...".
inline constexpr std::size_t kOffendingLength = 100;

// `text` cut to kOffendingLength code points (never inside a UTF-8 sequence)
// with "..." added when it was cut.
std::string ShortenedLine(std::string_view text);

// The problem in one line: its text, then ": " and the offending data when
// there is some. Blanks around the text are left out, since some texts were
// made to stand after a frame (" : Missing Deal"); a text that ends with a
// colon gets only the blank.
std::string ProblemMessage(const Problem& problem);

using ProblemHandler = std::function<void(const Problem&)>;

// Reports a problem to this thread's handler, taking this thread's file when
// the record names none.
void ReportProblem(Problem problem);
// The usual call of a reader: a kind of problem at a board and line it knows.
void ReportProblem(const ProblemKind& kind, std::string_view board, int line,
                   std::string_view offending = {});
// A problem known only by its text (no kind, board or line).
void ShowMessage(const std::string& text);

// Installs handler for this thread and returns the one it replaces.
ProblemHandler SetProblemHandler(ProblemHandler handler);

// Installs a handler on this thread for the lifetime of the object and
// restores the previous one afterwards.
class ScopedProblemHandler {
 public:
  explicit ScopedProblemHandler(ProblemHandler handler)
      : previous_(SetProblemHandler(std::move(handler))) {}
  ~ScopedProblemHandler() { SetProblemHandler(std::move(previous_)); }
  ScopedProblemHandler(const ScopedProblemHandler&) = delete;
  ScopedProblemHandler& operator=(const ScopedProblemHandler&) = delete;

 private:
  ProblemHandler previous_;
};

// For callers that only want the line of each problem (tests, tools): the
// handler gets ProblemMessage of each record.
using ShowMessageHandler = std::function<void(const std::string&)>;
class ScopedMessageHandler : public ScopedProblemHandler {
 public:
  explicit ScopedMessageHandler(ShowMessageHandler handler)
      : ScopedProblemHandler([h = std::move(handler)](const Problem& p) {
          if (h) h(ProblemMessage(p));
        }) {}
};

// Names the file whose problems this thread reports, for the lifetime of the
// object; the previous name comes back afterwards (a file read while another
// is loading).
class ScopedProblemFile {
 public:
  explicit ScopedProblemFile(std::string file);
  ~ScopedProblemFile();
  ScopedProblemFile(const ScopedProblemFile&) = delete;
  ScopedProblemFile& operator=(const ScopedProblemFile&) = delete;

 private:
  std::string previous_;
};

}  // namespace bridge
