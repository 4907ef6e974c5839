// What the preparation screen does when it opens and when the user acts in it.
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/placement_report.h"
#include "app/run_clock.h"
#include "common/log.h"
#include "data/queries.h"
#include "engine/group_menu.h"
#include "engine/week_map.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/look_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/cm_close_form.h"
#include "screens/prep/prep_option_form.h"
#include "screens/prep/table_form.h"

namespace tabloria {
namespace {

// A lesson limit of 0 stands for no limit, and its box is left empty.
QString NumberOrBlank(int v) {
  return v == 0 ? QString() : QString::number(v);
}

QString Clock(int seconds) {
  return QString::fromStdString(ClockText(seconds));
}

}  // namespace

void TTableForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A show event also comes when a minimised window is restored. Reopening the session then would
  // pull it from under a running search.
  if (!running_) Open();
}

// Brings the whole screen to its starting state, on showing and after the settings and link
// dialogs. The session comes first because ShapeGrid() and RefreshCounters() use it, and the lists
// are filled before TakeGroup() reads the current row.
void TTableForm::Open() {
  if (session_ == nullptr) {
    session_ = std::make_unique<PreparationSession>(io_, hooks_);
  } else {
    session_->Reopen();
  }
  elapsed_->setText(Clock(0));
  ShapeGrid();
  week_->SetShape(kWeekMapRows, week_widths_);
  week_->SetRowHeights(20, 20);
  FillGroups();
  FillStudents();
  picked_ = PickedList::Groups;
  TakeGroup();
  RefreshCounters();
  table_->SetCurrent(1, 2);
  // Called directly because the selection model signals only a change, and the cell may have been
  // current already.
  TakeGridCell(1);
  groups_->setFocus();
}

void TTableForm::ShapeGrid() {
  table_->SetShape(session_->GridRows(), {40, 25, 200, 20, 20, 110});
  table_->SetRowHeights(30, 18);
}

void TTableForm::FillGroups() {
  group_view_.ClearRows();
  for (const CommonType& g : io_.Groups.items) group_view_.AddRow(g.No);
  groups_->Refresh();
}

void TTableForm::FillStudents() {
  student_view_.ClearRows();
  for (const StudentType& s : io_.Students.items) student_view_.AddRow(s.No);
  students_->Refresh();
  // Read back from the list, since the refill can leave another student current, or none.
  sel_.student = students_->CurrentNo();
  copy_btn_->setEnabled(sel_.student != 0 && StudentLoad(io_, sel_.student) < 1);
}

void TTableForm::TakeGroup() {
  picked_ = PickedList::Groups;
  sel_.group = groups_->CurrentNo();
  const CommonType* g = io_.Groups.Find(sel_.group);
  // With no group selected both pointers are null, and the name and the three limits come out
  // blank.
  const LessonType* l = g != nullptr ? io_.Lessons.Find(g->Lesson) : nullptr;
  teacher_->setText(" " + Q(g != nullptr ? TeacherName(io_, g->Teacher) : std::string()));
  gr_mn_->setText(NumberOrBlank(l != nullptr ? l->gr_mn : 0));
  gr_mx_->setText(NumberOrBlank(l != nullptr ? l->gr_mx : 0));
  te_mx_->setText(NumberOrBlank(l != nullptr ? l->te_mx : 0));
  teacher_btn_->setEnabled(!io_.Teachers.items.empty() && static_cast<bool>(teacher_choice_));
  table_->Repaint();
}

void TTableForm::TakeStudent() {
  picked_ = PickedList::Students;
  sel_.student = students_->CurrentNo();
  copy_btn_->setEnabled(sel_.student != 0 && StudentLoad(io_, sel_.student) < 1);
  RepaintAll();
}

void TTableForm::SelectStudent(int student) {
  if (student == 0) return;
  students_->SelectByNumber(student);
  TakeStudent();
}

void TTableForm::TakeGridCell(int row) {
  // The selection signal is connected before the session exists, and row 0 is the header; an
  // invalid index gives -1.
  if (session_ == nullptr || row < 1) return;
  grid_group_ = session_->GridRowGroup(row);
  const int hour = session_->GridRowPlace(row).hour;
  // Rows of the same hour share one highlight, so moving between them updates grid_group_ but
  // repaints nothing.
  if (hour != sel_.current_hour) {
    sel_.current_hour = hour;
    table_->Repaint();
  }
}

void TTableForm::SeatInCell() {
  if (grid_group_ == 0) return;
  // On false no student was seated, and the figures and lists stay as they are.
  if (!session_->SeatByHand(sel_.student, grid_group_)) return;
  groups_->viewport()->update();
  students_->viewport()->update();
  RefreshCounters();
  RepaintAll();
}

void TTableForm::MapWeekCell(int row, int column) {
  if (row < 1 || column < 1) return;
  week_hour_ = sel_.current_hour;
  if (ToggleWeekMapCell(io_.Table, row, column, week_hour_)) week_->Repaint();
}

void TTableForm::ShowFigures(const GroupCounts& c) {
  total_->setText(QString::number(c.total));
  unplaced_->setText(QString::number(c.unplaced));
  placed_->setText(QString::number(c.placed));  // last: a watcher of "Yerleşen" sees all three
}

void TTableForm::RefreshCounters() {
  const GroupCounts c = session_->Figures();
  ShowFigures(c);
  arrange_btn_->setEnabled(ArrangeAllowed(c));
  // Depends on running_ as well as the counts, so FinishRun() has to leave the running state
  // before it calls this method.
  otomat_->setEnabled(c.unplaced > 0 && !running_);
}

void TTableForm::RepaintAll() {
  table_->Repaint();
  week_->Repaint();
  groups_->viewport()->update();
}

void TTableForm::AfterGroupsChanged() {
  // The session learns of the change first, because ShapeGrid() below asks it for the new number
  // of rows.
  session_->GroupsChanged();
  // Copied because refilling the list can signal a new current row, and TakeGroup() would then
  // overwrite sel_.group.
  const int keep = sel_.group;
  FillGroups();
  groups_->SelectByNumber(keep);
  TakeGroup();
  ShapeGrid();
  RefreshCounters();
  RepaintAll();
}

void TTableForm::PrepareMenu() {
  const GroupMenuState m = GroupMenuStateOf(io_, sel_.group);
  fill_act_->setEnabled(m.place && static_cast<bool>(fill_));
  place_act_->setEnabled(m.place);
  // The entry names what choosing it will do, so it offers full placement while short placement is
  // on.
  short_act_->setText(m.short_is_on ? "TAM YERLEŞTİR" : "EKSİK YERLEŞTİR");
  short_act_->setEnabled(m.short_place);
  delete_act_->setEnabled(m.remove);
  split_act_->setEnabled(m.split && static_cast<bool>(split_));
  restrict_act_->setEnabled(m.restrict);
}

void TTableForm::SetRunning(bool on) {
  running_ = on;
  // Besides what the run must not meet changed (grids, settings), nothing that edits a group or
  // closes the screen is live while the search works on the same records.
  for (QWidget* w : std::initializer_list<QWidget*>{
           otomat_, clear_, settings_, table_, week_, groups_, students_, teacher_, teacher_btn_,
           teacher_off_btn_, gr_mx_, gr_mn_, te_mx_, props_btn_, copy_btn_, link_btn_, arrange_btn_,
           close_}) {
    w->setEnabled(!on);
  }
  report_btn_->setEnabled(!on && static_cast<bool>(report_));
  missing_btn_->setEnabled(!on && static_cast<bool>(missing_));
  exact_->setEnabled(!on && static_cast<bool>(exact_run_));
  level_->setVisible(on);
  level_label_->setVisible(on);
  // Switching off has enabled all the controls alike, so the teacher and copy buttons get their
  // own conditions back below. TakeGroup() also makes the group list the one picked last.
  if (on) return;
  TakeGroup();
  copy_btn_->setEnabled(sel_.student != 0 && StudentLoad(io_, sel_.student) < 1);
}

void TTableForm::reject() {
  if (!running_) QDialog::reject();
}

void TTableForm::closeEvent(QCloseEvent* e) {
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TTableForm::Tick() {
  ++seconds_;
  elapsed_->setText(Clock(seconds_));
  if (session_ != nullptr) {
    level_->setText(QString::number(session_->Progress().search_level));
  }
}

void TTableForm::RunOtomat() {
  if (exact_->isChecked() && exact_run_) {
    RunSearch([this] { return exact_run_(*session_); });
    return;
  }
  RunSearch([this] {
    return OtomatReport(io_, session_->Otomat({.clear_first = options_.ClearFirst()}));
  });
}

void TTableForm::PlaceSelectedGroup() {
  const int group = sel_.group;
  RunSearch([this, group] {
    const OtomatResult r = session_->PlaceGroup(group);
    // The result may hold reasons for several groups; the first one for this group becomes the
    // message. Without one the text is empty and no message appears, even after a stop.
    for (const UnplacedReason& reason : r.reasons) {
      if (reason.group != group) continue;
      return (r.stopped ? "Durduruldu. " : "") + ReasonLine(io_, reason);
    }
    return std::string();
  });
}

void TTableForm::RunSearch(const std::function<std::string()>& run) {
  // The screen still handles events during a run, so a second start is turned away here.
  if (running_ || session_ == nullptr) return;
  SetRunning(true);
  panel_->Begin();
  // The Tick() below adds one, so the clock starts at 0 at once instead of after the first second.
  seconds_ = -1;
  Tick();
  tick_->start();
  std::string message;
  try {
    message = run();
  } catch (...) {
    // The screen comes back even when the run failed; what it placed stays.
    FinishRun();
    throw;
  }
  FinishRun();
  if (!message.empty()) ShowWarning(Q(message), this);
}

void TTableForm::FinishRun() {
  // The clock and the counters are final before any message is shown.
  tick_->stop();
  panel_->End();
  // This enables "Otomat" and "Düzenle" unconditionally, and RefreshCounters() then corrects them
  // from the counts. In the reverse order "Otomat" would stay on with 0 groups unplaced.
  SetRunning(false);
  groups_->Refresh();
  RefreshCounters();
  RepaintAll();
}

void TTableForm::ClearTimetableNow() {
  const int placed = session_->Figures().placed;
  if (placed == 0) return;
  if (!AskConfirm(Q(ClearTimetableQuestion(placed)), this)) return;
  session_->ClearTimetable();
  FillGroups();
  FillStudents();
  RefreshCounters();
  RepaintAll();
}

void TTableForm::OpenSettings() {
  options_.exec();
  // Runs whichever way the dialog was closed, and also sets the clock back to 0.
  Open();
}

void TTableForm::DropTeacherNow() {
  if (sel_.group == 0) return;
  session_->DropTeacher(sel_.group);
  groups_->Refresh();
  TakeGroup();
}

void TTableForm::ClearLessonLimit(QLineEdit* box) {
  const CommonType* g = io_.Groups.Find(sel_.group);
  LessonType* l = g != nullptr ? io_.Lessons.Find(g->Lesson) : nullptr;
  if (l == nullptr) return;
  // Picks the field by the box; te_mx is the fallback, so box must be one of the three that
  // eventFilter() passes.
  int32_t LessonType::*field = box == gr_mx_   ? &LessonType::gr_mx
                               : box == gr_mn_ ? &LessonType::gr_mn
                                               : &LessonType::te_mx;
  l->*field = 0;
  TakeGroup();
}

void TTableForm::mouseDoubleClickEvent(QMouseEvent* e) {
  link_btn_->setVisible(!link_btn_->isVisible());
  QDialog::mouseDoubleClickEvent(e);
}

bool TTableForm::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (obj == teacher_) {
      DropTeacherNow();
      // Consumed here, or the event could pass on to the dialog and toggle the link button.
      return true;
    }
    if (obj == gr_mx_ || obj == gr_mn_ || obj == te_mx_) {
      ClearLessonLimit(static_cast<QLineEdit*>(obj));
      return true;
    }
  }
  return QDialog::eventFilter(obj, e);
}

}  // namespace tabloria
