/*
 * Cuts blanks, or blanks and control bytes, off both ends by narrowing the view, so nothing is
 * copied and the caller's text must outlive the result.
 */
#include "platform/Trim.h"

namespace bridge {

namespace {

// Compared unsigned, so bytes from 0x80 up (UTF-8 or code-page letters) are kept rather than cut
// as controls.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view TrimControls(std::string_view s) {
  while (!s.empty() && IsControlOrBlank(s.front())) s.remove_prefix(1);
  return TrimControlsRight(s);
}

std::string_view TrimControlsRight(std::string_view s) {
  while (!s.empty() && IsControlOrBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace bridge
