// Rows the opening and transfer screens share: a list of records, or a lesson's students, put into
// a view and shown in its grid (which keeps its row and takes its current record again).
#pragma once

#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"

namespace tabloria {

class TListGrid;

void ShowRows(const std::vector<int>& records, TViewObj& view, TListGrid* grid);
void ShowStudentsOfLesson(const TIOObj& io, int lesson, TViewObj& view, TListGrid* grid);

}  // namespace tabloria
