// TReportForm ("YERLEŞMEYEN ÖĞRENCİLER"): one row for each choice of an opened lesson whose student
// sits in none of the lesson's groups. Its command cancels the choice and closes with the student
// for the caller to select.
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"

class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TReportForm : public QDialog {
  Q_OBJECT
 public:
  TReportForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Shows the list; the student whose choice was cancelled, 0 when it was closed otherwise.
  int Open();

  int StNo() const { return st_no_; }
  int LeNo() const { return le_no_; }
  TListGrid* StGrid() const { return grid_; }
  QPushButton* CancelChoiceBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TakeRow();
  void CancelChoice();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj view_;
  TListGrid* grid_;
  QPushButton *cancel_, *close_;
  int st_no_ = 0, le_no_ = 0;
};

}  // namespace tabloria
