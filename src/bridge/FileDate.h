// Date-times of the vocabulary: a file's last-write time, and the present
// moment, as the store counts them.
#pragma once

#include <string>

namespace bridge {

// Days since 1899-12-30, the fraction the time of day (the store uses the same).
using TDateTime = double;

// Last-write time as a local date-time, seconds cut down to an even number;
// 0 when the file cannot be opened for reading.
TDateTime FileTimeStamp(const std::string& fileName);
// The machine's local date and time now.
TDateTime CurrentDateTime();

}  // namespace bridge
