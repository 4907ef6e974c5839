// Spreadsheet column names and range texts.
#pragma once

#include <string>

namespace tabloria {

// Bijective base-26 name of a column: 1 → A, 26 → Z, 27 → AA, 703 → AAA. Requires n >= 1.
std::string ColumnName(int n);
// "A1:G5" style text of the range from (row1, col1) to (row2, col2).
std::string RangeText(int row1, int col1, int row2, int col2);

}  // namespace tabloria
