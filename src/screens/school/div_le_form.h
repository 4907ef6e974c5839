// TDivLeForm ("DivLeForm"): moves students from one lesson to another — the selected student, or
// every student of his class — by a double click on the source list. The choice screen opens it on
// the source lesson; "Ayarlar" picks the target with the lesson picker, which the dialog uses but
// does not own.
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

  // Shows the dialog from lesson source to lesson target (0: none yet).
  void Open(int source, int target = 0);
  int Source() const { return source_lesson_; }
  int Target() const { return target_lesson_; }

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
  int source_lesson_ = 0, target_lesson_ = 0;
  TViewObj source_view_, target_view_;
  TListGrid *source_, *target_;
  QLabel *lesson1_, *hours1_, *lesson2_, *hours2_;
  QToolButton* choose_;
  QCheckBox* same_class_;
  QPushButton* close_;
  int st1_no_ = 0;
};

}  // namespace tabloria
