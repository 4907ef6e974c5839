// The automatic placement: "Otomat" (RunAll) and "YERLEŞTİR" (RunOne) deepen the search level by
// level for each unplaced group; PlaceOne is one top-level attempt at the current level.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/search_state.h"

namespace tabloria {

// Most levels "Otomat" tries per group (pass value x 10) and "YERLEŞTİR" tries.
inline constexpr int kRunAllLevels = 50;
inline constexpr int kRunOneLevels = 20;

struct RunAllOptions {
  bool clear_first = false;  // the settings check box "Temizle"
};

// Empties the journal, switches it on and runs a TPlaceObj for the group at the current level.
bool PlaceOne(TSearch& search, int group, int target, SeatMode mode);

// Every group, from the last of the group list to the first, levels 1..50 while it is unplaced.
// Outside literal mode a group that no level could place (no cell it may take, too few empty
// cells) is skipped, and each group's deepening ends when it has spent the search's step budget;
// such a group is listed in out_of_budget. Placements achieved stay; a stop (27) ends the walk.
void RunAll(TSearch& search, const RunAllOptions& options = {});

// Levels 1..20 for one group, until it is placed or the stop flag is set.
void RunOne(TSearch& search, int group);

}  // namespace tabloria
