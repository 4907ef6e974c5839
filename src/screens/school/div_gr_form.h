// TDivGrForm ("GRUP BÖLME"): splits the lesson of one group into 2 to 30 groups. The timetable
// screen opens it on a group and recounts the groups afterwards.
#pragma once

#include <QDialog>

#include "data/io_obj.h"

class QButtonGroup;
class QPushButton;

namespace tabloria {

class TEngine;

class TDivGrForm : public QDialog {
  Q_OBJECT
 public:
  TDivGrForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Shows the dialog on the lesson of group; true when it closed by "Tamam" (the lesson was split
  // or its timetable emptied).
  bool Open(int group);

  static constexpr int kFewest = 2;
  static constexpr int kMost = 30;

  // The chosen number of groups, 0 when none is chosen.
  int Chosen() const;
  // Chooses a number of groups (0 or a number outside 2..30: none).
  void Choose(int groups);
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Split();

  TIOObj& io_;
  TEngine& engine_;
  int group_ = 0;
  QButtonGroup* choices_;
  QPushButton *ok_, *cancel_;
};

}  // namespace tabloria
