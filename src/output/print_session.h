// The print preview's rules that need no window: what opening it changes and saves, which people
// its list shows, and which of them each printing choice prints.
#pragma once

#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "output/print_rows.h"

namespace tabloria {

// The print menu opens the preview only when the store of that kind holds a record.
bool PreviewOpens(const TIOObj& io, PrintKind kind);

// What opening the preview does to the stored settings: a left margin of 100 (fresh settings)
// becomes 8 and option.tbr is written; a first period time of exactly "S-1" (an old program's
// placeholder) empties period times 1..59 and sets the programme title (entry 60) to
// "SEÇMELİ DERS"; table.tbr is then written in every case. Raises what the writes raise.
void ApplyPreviewOpening(TIOObj& io);

// The preview list: every student in list order, or every teacher with a weekly load above 0 in
// list order with that load as the row extra. Column kinds 1, 2, 3 of the entity.
void FillPrintList(const TIOObj& io, PrintKind kind, TViewObj& view);

// "Seçim", "Seçim'den itibaren", "Tümü".
enum class PrintChoice : int { Selection = 0, FromSelection = 1, All = 2 };

// The list rows (1-based) a choice prints, in order, for a list of row_count rows whose current
// row is current_row. A current row outside the list prints nothing for the first two choices.
std::vector<int> RowsToPrint(int row_count, PrintChoice choice, int current_row);

}  // namespace tabloria
