// TEntegreForm: the link dialog of the teacher availability. It lists every program and the
// programs linked to the current one (a double click links or unlinks one) and switches the
// sibling product's timetable on or off; closing it stores the switch and reads the teacher
// availability of the preparation screen's engine again.
#pragma once

#include <QDialog>

#include "app/preparation_session.h"
#include "data/io_obj.h"
#include "data/list_view.h"

class QCheckBox;
class QPushButton;

namespace tabloria {

class TListGrid;

class TEntegreForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEntegreForm(TIOObj& io, QWidget* parent = nullptr);

  // Shows the dialog; when it closes, the teacher availability of session (the preparation
  // screen's, not owned) is read again.
  void Open(PreparationSession& session);

  TListGrid* ProgGrid() const { return progs_; }
  TListGrid* LinkGrid() const { return links_; }
  QCheckBox* SiblingBox() const { return sibling_; }
  QPushButton* CloseBtn() const { return close_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FillLinks();

  TIOObj& io_;
  PreparationSession* session_ = nullptr;
  TViewObj prog_view_, link_view_;
  TListGrid *progs_, *links_;
  QCheckBox* sibling_;
  QPushButton* close_;
};

}  // namespace tabloria
