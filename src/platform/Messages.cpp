// Problem records: the per-thread handler and file, and the one-line form.
#include "platform/Messages.h"

#include <utility>

#include "platform/CodePoint.h"
#include "platform/Trim.h"

namespace bridge {

namespace {

constexpr std::string_view kCutMark = "...";

// Per thread, so that two files converting on two threads never hand their
// problems to each other's handler.
thread_local ProblemHandler tHandler;
thread_local std::string tFile;

}  // namespace

std::string ShortenedLine(std::string_view text) {
  const std::string_view kept = LeftCodePoints(text, kOffendingLength);
  std::string r(kept);
  if (kept.size() < text.size()) r += kCutMark;
  return r;
}

std::string ProblemMessage(const Problem& problem) {
  std::string r(TrimControls(problem.text));
  if (problem.offending.empty()) return r;
  if (!r.empty()) r += r.back() == ':' ? " " : ": ";
  return r + problem.offending;
}

void ReportProblem(Problem problem) {
  if (!tHandler) return;
  if (problem.file.empty()) problem.file = tFile;
  tHandler(problem);
}

void ReportProblem(const ProblemKind& kind, std::string_view board, int line,
                   std::string_view offending) {
  if (!tHandler) return;
  ReportProblem(Problem{{}, std::string(board), line, std::string(kind.text),
                        ShortenedLine(offending), kind.plural});
}

void ShowMessage(const std::string& text) { ReportProblem(Problem{{}, {}, 0, text, {}, {}}); }

ProblemHandler SetProblemHandler(ProblemHandler handler) {
  return std::exchange(tHandler, std::move(handler));
}

ScopedProblemFile::ScopedProblemFile(std::string file)
    : previous_(std::exchange(tFile, std::move(file))) {}

ScopedProblemFile::~ScopedProblemFile() { tFile = std::move(previous_); }

}  // namespace bridge
