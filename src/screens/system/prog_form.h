// The programs of the school: TProgForm ("PROGRAMLAR") adds, edits (TProgEditForm), deletes and
// opens them; TProgCopyForm adds to the open program's students the lessons they took in an earlier
// program.
#pragma once

#include <QDialog>
#include <string>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

class QLineEdit;
class QPushButton;

namespace tabloria {

class TListGrid;

// The edit dialog of one program's education year and name ("Düzelt").
class TProgEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TProgEditForm(TIOObj& io, QWidget* parent = nullptr);

  QLineEdit* YearEd() const { return year_; }
  QLineEdit* NameEd() const { return name_; }

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *year_, *name_;
};

// The list screen of the programs: the entry boxes add one ("Kaydet", F4), "Programı Aç" (F5) opens
// the selected one and closes with OK, "Sil" keeps the first program. It reads the catalogue again
// at every showing and writes it when it closes, however it is left.
class TProgForm : public TListScreen {
  Q_OBJECT
 public:
  TProgForm(TIOObj& io, TProgEditForm& edit, QWidget* parent = nullptr);

  TListGrid* ProgGrid() const { return Grid(); }
  QLineEdit* YearEd() const { return year_; }
  QLineEdit* NameEd() const { return name_; }
  QPushButton* OpenBtn() const { return open_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  bool DeleteEnabled(int no) const override;
  void DeleteRecord(int no) override;
  bool ScreenKey(int key) override;
  void Closing() override;

 private:
  void OpenSelected();

  QLineEdit *year_, *name_;
  QPushButton* open_;
};

class TProgCopyForm : public QDialog {
  Q_OBJECT
 public:
  TProgCopyForm(TIOObj& io, QWidget* parent = nullptr);

  TListGrid* ProgGrid() const { return grid_; }
  QPushButton* CopyBtn() const { return copy_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TIOObj& io_;
  TViewObj view_;
  TListGrid* grid_;
  QPushButton* copy_;
  QPushButton* cancel_;
};

}  // namespace tabloria
