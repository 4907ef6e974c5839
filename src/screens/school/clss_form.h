// TClssForm ("SINIFLAR"): the classes with their weekly elective hours, and their edit dialog
// TClssEditForm. A class the sibling product lacks shows its row number in red; F5 copies the
// hours of the class above; closing saves the program.
#pragma once

#include <string>

#include "app/sibling_lists.h"
#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

namespace tabloria {

class TEngine;

class TClssEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TClssEditForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *name_, *hours_;
};

class TClssForm : public TListScreen {
  Q_OBJECT
 public:
  TClssForm(TIOObj& io, TEngine& engine, TClssEditForm& edit, QWidget* parent = nullptr);

  QLineEdit* NameEd() const { return name_; }
  QLineEdit* HoursEd() const { return hours_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  // The hours stay for the next class.
  void ClearEntry() override;
  void DeleteRecord(int no) override;
  void MoveRecord(int no, int delta) override;
  bool ScreenKey(int key) override;
  void Closing() override;

 private:
  TEngine& engine_;
  QLineEdit *name_, *hours_;
  NameSet sibling_names_;
};

}  // namespace tabloria
