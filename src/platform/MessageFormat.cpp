/*
 * Fills message templates by copying the text between marks and appending each value, so values
 * are never rescanned.
 */
#include "platform/MessageFormat.h"

namespace bridge {

namespace {

std::size_t NextMark(std::string_view format, std::size_t from) {
  for (std::size_t at = format.find('%', from); at != std::string_view::npos;
       at = format.find('%', at + 1)) {
    // A '%' not followed by 's' or 'd' stays literal, as does a trailing '%'.
    if (at + 1 < format.size() && (format[at + 1] == 's' || format[at + 1] == 'd')) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string out;
  std::size_t from = 0;
  for (std::string_view value : values) {
    const std::size_t mark = NextMark(format, from);
    if (mark == std::string_view::npos) break;
    out.append(format, from, mark - from);
    out.append(value);
    from = mark + 2;
  }
  // Copies the rest, including marks left without values.
  out.append(format, from);
  return out;
}

}  // namespace bridge
