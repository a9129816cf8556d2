// Pruning a game file for the target program, which reads only the supported
// tags and the notes.
#pragma once

#include "game/Game.h"
#include "output/SharedTags.h"

namespace bridge {

// Deletes from every section of game's store each line whose key is neither a
// supported tag (SupportedTags, any letter case) nor a note ("NOTE..."); a
// line without "=" stays. Marks the store changed when a line goes. With
// shared, also works out the tags every section shares (SharedTags.h) of
// the pruned store, for RenderPBNFile.
void PruneForQuorvel(TBridgeINI& game, SharedTags* shared = nullptr);

}  // namespace bridge
