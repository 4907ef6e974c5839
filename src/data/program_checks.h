// The whole consistency check of a program: ranges, choices and occupancy, plus what an opening
// lets pass but a sound program never holds: references to records that do not exist, flags and
// limits outside their meaning, text length bytes above their field.
#pragma once

#include <vector>

#include "data/record_checks.h"

namespace tabloria {

// References from lessons (groups in TL and PN), groups (lesson, teacher, room, students),
// students (class, hours) and the hours of rooms and teachers to records that do not exist.
std::vector<Problem> CheckReferences(const TIOObj& io, size_t limit = 1000);

// Flags and limits outside their meaning (GX, the group size limits) and text fields whose length
// byte is above their capacity.
std::vector<Problem> CheckFieldValues(const TIOObj& io, size_t limit = 1000);

// Every check above and those of CheckRecords, CheckChoices and CheckOccupancy, in that order.
std::vector<Problem> CheckProgram(const TIOObj& io, size_t limit = 10000);

}  // namespace tabloria
