// The room occupancy rebuilt from the rooms the placed groups remember, after placements moved
// groups to other hours (an automatic run, the room assignment screen's opening).
#pragma once

#include "engine/engine.h"

namespace tabloria {

// Every room's hours emptied, then each placed group in list order gets its room back while the
// room is free in its hours; a group whose room an earlier group took keeps none. Unplaced groups
// lose their rooms.
void RebuildRoomAssignments(TEngine& e);

}  // namespace tabloria
