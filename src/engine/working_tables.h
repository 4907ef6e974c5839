// Preparation of the working values: the grid's dimensions, the group counts per lesson, the
// group bounds and the even-hours flag. Hour and class counts are kept within the grid's 60.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// HourCount := the largest of 1, every class's clc and every student's load, divided by
// PeriodUnit; at most 60.
void ComputeHourCount(TEngine& e);

// Raises ClassCount (never lowers it) until HourCount x ClassCount covers the hours of all
// groups; at most 60.
void FitClassCount(TEngine& e);

// grc of every lesson that has groups := the number of its groups.
void RecountGroups(TEngine& e);

// LowBound and HighBound of every group. HighBound never exceeds the 249 places of a group's
// student list.
void ComputeBounds(TEngine& e, bool strict);

// True when no lesson has an odd Wl.
void ComputeEvenHours(TEngine& e);

// The counters "Toplam", "Yerleşen", "Kalan".
void UpdateCounters(TEngine& e);

// What the preparation screen rebuilds when it opens, in its order (teacher availability is
// reset; reading it from linked programs is the caller's next step).
void PrepareWorkingTables(TEngine& e);

// clc of the student's class divided by PeriodUnit; 0 without a class.
int ClassElectiveHours(const TEngine& e, int student);
int ClassElectiveHoursOf(const TEngine& e, const StudentType& s);

}  // namespace tabloria
