/*
 * Replaces the rows of a view with the given record numbers, in their given order, and refreshes
 * the grid once at the end.
 */
#include "screens/school/lesson_rows.h"

#include "data/lesson_lists.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

void ShowRows(const std::vector<int>& records, TViewObj& view, TListGrid* grid) {
  view.ClearRows();
  for (int no : records) view.AddRow(no);
  grid->Refresh();
}

void ShowStudentsOfLesson(const TIOObj& io, int lesson, TViewObj& view, TListGrid* grid) {
  ShowRows(StudentsOfLesson(io, lesson), view, grid);
}

}  // namespace tabloria
