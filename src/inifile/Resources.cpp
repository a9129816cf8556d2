// The texts compiled into the program.
#include "inifile/Resources.h"

namespace bridge {

namespace {

// The program's named texts. Nothing in the converter loads one; the entry
// here is a small store in UTF-8 with a byte-order mark, which keeps the
// loader honest.
constexpr TNamedText kResources[] = {
    {"SampleStore", "\xEF\xBB\xBF[Colors]\r\nTrump=clRed\r\nName=Caf\xC3\xA9\r\n[Empty]\r\n"},
};

}  // namespace

std::span<const TNamedText> MyStringsResources() { return kResources; }

}  // namespace bridge
