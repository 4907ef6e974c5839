// TReleForm ("DERSLİKLERE DERS ATANMASI"): rooms for the placed groups. Opening it rebuilds the
// room occupancy from the rooms the groups hold; the week grid shows the selected room's hours.
#pragma once

#include "screens/school/assignment_screen.h"

namespace tabloria {

class TReleForm : public TAssignmentScreen {
  Q_OBJECT
 public:
  TReleForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);
};

}  // namespace tabloria
