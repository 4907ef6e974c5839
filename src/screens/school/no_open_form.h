// TNoOpenForm ("DERSİ AÇILMAYANLAR"): the lessons that have no group, with their students. The
// students of one can be moved to an opened lesson ("Aktar", or a double click) or lose their
// choice of it ("Öğrencilerin Bu Seçimlerini İptal Et").
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"

class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TNoOpenForm : public QDialog {
  Q_OBJECT
 public:
  TNoOpenForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  TListGrid* LessonGrid() const { return lessons_; }
  TListGrid* LeStGrid() const { return students_; }
  TListGrid* Lesson2Grid() const { return opened_; }
  QPushButton* TransferBtn() const { return transfer_; }
  QPushButton* CancelChoicesBtn() const { return cancel_choices_; }

  int LessonNo() const { return lesson_no_; }
  int OpenedNo() const { return l2_no_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RebuildLessons();
  void TakeLesson();
  void Transfer();
  void CancelChoices();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj lesson_view_, student_view_, opened_view_;
  TListGrid *lessons_, *students_, *opened_;
  QPushButton *transfer_, *cancel_choices_, *close_;
  int lesson_no_ = 0, l2_no_ = 0;
};

}  // namespace tabloria
