// TPropertiesForm ("ÖZELLİKLER"): the group limits of one group's lesson — the most and the least
// students per group and how many of its groups may start in one elective hour. The timetable
// screen opens it on a group.
#pragma once

#include <QDialog>

#include "data/io_obj.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tabloria {

class TPropertiesForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPropertiesForm(TIOObj& io, QWidget* parent = nullptr);

  // Shows the dialog on the lesson of group; true when the limits were stored ("Tamam").
  bool Open(int group);

  int LessonNo() const { return lesson_no_; }
  QLabel* LessonLabel() const { return lesson_; }
  QLineEdit* MostEd() const { return most_; }
  QLineEdit* LeastEd() const { return least_; }
  QLineEdit* TeachersEd() const { return teachers_; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateOk();
  void Store();

  TIOObj& io_;
  int group_ = 0;
  int lesson_no_ = 0;
  QLabel* lesson_;
  QLineEdit *most_, *least_, *teachers_;
  QPushButton *ok_, *cancel_;
};

}  // namespace tabloria
