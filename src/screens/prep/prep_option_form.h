// TProgramHazirlamaOptionForm ("AYARLAR" of the preparation screen): the elective class count and
// the group limits. "Tamam" stores them and saves the program; the hidden check box "Temizle"
// (shown by a double click on the background) says whether "Otomat" empties the timetable first.
#pragma once

#include <QDialog>
#include <array>

#include "data/io_obj.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tabloria {

class TProgramHazirlamaOptionForm : public QDialog {
  Q_OBJECT
 public:
  TProgramHazirlamaOptionForm(TIOObj& io, QWidget* parent = nullptr);

  // Whether "Otomat" first empties the timetable (ticked from the start).
  bool ClearFirst() const;

  QLineEdit* Box(int i) const { return boxes_[i]; }
  QCheckBox* ClearCheck() const { return clear_; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void Save();

  TIOObj& io_;
  std::array<QLineEdit*, 4> boxes_{};
  QCheckBox* clear_;
  QPushButton *ok_, *cancel_;
};

}  // namespace tabloria
