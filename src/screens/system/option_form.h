// TOptionForm ("AYARLAR"): the institution code, the school name lines and the two signature
// blocks. Nothing reaches the records before "Tamam", which is possible only with a code.
#pragma once

#include <QDialog>
#include <array>

#include "data/io_obj.h"

class QLineEdit;
class QPushButton;

namespace tabloria {

class TOptionForm : public QDialog {
  Q_OBJECT
 public:
  TOptionForm(TIOObj& io, QWidget* parent = nullptr);

  QLineEdit* CodeEd() const { return code_; }
  QLineEdit* SchoolEd(int i) const { return school_[i]; }
  QLineEdit* TitleEd(int i) const { return titles_[i]; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateButtons();
  void Save();

  TIOObj& io_;
  QLineEdit* code_;
  std::array<QLineEdit*, 3> school_{};
  std::array<QLineEdit*, 4> titles_{};
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tabloria
