// TNullForm ("EKSİK ATAMA YAPILAN ÖĞRENCİLER"): the students whose weekly load does not fill their
// class's elective hours, or exceeds the typed number. "Git" closes with the selected student for
// the caller to select.
#pragma once

#include <QDialog>
#include <functional>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLineEdit;
class QPushButton;

namespace tabloria {

class TListGrid;

class TNullForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNullForm(TIOObj& io, QWidget* parent = nullptr);

  // Hands the listed students to the grid export; unset, "Excele Aktar" stays disabled.
  void SetGridExport(std::function<void(const TViewObj&)> open);

  // Shows the list; the student "Git" closed it with, 0 when it was closed otherwise.
  int Open();

  int StudentNo() const { return student_no_; }
  TListGrid* StudentGrid() const { return grid_; }
  QLineEdit* NumberEd() const { return number_; }
  QPushButton* GoBtn() const { return go_; }
  QPushButton* ExportBtn() const { return export_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild();

  TIOObj& io_;
  TViewObj view_;
  TListGrid* grid_;
  QLineEdit* number_;
  QPushButton *export_, *go_, *close_;
  std::function<void(const TViewObj&)> export_screen_;
  int student_no_ = 0;
};

}  // namespace tabloria
