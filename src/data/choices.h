// A student's choice of a lesson, kept on both sides: the student's LN list and the lesson's SN
// list. Every change of a choice goes through these functions (removal through RemoveChoice of the
// engine, which also takes the student out of his group).
#pragma once

#include "data/io_obj.h"

namespace tabloria {

// True when lesson is among LN[1..LX] of the student.
bool HasChoice(const TIOObj& io, int student, int lesson);

// What keeps a student from taking a lesson, the first that holds; None when he may: both records
// exist, the lesson is not chosen yet, the choice list has a free slot, and, for a student with a
// class, the class's elective hours cover the load plus the lesson's hours.
enum class ChoiceBar { None, NoRecord, AlreadyChosen, ListFull, ClassHoursFull };
ChoiceBar ChoiceBarOf(const TIOObj& io, int student, int lesson);
inline bool CanChoose(const TIOObj& io, int student, int lesson) {
  return ChoiceBarOf(io, student, lesson) == ChoiceBar::None;
}

// Whether a group of the lesson stands in the timetable: its choices are then fixed.
bool LessonHasPlacedGroup(const TIOObj& io, int lesson);

// Appends the choice on both sides unless a group of the lesson is placed (a placed timetable
// would not know the new student), then recomputes every quota. Returns false when nothing was
// appended: a placed group, or a choice list or student list that is full.
bool AddChoice(TIOObj& io, int student, int lesson);

// As AddChoice without the placed-group rule (seating by hand records the choice it seats).
bool AddChoiceAlways(TIOObj& io, int student, int lesson);

}  // namespace tabloria
