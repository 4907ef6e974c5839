// Consistency of the cross-references of a program, beyond the ranges of CheckRecords:
// - choices: student s lists lesson L in LN exactly when lesson L lists s in SN;
// - occupancy: a placed group appears in the grid cells, its teacher's hours, its lesson's TL and
//   the hours of every student seated in it, and every occupied cell names a group placed there;
//   no student is listed by two groups of one lesson.
// Safe on unchecked data: values out of range are skipped, never used as an index.
#pragma once

#include <vector>

#include "data/record_checks.h"

namespace tabloria {

std::vector<Problem> CheckChoices(const TIOObj& io, size_t limit = 1000);
std::vector<Problem> CheckOccupancy(const TIOObj& io, size_t limit = 1000);

}  // namespace tabloria
