// Which supported tag a name is, letter case aside: pruning asks it of every
// line of a file, and the writer of every line of each game it writes.
#pragma once

#include <string_view>

namespace bridge {

// The index of name in SupportedTags compared without regard to letter case
// ("EVENT" gives 0), -1 for any other name.
int SupportedTagIndex(std::string_view name);

}  // namespace bridge
