// Process-wide format settings. They do not follow the machine's locale, so
// that files written on any machine read the same; the library's deal writer changes the date format for the whole process.
#pragma once

#include <string>

namespace bridge {

struct TFormatSettings {
  char DecimalSeparator = '.';
  char DateSeparator = '/';
  std::string ShortDateFormat = "yyyy/mm/dd";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The one process-wide instance.
TFormatSettings& FormatSettings();
// Restores the defaults above (tests).
void ResetFormatSettings();

}  // namespace bridge
