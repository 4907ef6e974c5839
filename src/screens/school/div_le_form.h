// TDivLeForm ("DivLeForm"): moves students from one lesson to another — the selected student, or
// every student of his class — by a double click on the source list. The choice screen sets
// LessonNo1 (the source) and LessonNo2 (the target, 0 = none yet); "Ayarlar" picks the target with
// the lesson picker, which the dialog uses but does not own.
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tabloria {

class TEngine;
class TLessonDlgForm;
class TListGrid;

class TDivLeForm : public QDialog {
  Q_OBJECT
 public:
  TDivLeForm(TIOObj& io, TEngine& engine, TLessonDlgForm& picker, QWidget* parent = nullptr);

  // Source and target lesson; set before every showing (0 = none).
  int LessonNo1 = 0;
  int LessonNo2 = 0;

  TListGrid* St1Grid() const { return source_; }
  TListGrid* St2Grid() const { return target_; }
  QLabel* Lesson1Label() const { return lesson1_; }
  QLabel* Lesson2Label() const { return lesson2_; }
  QCheckBox* SameClassBox() const { return same_class_; }
  QToolButton* TargetBtn() const { return choose_; }
  int SelectedStudent() const { return st1_no_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild();
  void ChooseTarget();
  void Move();

  TIOObj& io_;
  TEngine& engine_;
  TLessonDlgForm& picker_;
  TViewObj source_view_, target_view_;
  TListGrid *source_, *target_;
  QLabel *lesson1_, *hours1_, *lesson2_, *hours2_;
  QToolButton* choose_;
  QCheckBox* same_class_;
  QPushButton* close_;
  int st1_no_ = 0;
};

}  // namespace tabloria
