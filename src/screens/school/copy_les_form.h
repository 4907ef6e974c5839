// TCopyLesForm ("BAŞKA ÖĞRENCİ'DEN DERS KOPYALA"): finds a student who already has the target
// student's lessons (narrowed by double clicks on further lessons) and copies that student's
// lessons and group seats to the target.
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "engine/copy_lessons.h"

class QLabel;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TCopyLesForm : public QDialog {
  Q_OBJECT
 public:
  TCopyLesForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Shows the dialog for the student that receives the copy.
  void Open(int student);

  TListGrid* LessonGrid() const { return lessons_; }
  TListGrid* StudentGrid() const { return students_; }
  TListGrid* StLeGrid() const { return groups_; }
  QLabel* CountLabel() const { return count_; }
  QLabel* TargetLabel() const { return target_; }
  QPushButton* CopyBtn() const { return copy_; }
  const CopyFilter& Filter() const { return filter_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildCandidates();
  void BuildLessons();
  void TakeSource();
  void AddLessonToFilter(bool lessons_too);
  void Copy();

  TIOObj& io_;
  TEngine& engine_;
  int target_student_ = 0;
  CopyFilter filter_;
  CopyCandidates candidates_;
  TViewObj lesson_view_, student_view_, group_view_;
  TListGrid *lessons_, *students_, *groups_;
  QLabel *target_, *count_;
  QPushButton *copy_, *cancel_;
};

}  // namespace tabloria
