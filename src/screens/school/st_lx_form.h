// TStLxForm ("SEÇİLEN DERSLER"): one student's chosen lessons, opened from the timetable screen,
// where a choice can be taken back with "Sil".
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"

class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TStLxForm : public QDialog {
  Q_OBJECT
 public:
  TStLxForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Shows the chosen lessons of student.
  void Open(int student);

  TListGrid* StLeGrid() const { return grid_; }
  QPushButton* DeleteBtn() const { return delete_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild();
  void DeleteChoice();

  TIOObj& io_;
  TEngine& engine_;
  int student_ = 0;
  TViewObj view_;
  TListGrid* grid_;
  QPushButton *delete_, *close_;
  int chosen_row_ = 0;
};

}  // namespace tabloria
