// Moving a record one place up or down in its list ("Yukarı Taşı" / "Aşağı Taşı" of the list
// screens): the list positions of the record and its neighbour are exchanged, then the list is
// sorted by position and renumbered.
#pragma once

#include "data/record_list.h"

namespace tabloria {

// delta -1 moves record no up, +1 down. False (nothing changes) when there is no such record or
// no neighbour on that side.
template <class R>
bool MoveRecordBy(RecordList<R>& list, int no, int delta) {
  const int pos = list.PositionOf(no);
  const int other = pos + delta;
  if (pos < 0 || (delta != -1 && delta != 1) || other < 0 ||
      other >= static_cast<int>(list.items.size())) {
    return false;
  }
  list.Renumber();  // positions as shown, whatever an earlier edit left in RecNo
  std::swap(list.items[pos].RecNo, list.items[other].RecNo);
  list.SortByRecNo();
  return true;
}

}  // namespace tabloria
