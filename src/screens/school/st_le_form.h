// TStLeForm ("ÖĞRENCİLERE SEÇMELİ DERS ATA"): the choice screen. Lessons are given to the current
// student by double click or Enter in the lesson list and taken back with "Sil"; the student's
// lessons of previous years are shown beside them and can be loaded or cleared from their menu.
#pragma once

#include <QDialog>
#include <functional>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLabel;
class QMenu;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;
class TLookGrid;

class TStLeForm : public QDialog {
  Q_OBJECT
 public:
  TStLeForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // The screens this one opens; an unset one leaves its command disabled. The incomplete-choices
  // list returns the student to select (0: none).
  void SetHistoryImport(std::function<void()> open) { history_import_ = std::move(open); }
  void SetIncompleteList(std::function<int()> open) { incomplete_ = std::move(open); }
  void SetTransfer(std::function<void(int lesson)> open) { transfer_ = std::move(open); }

  TListGrid* StudentGrid() const { return students_; }
  TListGrid* StLeGrid() const { return chosen_; }
  TListGrid* LessonGrid() const { return lessons_; }
  TLookGrid* LeStGrid() const { return history_; }
  QPushButton* DeleteBtn() const { return delete_; }
  // The line under the lists that says why the last choice was refused.
  QLabel* StatusLabel() const { return status_; }
  QPushButton* MissingBtn() const { return missing_; }
  QMenu* HistoryMenu() const { return history_menu_; }
  QMenu* LessonMenu() const { return lesson_menu_; }

  int StudentNo() const { return student_no_; }
  int LessonNo() const { return lesson_no_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void TakeStudent();
  void TakeChosen();
  void RebuildChosen();
  void RebuildHistory();
  void Choose();
  void DeleteChoice();
  void ClearHistories();
  void LoadHistories();
  void OpenIncomplete();
  void OpenTransfer();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj student_view_, chosen_view_, lesson_view_;
  TListGrid *students_, *chosen_, *lessons_;
  TLookGrid* history_;
  QPushButton *missing_, *delete_, *help_, *close_;
  QLabel* status_;
  QMenu *history_menu_, *lesson_menu_;
  QAction* transfer_action_;
  std::function<void()> history_import_;
  std::function<int()> incomplete_;
  std::function<void(int)> transfer_;
  int student_no_ = 0, lesson_no_ = 0, chosen_row_ = 0;
};

}  // namespace tabloria
