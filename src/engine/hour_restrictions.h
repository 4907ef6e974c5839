// The hours a group may occupy (HourOpen), as the "YER SINIRLAMALARI" dialog shows and toggles
// them.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

// True when the placed group occupies the elective hour.
bool GroupOccupiesHour(const TIOObj& io, int group, int hour);

// F8 on an hour. With all_of_teacher every group of this group's teacher takes the opposite of
// this group's value; a group without a teacher is then left as it is. Otherwise only this
// group's byte flips. False when nothing changed.
bool ToggleHourOpen(TIOObj& io, int group, int hour, bool all_of_teacher);

// Why F8 for every group of the teacher changed nothing on a group without a teacher.
inline constexpr const char* kNoTeacherToToggle =
    "Grubun öğretmeni yok: yalnız bu grubun saatini açıp kapatmak için \"Öğretmenin tüm derslerine "
    "uygula\" işaretini kaldırın.";

}  // namespace tabloria
