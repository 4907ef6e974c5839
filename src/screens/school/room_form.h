// TRoomForm ("DERSLİKLER"): the rooms, and their edit dialog TRoomEditForm. "Sınıfları Al" (and
// F1) makes a room of every class that has none of its name; closing saves the program.
#pragma once

#include <string>

#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

namespace tabloria {

class TEngine;

class TRoomEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TRoomEditForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *name_, *short_;
};

class TRoomForm : public TListScreen {
  Q_OBJECT
 public:
  TRoomForm(TIOObj& io, TEngine& engine, TRoomEditForm& edit, QWidget* parent = nullptr);

  QLineEdit* NameEd() const { return name_; }
  QLineEdit* ShortEd() const { return short_; }
  QPushButton* ClassesBtn() const { return classes_; }

 protected:
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  void DeleteRecord(int no) override;
  void MoveRecord(int no, int delta) override;
  bool ScreenKey(int key) override;
  void Closing() override;

 private:
  void TakeClasses();

  TEngine& engine_;
  QLineEdit *name_, *short_;
  QPushButton* classes_;
};

}  // namespace tabloria
