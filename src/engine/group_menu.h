// The pop-up menu of the preparation screen's group list: which of its entries a group allows.
// The screen adds only what depends on the screen itself (whether splitting and filling are wired).
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

struct GroupMenuState {
  bool place = false;        // "YERLEŞTİR" and "UYGUNLARI YERLEŞTİR": the group is not placed
  bool remove = false;       // "SİL": the group's lesson has more than one group
  bool split = false;        // "BÖL": a group is selected
  bool restrict = false;     // "YER SINIRLAMALARI": a group is selected
  bool short_place = false;  // "EKSİK YERLEŞTİR" / "TAM YERLEŞTİR": some group is unplaced
  bool short_is_on = false;  // the lesson is placed short: the entry reads "TAM YERLEŞTİR"
};

// The menu over group (0 or a number without a record: nothing selected).
GroupMenuState GroupMenuStateOf(const TIOObj& io, int group);

}  // namespace tabloria
