// TAssignmentScreen: what the teacher and the room assignment screens share — the placed-group
// list, the list of teachers (rooms), the week grid of the selected one, and the commands
// "Sil" and "Temizle". The assignment session of the layout's holder kind decides everything;
// each screen only says how its holder list looks.
#pragma once

#include <QDialog>
#include <vector>

#include "app/assignment_session.h"
#include "data/io_obj.h"
#include "data/list_view.h"
#include "engine/week_grid_look.h"

class QHBoxLayout;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;
class TWeekGrid;

struct AssignmentLayout {
  const char* class_name;  // "TTeleForm"
  QString caption;
  QString heading;            // above the group list
  QString holder_heading;     // above the holder list
  const char* holder_grid;    // "TeacherGrid"
  GroupColumn holder_column;  // the group list's last column
  WeekHolder holder;          // teachers or rooms: the session's kind and the week grid's
};

class TAssignmentScreen : public QDialog {
  Q_OBJECT
 public:
  TAssignmentScreen(TIOObj& io, TEngine& engine, const AssignmentLayout& layout,
                    std::initializer_list<int> holder_widths, QWidget* parent);

  // Builds the placed-group list; false when it is empty (the main window then does not open
  // the screen).
  bool BuildPlacedList();

  TListGrid* CommonGrid() const { return groups_; }
  TListGrid* HolderGrid() const { return holders_; }
  TWeekGrid* WeekGrid() const { return week_; }
  QPushButton* DeleteBtn() const { return delete_; }
  QPushButton* ClearBtn() const { return clear_; }
  QPushButton* CloseBtn() const { return close_; }
  int HolderNo() const { return holder_no_; }
  int CommonNo() const { return common_no_; }

 protected:
  // Called when another holder is selected.
  virtual void HolderTaken() {}

  void showEvent(QShowEvent* e) override;
  QHBoxLayout* Buttons() const { return buttons_; }
  TViewObj& GroupView() { return group_view_; }

  TIOObj& io_;
  TEngine& engine_;
  AssignmentSession session_;

 private:
  void TakeHolder();
  void TakeGroup();
  void AssignCurrent();
  void DeleteCurrent();
  void ClearAllAsked();
  void Repaint();

  TViewObj group_view_, holder_view_;
  TListGrid *groups_, *holders_;
  TWeekGrid* week_;
  QPushButton *delete_, *clear_, *close_;
  QHBoxLayout* buttons_;
  std::vector<int> rows_;
  int holder_no_ = 0, common_no_ = 0;
};

}  // namespace tabloria
