// TArrangeForm ("DÜZENLE"): with every group placed, evens out group sizes by the arrangement run
// and shows its correction pass, move count and total irregularity. While it is shown the
// lessons' upper sizes follow the run; closing it gives every lesson its own limits back, and the
// placements and seats the run changed stay.
#pragma once

#include "screens/prep/run_dialog.h"

class QLabel;

namespace tabloria {

class TArrangeForm : public TRunDialog {
  Q_OBJECT
 public:
  explicit TArrangeForm(TIOObj& io, QWidget* parent = nullptr);

  // Set before exec: the group selected on the preparation screen (the run does not use it).
  int group = 0;
  // Read after close: successful re-placements of the last showing ("Taşıma Adedi").
  int moves = 0;

  QLineEdit* ToleranceBox() const { return tolerance_; }
  QLineEdit* MoveBox() const { return move_; }
  QLineEdit* IrregularityBox() const { return irregularity_; }

 protected:
  void Opened() override;
  void Run(int depth) override;
  void ShowFigures() override;
  void Closing() override;
  bool CanStart() const override;

 private:
  QLineEdit *tolerance_, *move_, *irregularity_;
  QLabel* refusal_;
};

}  // namespace tabloria
