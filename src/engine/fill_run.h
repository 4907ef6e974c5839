// The fill run "UYGUNLARI YERLEŞTİR": places one unplaced group in count mode with as many
// students as can be found for it, trying n = SX - PX, SX - PX - 1, ..., 1 students at search
// levels 1..2r + 2 each.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/search_state.h"

namespace tabloria {

// The deepest level for radio item speed 1..4 ("Arama Hızı"): 2, 4, 6 or 8.
int FillLevels(int speed);

// The opening and "Başla" of the dialog. True when the group was placed; counters.target_tried
// holds the last student number tried.
bool FillRun(TSearch& search, int group, int speed);

}  // namespace tabloria
