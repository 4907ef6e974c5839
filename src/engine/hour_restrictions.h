// The hours a group may occupy (HourOpen), as the "YER SINIRLAMALARI" dialog shows and toggles
// them: its grid's cell looks and the F8 toggle.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "data/io_obj.h"
#include "data/list_cell.h"

namespace tabloria {

// The grid's rows: a header row over one row per elective hour (at least one). Its two columns
// are the hour and its state.
int HourGridRows(const TIOObj& io);

// The look of cell (row, column) for group: row 0 the header ("SAAT", "DURUM"), column 0 the hour
// ("S-3"); column 1 green while the group may occupy the hour, red while it may not, with an "X"
// where the placed group sits.
CellLook HourGridLook(const TIOObj& io, int group, int row, int column);

// F8 on an hour. With all_of_teacher every group of this group's teacher takes the opposite of
// this group's value; a group without a teacher is then left as it is. Otherwise only this
// group's byte flips. False when nothing changed.
bool ToggleHourOpen(TIOObj& io, int group, int hour, bool all_of_teacher);

// Why F8 for every group of the teacher changed nothing on a group without a teacher.
inline constexpr const char* kNoTeacherToToggle =
    "Grubun öğretmeni yok: yalnız bu grubun saatini açıp kapatmak için \"Öğretmenin tüm derslerine "
    "uygula\" işaretini kaldırın.";

}  // namespace tabloria
