// TReleForm ("DERSLİKLERE DERS ATANMASI"): rooms for the placed groups. Opening it rebuilds the
// room occupancy from the rooms the groups hold; the week grid shows the selected room's hours.
#pragma once

#include "screens/school/assignment_screen.h"

namespace tabloria {

class TReleForm : public TAssignmentScreen {
  Q_OBJECT
 public:
  TReleForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

 protected:
  void Activating() override;
  void FillHolders(TViewObj& view) override;
  bool Assign(int group, int room) override;
  void Remove(int group) override;
  void ClearAll() override;
  int HolderOf(int group) const override;
};

}  // namespace tabloria
