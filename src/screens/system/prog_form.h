// The programs of the school: TProgForm ("PROGRAMLAR") adds, edits, deletes and opens them;
// TProgCopyForm adds to the open program's students the lessons they took in an earlier program.
#pragma once

#include <QDialog>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace tabloria {

class TListGrid;

enum class TDataEditingState { desRead, desEdit, desInsert };

class TProgForm : public QDialog {
  Q_OBJECT
 public:
  TProgForm(TIOObj& io, QWidget* parent = nullptr);

  TListGrid* ProgGrid() const { return grid_; }
  QLineEdit* YearEd() const { return year_; }
  QLineEdit* NameEd() const { return name_; }
  QPushButton* AddBtn() const { return add_; }
  QPushButton* EditBtn() const { return edit_; }
  QPushButton* DeleteBtn() const { return delete_; }
  QPushButton* OpenBtn() const { return open_; }
  QPushButton* SaveBtn() const { return save_; }
  QPushButton* CancelBtn() const { return cancel_; }
  QPushButton* CloseBtn() const { return close_; }
  QWidget* EntryPanel() const { return panel_; }
  TDataEditingState State() const { return state_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Fill();
  void UpdateButtons();
  void StartEntry(TDataEditingState state);
  void EndEntry();
  void SaveEntry();
  void OpenSelected();
  void DeleteSelected();

  TIOObj& io_;
  TViewObj view_;
  TListGrid* grid_;
  QWidget* panel_;
  QLineEdit* year_;
  QLineEdit* name_;
  QPushButton *add_, *edit_, *delete_, *open_, *save_, *cancel_, *close_;
  TDataEditingState state_ = TDataEditingState::desRead;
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
