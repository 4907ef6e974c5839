// Demo schools whose electives do not quite fit, for benchmarks and tests of the search's end:
// the demo school with cells closed so that its open cells hold exactly `extra` groups fewer
// than it has.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

// REQUIRES: io holds a demo school (FillDemoSchool): every lesson two hours long, ten elective
// hours. Leaves the elective classes open from the left, five double hours each, until they hold
// groups - extra groups; every other cell is closed. ClassCount covers the open cells.
void CloseCellsForOverflow(TIOObj& io, int extra);

}  // namespace tabloria
