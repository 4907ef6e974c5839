// TListScreen: the frame of a list screen — an entry area of typed fields, the list grid with its
// optional pop-up search box, the commands add ("Kaydet" / "Ekle"), "Düzelt", "Sil", move up and
// move down, "Kapat", a count label and a status bar. A screen describes itself with a
// ListScreenLayout and overrides the few steps that are its own (rows, adding, editing, deleting).
// The frame keeps the pattern every list screen shares: rebuild on activation, enable rules,
// F4 / F7 / Enter / double click / Escape, the delete question and where the cursor goes after it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "screens/kit/form_kit.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace tabloria {

class TEditDialog;
class TListGrid;

struct ListScreenLayout {
  const char* class_name;  // object name: "TLessonForm"
  QString caption;         // window title: "DERSLER"
  int width = 400;
  int height = 450;
  const char* grid_name = "Grid";
  std::vector<int> column_widths;
  const char* search_name = nullptr;  // the search box's name; nullptr: no search box
  QString add_caption = "Kaydet";
  bool movable = false;                 // move up / move down buttons
  std::vector<QString> status_texts;    // the status bar's panels
  bool count_blank_when_empty = false;  // the count label shows nothing for an empty list
};

class TListScreen : public QDialog {
  Q_OBJECT
 public:
  TListScreen(TIOObj& io, ListScreenLayout screen_layout, QWidget* parent = nullptr);

  TListGrid* Grid() const { return grid_; }
  TViewObj& View() { return view_; }
  QPushButton* AddBtn() const { return add_; }
  QPushButton* EditBtn() const { return edit_; }
  QPushButton* DeleteBtn() const { return delete_; }
  QPushButton* UpBtn() const { return up_; }
  QPushButton* DownBtn() const { return down_; }
  QPushButton* CloseBtn() const { return close_; }
  QLabel* CountLabel() const { return count_; }
  QStatusBar* StatusBar() const { return status_; }
  // Record No of the current row, 0 for an empty list.
  int CurrentNo() const;

  // Rebuilds the rows from the program, repaints and re-evaluates every command.
  void Rebuild();
  // Re-evaluates the enabled state of the commands.
  void UpdateCommands();
  // The dialog "Düzelt" shows for the current record (not owned); see EditRecord.
  void SetEditDialog(TEditDialog* dialog) { edit_dialog_ = dialog; }

 protected:
  // The screen's own steps. FillRows adds the body rows (and marks) in list order.
  virtual void FillRows(TViewObj& view) = 0;
  // The add command is enabled while this holds (the core's entry rule for the typed fields).
  virtual bool AddEnabled() const { return true; }
  // Adds the typed record; returns the refusal to show, or an empty text when it was added.
  virtual std::string AddRecord() { return {}; }
  // After a successful add: empties the entry fields (default: all of them).
  virtual void ClearEntry();
  // Shows the edit dialog for record no (default: the one SetEditDialog gave, if any).
  virtual void EditRecord(int no);
  // "Sil" is enabled for record no while this holds (and the list is not empty).
  virtual bool DeleteEnabled(int /*no*/) const { return true; }
  // Deletes record no (the question was answered yes).
  virtual void DeleteRecord(int /*no*/) {}
  // Exchanges record no with its neighbour (delta -1 up, +1 down).
  virtual void MoveRecord(int /*no*/, int /*delta*/) {}
  // The first record whose name begins with the typed text, 0 when none (the search box).
  virtual int FindByPrefix(const std::string& /*text*/) const { return 0; }
  // F1, F5 and the like; true when the screen handled the key.
  virtual bool ScreenKey(int /*key*/) { return false; }
  // Runs once when the screen closes, whatever way.
  virtual void Closing() {}

  // Adds a labelled entry field with its typing rule and the most characters it takes.
  QLineEdit* AddField(const QString& label, const char* name, Typing typing, int max_typed);
  // An entry drop-down; ClearEntry leaves it as it is.
  QComboBox* AddCombo(const QString& label, const char* name, Typing typing, int max_typed);
  const std::vector<QLineEdit*>& Fields() const { return fields_; }
  // Where screens put buttons of their own (beside the commands).
  QHBoxLayout* ExtraButtons() const { return extra_; }

  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int result) override;

  TIOObj& io_;

 private:
  void AddClick();
  void EditClick();
  void DeleteClick();
  void Move(int delta);
  void FocusFirstField();

  ListScreenLayout layout_;
  TViewObj view_;
  TListGrid* grid_;
  QGridLayout* entry_;
  QHBoxLayout* extra_;
  std::vector<QLineEdit*> fields_;
  QPushButton *add_, *edit_, *delete_, *up_ = nullptr, *down_ = nullptr, *close_;
  QLabel* count_;
  QStatusBar* status_;
  TEditDialog* edit_dialog_ = nullptr;
};

}  // namespace tabloria
