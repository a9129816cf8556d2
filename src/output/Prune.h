// Pruning a game file for the target program, which reads only the supported
// tags and the notes.
#pragma once

#include "game/Game.h"

namespace bridge {

// Deletes from every section of game's store each line whose key is neither a
// supported tag (SupportedTags, any letter case) nor a note ("NOTE..."); a
// line without "=" stays. Marks the store changed when a line goes.
void PruneForQuorvel(TBridgeINI& game);

}  // namespace bridge
