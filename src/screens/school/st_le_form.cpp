/*
 * Runs the choice screen around one current student. A new selection in the student list leads to
 * TakeStudent, which rebuilds the chosen lessons and the history for that student; the commands
 * that change choices or histories end in the same call, so the lists are read again from the
 * data. Choices are added by lesson number but removed by their position in the chosen list, so
 * that list must match the stored order whenever "Sil" can be used. The screens it opens are
 * callbacks, set after construction.
 */
#include "screens/school/st_le_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.h"
#include "data/queries.h"
#include "engine/choice_commands.h"
#include "engine/engine.h"
#include "engine/working_tables.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/look_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TStLeForm::TStLeForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TStLeForm", "ÖĞRENCİLERE SEÇMELİ DERS ATA", 980, 600);
  students_ = MakeListGrid(io_, student_view_, "StudentGrid", {25, 50, 145, 45, 25}, this);
  chosen_ = MakeListGrid(io_, chosen_view_, "StLeGrid", {180, 25, 45}, this);
  lessons_ = MakeListGrid(io_, lesson_view_, "LessonGrid", {25, 185, 25, 35}, this);
  student_view_.SetUp({StudentColumn::Row, StudentColumn::Number, StudentColumn::Name,
                       StudentColumn::ClassName, StudentColumn::Load});
  chosen_view_.SetUp({LessonColumn::Name, LessonColumn::WeeklyHours, LessonColumn::Students});
  lesson_view_.SetUp(
      {LessonColumn::Row, LessonColumn::Name, LessonColumn::WeeklyHours, LessonColumn::Students});
  students_->SetSearch([this](const std::string& t) { return StudentByKey(io_, t); });
  lessons_->SetSearch([this](const std::string& t) { return LessonByPrefix(io_, t); });

  // The student's earlier lessons, in the look of the lists beside them.
  history_ = new TLookGrid(
      "LeStGrid",
      [this](int row, int column) {
        // student_no_ is read at each cell look-up, so another student needs only a new shape and
        // a repaint, not a new callback.
        return TableCellLook{.look = HistoryCellLook(io_, student_no_, row, column)};
      },
      {.current = CurrentMark::SelectRow, .text = CellText::AtOffsets}, this);
  history_->SetRowHeights(kListRowHeight, kListRowHeight);
  // No student is selected yet, so this gives the grid its shape for student 0 before the first
  // showing.
  RebuildHistory();
  history_menu_ = AttachGridMenu(history_, "HistoryMenu", [this] {
    // "YÜKLE" is reached as action 0, so it has to stay the first entry added to this menu.
    history_menu_->actions()[0]->setEnabled(static_cast<bool>(history_import_));
  });
  history_menu_->addAction("YÜKLE", this, &TStLeForm::LoadHistories);
  history_menu_->addAction("TEMİZLE", this, &TStLeForm::ClearHistories);

  lesson_menu_ = AttachGridMenu(lessons_, "LessonMenu", [this] {
    // The callback captures this, not the action, because transfer_action_ is assigned only after
    // the menu exists.
    transfer_action_->setEnabled(transfer_ && !AnyGroupPlaced(io_));
  });
  transfer_action_ = lesson_menu_->addAction("AKTAR", this, &TStLeForm::OpenTransfer);

  missing_ = MakeButton("Eksik Atamalar", "MissingBtn", this);
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  help_ = MakeButton("Yardım", "HelpBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  auto* grids = new QGridLayout;
  grids->addLayout(Titled("ÖĞRENCİLER", students_), 0, 0, 2, 1);
  grids->addLayout(Titled("ÖĞRENCİNİN SEÇTİĞİ DERSLER", chosen_), 0, 1);
  grids->addLayout(Titled("ÖĞRENCİNİN ÖNCEKİ YILLARDA ALDIĞI DERSLER", history_), 1, 1);
  grids->addLayout(Titled("DERSLER", lessons_), 0, 2, 2, 1);
  grids->setColumnStretch(0, 3);
  grids->setColumnStretch(1, 3);
  grids->setColumnStretch(2, 3);
  status_ = new QLabel(this);
  status_->setObjectName("StatusLabel");
  status_->setStyleSheet("color: #a00000;");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addWidget(status_);
  layout->addLayout(ButtonRow({missing_, delete_, help_, close_}));

  connect(students_, &TListGrid::currentNoChanged, this, &TStLeForm::TakeStudent);
  connect(chosen_, &TListGrid::currentNoChanged, this, &TStLeForm::TakeChosen);
  connect(lessons_, &TListGrid::currentNoChanged, this, [this](int no) { lesson_no_ = no; });
  connect(lessons_, &TListGrid::enterPressed, this, &TStLeForm::Choose);
  connect(lessons_, &QAbstractItemView::doubleClicked, this, &TStLeForm::Choose);
  connect(delete_, &QPushButton::clicked, this, &TStLeForm::DeleteChoice);
  connect(missing_, &QPushButton::clicked, this, &TStLeForm::OpenIncomplete);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // "Sil" belongs to the chosen lessons: it goes off as soon as another list takes the focus.
  lessons_->installEventFilter(this);
  history_->installEventFilter(this);
  chosen_->installEventFilter(this);
}

void TStLeForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The callback can be set after the constructor has run, so the button's state is settled at
  // each showing.
  missing_->setEnabled(static_cast<bool>(incomplete_));
  // Comes before the lists are filled and refreshed, so that they are drawn from the recomputed
  // tables.
  ComputeHourCount(engine_);
  student_view_.ClearRows();
  for (const StudentType& s : io_.Students.items) student_view_.AddRow(s.No);
  students_->Refresh();
  lesson_view_.ClearRows();
  for (const LessonType& l : io_.Lessons.items) lesson_view_.AddRow(l.No);
  lessons_->Refresh();
  students_->setFocus();
}

// Only watches the focus: the event is passed on to the base, so the grids still handle it. The
// "Sil" button is not among the watched objects, so moving the focus from the chosen list to the
// button leaves it enabled for the click.
bool TStLeForm::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (obj == lessons_ || obj == history_) {
      delete_->setEnabled(false);
    } else if (obj == chosen_) {
      delete_->setEnabled(chosen_row_ >= 1);
    }
  }
  return QDialog::eventFilter(obj, e);
}

void TStLeForm::TakeStudent() {
  // Compared before student_no_ is overwritten. Many commands call TakeStudent for the same
  // student, and only a real change of student may wipe the message in the status line.
  if (students_->CurrentNo() != student_no_) status_->clear();
  student_no_ = students_->CurrentNo();
  RebuildChosen();
  lessons_->viewport()->update();
  RebuildHistory();
}

void TStLeForm::RebuildChosen() {
  chosen_view_.ClearRows();
  // Positions count from 1 and the first 0 ends the loop: with lessons 12 and 7 chosen, i = 1
  // gives 12, i = 2 gives 7 and i = 3 gives 0. Row i of the list is therefore choice i, the
  // position RemoveChosenAt is given.
  for (int i = 1; const int lesson = ChosenLessonAt(io_, student_no_, i); ++i) {
    chosen_view_.AddRow(lesson);
  }
  chosen_->Refresh();
  TakeChosen();
}

void TStLeForm::TakeChosen() {
  // 0 stands for an empty list. Otherwise an index below 1 becomes 1, so a filled list has a row
  // for "Sil" to act on.
  chosen_row_ = chosen_view_.RowCount() == 0 ? 0 : std::max(1, chosen_->CurrentRowIndex());
  delete_->setEnabled(chosen_row_ >= 1);
}

void TStLeForm::RebuildHistory() {
  const int count = HistoryCount(io_, student_no_);
  history_->SetShape(GridRows(count), {65, 150, 20});
  // The blank row of an empty list is no entry to select, as in the list grids.
  if (count == 0) history_->setCurrentIndex({});
  history_->Repaint();
}

void TStLeForm::Choose() {
  // An empty string means the lesson was taken. Setting the text before the test shows a refusal
  // and also clears an older one after a success; a refusal leaves the lists as they are.
  const std::string refusal = ChooseLesson(io_, student_no_, lesson_no_);
  status_->setText(Q(refusal));
  if (!refusal.empty()) return;
  students_->viewport()->update();
  lessons_->viewport()->update();
  TakeStudent();
}

void TStLeForm::DeleteChoice() {
  // Checked again here because the slot can be called without a click, and row 0 is no choice to
  // remove.
  if (!delete_->isEnabled() || chosen_row_ < 1) return;
  // The chosen list keeps its row index when rebuilt: the same row, or the new last one.
  if (AskConfirm("Bu ders silinecek !", this)) RemoveChosenAt(engine_, student_no_, chosen_row_);
  students_->viewport()->update();
  TakeStudent();
}

void TStLeForm::ClearHistories() {
  // No student number is passed: the command is meant for the histories as a whole, and
  // TakeStudent then redraws the current student's.
  ClearAllHistories(io_);
  TakeStudent();
}

void TStLeForm::LoadHistories() {
  if (!history_import_) return;
  // The import has to be finished when the callback returns, since the history is read again right
  // after it.
  history_import_();
  TakeStudent();
}

void TStLeForm::OpenIncomplete() {
  if (!incomplete_) return;
  // 0 leaves the selection alone. Another number is only selected here; TakeStudent follows
  // through the list's currentNoChanged signal.
  if (const int no = incomplete_(); no != 0) students_->SelectByNumber(no);
}

void TStLeForm::OpenTransfer() {
  // Repeats the condition of the menu entry, so a transfer cannot start from here once a group is
  // placed.
  if (!transfer_ || AnyGroupPlaced(io_)) return;
  transfer_(lesson_no_);
  lessons_->Refresh();
  // The list may stand on another lesson after the refresh, and Choose uses lesson_no_.
  lesson_no_ = lessons_->CurrentNo();
  // The transfer may have moved the current student's choices too, and "Sil" takes the lesson of
  // a row number: the chosen list must show the choices as they are now.
  students_->viewport()->update();
  TakeStudent();
}

}  // namespace tabloria
