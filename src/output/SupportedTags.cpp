/*
 * Finds a name's index in SupportedTags through a compile-time table, ignoring letter case; -1
 * otherwise.
 */
#include "output/SupportedTags.h"

#include "game/Game.h"
#include "platform/CaseFold.h"

namespace bridge {

int SupportedTagIndex(std::string_view name) { return FoldedNameIndex<SupportedTags>::Find(name); }

}  // namespace bridge
