// TMaintenanceForm ("DOSYA BAKIMI"): one of five whole-program actions, run by "Tamam" and saved.
#pragma once

#include <QDialog>

#include "data/io_obj.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace tabloria {

class TMaintenanceForm : public QDialog {
  Q_OBJECT
 public:
  TMaintenanceForm(TIOObj& io, QWidget* parent = nullptr);

  // Item i (0..4) of the radio group, in the order of the actions.
  QRadioButton* Item(int i) const;
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TIOObj& io_;
  QButtonGroup* items_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tabloria
