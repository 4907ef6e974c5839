// TStudentForm ("ÖĞRENCİLER"): the students with their numbers and classes, and their edit dialog
// TStudentEditForm. A new student takes its place by class and number; there is no moving.
#pragma once

#include <string>

#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

class QComboBox;

namespace tabloria {

class TEngine;

// Fills the drop-down with the class names in list order, keeping the typed text.
void FillClassNames(QComboBox* combo, const TIOObj& io);

class TStudentEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TStudentEditForm(TIOObj& io, QWidget* parent = nullptr);

  QComboBox* ClassEd() const { return class_; }

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *number_, *name_;
  QComboBox* class_;
};

class TStudentForm : public TListScreen {
  Q_OBJECT
 public:
  TStudentForm(TIOObj& io, TEngine& engine, TStudentEditForm& edit, QWidget* parent = nullptr);

  QLineEdit* NumberEd() const { return number_; }
  QLineEdit* NameEd() const { return name_; }
  QComboBox* ClassEd() const { return class_; }
  QPushButton* ImportBtn() const { return import_; }
  // Opens the class-workbook import; unset, "Veri Al" does nothing.
  void SetImport(std::function<void()> open) { import_screen_ = std::move(open); }

 protected:
  void showEvent(QShowEvent* e) override;
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  int FindByPrefix(const std::string& text) const override;
  void DeleteRecord(int no) override;
  // F1 and "Yardım" do nothing here.
  bool ScreenKey(int key) override;

 private:
  void Import();

  TEngine& engine_;
  QLineEdit *number_, *name_;
  QComboBox* class_;
  QPushButton* import_;
  std::function<void()> import_screen_;
};

}  // namespace tabloria
