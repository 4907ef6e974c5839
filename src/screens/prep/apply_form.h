// TApplyForm ("UYGUNLARI YERLEŞTİR"): places one unplaced group with as many of its lesson's
// students as can be found for it, trying fewer and fewer students until a placement succeeds.
// It changes only placements and seats.
#pragma once

#include "screens/prep/run_dialog.h"

class QLabel;

namespace tabloria {

class TApplyForm : public TRunDialog {
  Q_OBJECT
 public:
  explicit TApplyForm(TIOObj& io, QWidget* parent = nullptr);

  // Shows the dialog on an unplaced group, its runs going through session; true when the last
  // run of this showing placed the group.
  bool Open(PreparationSession& session, int group);

  // The first unplaced group of the list, 0 when none.
  int FirstUnplaced() const;

  QLabel* GroupLabel() const { return group_label_; }
  QLineEdit* TargetBox() const { return target_; }

 protected:
  void Opened() override;
  void Run(int speed) override;
  void ShowFigures() override;
  bool CanStart() const override;

 private:
  int group_ = 0;
  bool placed_ = false;
  QLabel* group_label_;
  QLineEdit* target_;
};

}  // namespace tabloria
