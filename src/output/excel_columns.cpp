/*
 * Builds column letters last to first, then reverses them.
 */
#include "output/excel_columns.h"

#include <algorithm>

namespace tabloria {

std::string ColumnName(int n) {
  std::string name;
  while (n > 0) {
    // No letter stands for zero, hence n - 1: 28 gives B, then 1 gives A, so AB.
    const int rest = (n - 1) % 26;
    name.push_back(static_cast<char>('A' + rest));
    n = (n - 1) / 26;
  }
  std::reverse(name.begin(), name.end());
  return name;
}

std::string RangeText(int row1, int col1, int row2, int col2) {
  return ColumnName(col1) + std::to_string(row1) + ":" + ColumnName(col2) + std::to_string(row2);
}

}  // namespace tabloria
