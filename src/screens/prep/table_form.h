// TTableForm ("PROGRAM HAZIRLAMA"): the timetable preparation screen. The hour × class grid, the
// group and student lists, the week map and the counters side by side; groups are placed by
// "Otomat" or one by one from the group list's menu, students seated by hand with a double click
// in the grid. Everything it does goes through its PreparationSession, which it creates on its
// first showing and reopens on every later one; its dialogs are given to it by the screen set.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/preparation_session.h"
#include "data/io_obj.h"
#include "data/list_view.h"
#include "engine/table_cell_look.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace tabloria {

class TCmCloseForm;
class TListGrid;
class TLookGrid;
class TProgramHazirlamaOptionForm;
class TRunPanel;

class TTableForm : public QDialog {
  Q_OBJECT
 public:
  TTableForm(TIOObj& io, TProgramHazirlamaOptionForm& options, TCmCloseForm& restrictions,
             QWidget* parent = nullptr);
  ~TTableForm() override;

  // Dialogs of other screens; an unset one leaves its command without effect (its button or
  // menu entry disabled). Those returning a number return the student (report, missing
  // assignments) or the group (teacher choice) to select afterwards, 0 for none. The run and link
  // dialogs work on the screen's own session, so that its grid shows what they did.
  using SessionDialog = std::function<void(PreparationSession& session)>;
  void SetArrange(SessionDialog open) { arrange_ = std::move(open); }
  void SetFill(std::function<void(PreparationSession& session, int group)> open) {
    fill_ = std::move(open);
  }
  void SetSplit(std::function<bool(int group)> open) { split_ = std::move(open); }
  void SetGroupProperties(std::function<void(int group)> open) { properties_ = std::move(open); }
  void SetTeacherChoice(std::function<int(int teacher, int group)> open);
  void SetReport(std::function<int()> open);
  void SetMissingAssignments(std::function<int()> open);
  void SetStudentLessons(std::function<void(int student)> open) { lessons_ = std::move(open); }
  void SetLessonCopy(std::function<void(int student)> open) { copy_ = std::move(open); }
  void SetLink(SessionDialog open) { link_ = std::move(open); }
  // The exact placement mode ("Kesin Çözüm"): run instead of "Otomat" while its box is ticked; it
  // returns its report, shown once the clock has stopped and the counters are up to date.
  void SetExactRun(std::function<std::string(PreparationSession&)> run);

  // "Otomat" as the button runs it; returns when the run has ended and its message was answered.
  void RunOtomat();
  bool running() const { return running_; }
  // Neither "Kapat", Escape nor the window's close box end the screen while a run goes on.
  void reject() override;

  PreparationSession& session() { return *session_; }
  TIOObj& io() const { return io_; }
  int SelectedGroup() const { return sel_.group; }
  int SelectedStudent() const { return sel_.student; }
  // Which list the user picked from last: the groups' or the students'.
  enum class PickedList { Groups, Students };
  PickedList Picked() const { return picked_; }
  int GridGroup() const { return grid_group_; }

  TLookGrid* TableGrid() const { return table_; }
  TLookGrid* WeekGrid() const { return week_; }
  TListGrid* GroupGrid() const { return groups_; }
  TListGrid* StudentGrid() const { return students_; }
  QMenu* GroupMenu() const { return menu_; }
  // The menu's entries with their enabled states and texts as they are when it opens.
  void PrepareMenu();
  QAction* MenuAction(const QString& text) const;
  QPushButton* Button(const char* name) const;
  QLineEdit* Box(const char* name) const;
  QLabel* TeacherLabel() const { return teacher_; }
  QLabel* LevelLabel() const { return level_label_; }
  TRunPanel* RunPanel() const { return panel_; }
  QCheckBox* ExactCheck() const { return exact_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void BuildLists();
  void BuildGrids();
  void BuildTeacherLine();
  void BuildCounters();
  void BuildButtons();
  void BuildMenu();
  void Lay();
  void Open();
  void FillGroups();
  void FillStudents();
  void ShapeGrid();
  void TakeGroup();
  void TakeStudent();
  void TakeGridCell(int row);
  void SeatInCell();
  void MapWeekCell(int row, int column);
  void RefreshCounters();
  void ShowFigures(const GroupCounts& c);
  void AfterGroupsChanged();
  void RepaintAll();
  void SetRunning(bool on);
  void Tick();
  // Runs a search in the screen's running state: every control but "Durdur" off, the clock and
  // the level shown; when it ends, the counters and the clock are final before the message that
  // run returned (none when empty) is shown.
  void RunSearch(const std::function<std::string()>& run);
  void PlaceSelectedGroup();
  void FinishRun();
  void ClearTimetableNow();
  void OpenSettings();
  void SelectStudent(int student);
  void DropTeacherNow();
  void ClearLessonLimit(QLineEdit* box);

  TIOObj& io_;
  TProgramHazirlamaOptionForm& options_;
  TCmCloseForm& restrictions_;
  RunHooks hooks_;
  std::unique_ptr<PreparationSession> session_;
  TViewObj group_view_, student_view_;
  TListGrid *groups_, *students_;
  TLookGrid *table_, *week_;
  QLabel *teacher_, *level_label_;
  QLineEdit *gr_mx_, *gr_mn_, *te_mx_, *total_, *placed_, *unplaced_, *elapsed_, *level_;
  QPushButton *teacher_btn_, *teacher_off_btn_, *props_btn_, *missing_btn_, *copy_btn_, *link_btn_;
  QPushButton *otomat_, *clear_, *report_btn_, *settings_, *arrange_btn_, *close_;
  QCheckBox* exact_;
  TRunPanel* panel_;
  QMenu* menu_;
  QAction *split_act_, *delete_act_, *fill_act_, *place_act_, *restrict_act_, *short_act_;
  QTimer* tick_;
  int seconds_ = 0;
  bool running_ = false;
  TableSelection sel_;
  PickedList picked_ = PickedList::Groups;
  int grid_group_ = 0;
  int week_hour_ = 0;
  std::vector<int> week_widths_;  // the week map's columns, fitted to its font

  SessionDialog arrange_, link_;
  std::function<void(PreparationSession&, int)> fill_;
  std::function<void(int)> properties_, lessons_, copy_;
  std::function<bool(int)> split_;
  std::function<int(int, int)> teacher_choice_;
  std::function<int()> report_, missing_;
  std::function<std::string(PreparationSession&)> exact_run_;
};

}  // namespace tabloria
