// What the choice screen and the chosen-lessons dialog do to a student's choices and to the
// previous-year lists: choosing a lesson, removing the chosen lesson of a row, clearing every
// history, and the looks of the history grid.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <string>

#include "data/list_cell.h"
#include "engine/engine.h"

namespace tabloria {

// Why a choice of lesson by student would be refused, in the order the rules test it; "" when it
// can be recorded (CanChoose holds and no group of the lesson is placed).
std::string ChoiceRefusal(const TIOObj& io, int student, int lesson);

// A double click on the lesson list: records the choice when ChoiceRefusal has nothing against
// it. Returns the refusal ("" when the choice was recorded); a refusal changes nothing.
std::string ChooseLesson(TIOObj& io, int student, int lesson);

// The lesson in row slno (1-based) of the student's choice list; 0 outside it.
int ChosenLessonAt(const TIOObj& io, int student, int slno);
// "Sil": RemoveChoice of the lesson in row slno; nothing happens outside the list.
void RemoveChosenAt(TEngine& e, int student, int slno);

// True when some group of any lesson is placed in the timetable (the transfer is closed then).
bool AnyGroupPlaced(const TIOObj& io);

// "TEMİZLE": every student's previous-year list is emptied (OX 0, all 50 entries blank).
void ClearAllHistories(TIOObj& io);

enum class HistoryColumn : int { EduYear = 0, Lesson = 1, Hours = 2 };
inline constexpr int kHistoryColumns = 3;
// The text of entry i (1..OX) of the student's previous-year list; hours 0 shows empty, and so
// does an entry outside the list.
std::string HistoryText(const TIOObj& io, int student, int entry, HistoryColumn column);
// The number of history rows to show: OX within 0..50.
int HistoryCount(const TIOObj& io, int student);
// The look of history grid cell (row, column) for the student, as the list grids beside it look:
// row 0 the captions (E.YILI, DERSİN ADI, H) in the header look, rows 1.. the entries' texts on
// the body colours, the narrow hours column closer to its edge.
CellLook HistoryCellLook(const TIOObj& io, int student, int row, int column);

}  // namespace tabloria
