// TTele2Form ("ÖĞRETMENLERE DERS ATAMA"): teachers for any group, opened from the timetable. It
// lists the teachers with their hours in the sibling product and here, the selected teacher's
// groups, the groups without teacher and all groups. It opens on a teacher and a group and gives
// back the selected group of the teacher's list.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLineEdit;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TTele2Form : public QDialog {
  Q_OBJECT
 public:
  TTele2Form(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Shows the screen on teacher and group. It closes only by "Kapat": the group selected in the
  // teacher's list is the answer however it was closed (0 for none).
  int Open(int teacher, int group);
  // Opens the place restrictions of a group; unset, "Yer Sınırlaması" stays disabled.
  void SetPlaceRestrictions(std::function<void(int group)> open) {
    restrictions_ = std::move(open);
  }

  int TeacherNo() const { return teacher_no_; }
  int CommonNo() const { return common_no_; }
  int TaughtGroup() const { return taught_group_; }
  TListGrid* TeacherGrid() const { return teachers_; }
  TListGrid* TmGrid() const { return teacher_groups_; }
  TListGrid* NlGrid() const { return without_; }
  TListGrid* CommonGrid() const { return groups_; }
  QLineEdit* TmTimes() const { return tm_times_; }
  QLineEdit* CommonTimes() const { return common_times_; }
  QPushButton* DeleteBtn() const { return delete_; }
  QPushButton* RestrictBtn() const { return restrict_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildTeachers();
  void TakeTeacher();
  void TakeTeacherGroup();
  void TakeGroup();
  void BuildWithout();
  void RebuildAll();
  void AssignCurrent();
  void DeleteTeacherGroup();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj teacher_view_, tm_view_, nl_view_, group_view_;
  TListGrid *teachers_, *teacher_groups_, *without_, *groups_;
  QLineEdit *tm_times_, *common_times_;
  QPushButton *restrict_, *delete_, *close_;
  std::function<void(int)> restrictions_;
  // Per teacher No: hours in the sibling timetable, and in the other linked programs.
  std::vector<int> sibling_hours_, hours_elsewhere_;
  int teacher_no_ = 0, common_no_ = 0, taught_group_ = 0, teacherless_group_ = 0;
};

}  // namespace tabloria
