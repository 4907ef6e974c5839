// TPrnChForm: asks which pages "Yazdır" prints — the current person's, from the current row to
// the last, or everyone's. It opens with no choice made, so that a hasty Enter prints nothing.
#pragma once

#include <QDialog>
#include <optional>

#include "output/print_session.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace tabloria {

class TPrnChForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrnChForm(QWidget* parent = nullptr);

  // The choice made; none when no item is selected.
  std::optional<PrintChoice> Choice() const;
  QRadioButton* Item(PrintChoice choice) const;
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QButtonGroup* group_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tabloria
