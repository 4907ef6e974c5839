// The order of the net backup list: a click on a column header sorts by that column and flips its
// direction for the next click. Numbers and dates come high to low first, names A to Z.
#pragma once

#include <array>
#include <vector>

#include "backup/net_backup.h"

namespace tabloria {

enum class NetBackupColumn { No = 0, Name = 1, SavedAt = 2 };

// One direction flag per column, kept for the whole run.
struct NetBackupOrder {
  std::array<bool, 3> descending_next{true, false, true};

  // Sorts rows by column in the column's next direction, then flips it. Names compare ignoring
  // case (Turkish letters too); the date texts compare as date-times.
  void Sort(std::vector<NetBackupRow>& rows, NetBackupColumn column);
};

}  // namespace tabloria
