// TCmCloseForm ("YER SINIRLAMALARI"): the elective hours one group may occupy. F8 toggles the
// current hour, for every group of the group's teacher while "Öğretmenin tüm derslerine uygula"
// is ticked. It is opened on one group.
#pragma once

#include <QDialog>

#include "data/io_obj.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tabloria {

class TLookGrid;

class TCmCloseForm : public QDialog {
  Q_OBJECT
 public:
  TCmCloseForm(TIOObj& io, QWidget* parent = nullptr);

  // Shows the elective hours of group.
  void Open(int group);
  const TIOObj& io() const { return io_; }

  TLookGrid* HourGrid() const { return grid_; }
  QCheckBox* AllCheck() const { return all_; }
  QLabel* LessonLabel() const { return lesson_; }
  QLabel* TeacherLabel() const { return teacher_; }
  // Why the last F8 changed nothing.
  QLabel* StatusLabel() const { return status_; }
  QPushButton* CloseBtn() const { return close_; }

  // F8 on the current row.
  void ToggleCurrent();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  TIOObj& io_;
  int group_ = 0;
  TLookGrid* grid_;
  QCheckBox* all_;
  QLabel *lesson_, *teacher_, *status_;
  QPushButton* close_;
};

}  // namespace tabloria
