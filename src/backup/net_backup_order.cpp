/*
 * Sorts the rows of the backup list in place by one column, and flips that column's flag after
 * each sort so that its next sort runs the other way.
 */
#include "backup/net_backup_order.h"

#include <algorithm>

#include "common/text.h"

namespace tabloria {

void NetBackupOrder::Sort(std::vector<NetBackupRow>& rows, NetBackupColumn column) {
  bool& descending = descending_next[static_cast<int>(column)];
  // "yyyy-mm-dd hh:nn:ss" texts order as their date-times; the leading blank is the same in all.
  auto less = [column](const NetBackupRow& a, const NetBackupRow& b) {
    switch (column) {
      case NetBackupColumn::No:
        return a.no < b.no;
      case NetBackupColumn::Name:
        return TurkishSortKey(TurkishUpper(a.name)) < TurkishSortKey(TurkishUpper(b.name));
      case NetBackupColumn::SavedAt:
        return Trim(a.saved_at) < Trim(b.saved_at);
    }
    return false;
  };
  if (descending) {
    // Swapping the arguments, not negating the result, keeps the comparison strict, so rows with
    // equal values stay in their previous order in this direction too.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return less(b, a); });
  } else {
    std::stable_sort(rows.begin(), rows.end(), less);
  }
  descending = !descending;
}

}  // namespace tabloria
