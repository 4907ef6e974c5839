// THoursForm: the start times of lesson hours 1..18, which the teacher programmes print beside
// each lesson. The preview stores them (or not, on "İptal") when the dialog closes.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "data/io_obj.h"

class QLineEdit;
class QPushButton;

namespace tabloria {

class THoursForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHours = 18;

  explicit THoursForm(const TIOObj& io, QWidget* parent = nullptr);

  // The boxes' texts, lesson hour 1 first.
  std::vector<std::string> Times() const;
  QLineEdit* HourEd(int hour) const { return hours_[hour - 1]; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  const TIOObj& io_;
  std::array<QLineEdit*, kHours> hours_{};
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tabloria
