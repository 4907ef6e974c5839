// The demo school: a whole program generated from a size and a seed (Turkish lesson, class,
// teacher, room and student names, choices within each class's elective hours, lessons opened
// with groups that fit the group limits, teachers, a week map, period times, school name lines
// and an institution code). The same size and seed always give the same records, byte for byte.
#pragma once

#include <cstdint>

#include "data/io_obj.h"

namespace tabloria {

struct DemoOptions {
  int students = 300;  // 1..3599
  uint64_t seed = 1;
};

// Replaces the lessons, classes, students, rooms, teachers, groups, the timetable record and the
// school name lines of the open program with the demo school; sets the institution code of
// program 1 when the catalogue has it. Nothing is placed and nothing is written to disk.
void FillDemoSchool(TIOObj& io, const DemoOptions& options);

}  // namespace tabloria
