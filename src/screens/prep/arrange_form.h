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

  // Shows the dialog, its runs going through session; the successful re-placements of the last
  // run of this showing ("Taşıma Adedi").
  int Open(PreparationSession& session);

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
  int moves_ = 0;
  QLineEdit *tolerance_, *move_, *irregularity_;
  QLabel* refusal_;
};

}  // namespace tabloria
