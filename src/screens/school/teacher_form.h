// TTeacherForm ("ÖĞRETMENLER"): the teachers, with short names derived from their names, and
// their edit dialog TTeacherEditForm. A teacher the sibling product lacks shows its row number in
// red; "Veri Al" and the grid's menu import the sibling product's teachers.
#pragma once

#include <string>

#include "app/sibling_lists.h"
#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

class QMenu;

namespace tabloria {

class TEngine;

class TTeacherEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TTeacherEditForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *name_, *short_, *branch_;
};

class TTeacherForm : public TListScreen {
  Q_OBJECT
 public:
  TTeacherForm(TIOObj& io, TEngine& engine, TTeacherEditForm& edit, QWidget* parent = nullptr);

  QLineEdit* NameEd() const { return name_; }
  QLineEdit* BranchEd() const { return branch_; }
  QPushButton* ImportBtn() const { return import_; }
  QMenu* GridMenu() const { return menu_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  void DeleteRecord(int no) override;
  void MoveRecord(int no, int delta) override;
  int FindByPrefix(const std::string& text) const override;

 private:
  void Import();

  TEngine& engine_;
  QLineEdit *name_, *branch_;
  QPushButton* import_;
  QMenu* menu_;
  NameSet sibling_names_;
};

}  // namespace tabloria
