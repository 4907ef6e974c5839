// TLessonForm ("DERSLER"): the elective lessons, kept in alphabetical order, with their edit dialog
// TLessonEditForm. F1 and "Yardım" open the maker's training-video page; closing sets the
// even-hours flag the automatic placement reads.
#pragma once

#include <functional>
#include <string>

#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_screen.h"

namespace tabloria {

class TEngine;

class TLessonEditForm : public TEditDialog {
  Q_OBJECT
 public:
  explicit TLessonEditForm(TIOObj& io, QWidget* parent = nullptr);

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit *name_, *short_, *hours_;
};

class TLessonForm : public TListScreen {
  Q_OBJECT
 public:
  TLessonForm(TIOObj& io, TEngine& engine, TLessonEditForm& edit, QWidget* parent = nullptr);

  QLineEdit* NameEd() const { return name_; }
  QLineEdit* ShortEd() const { return short_; }
  QLineEdit* HoursEd() const { return hours_; }
  QPushButton* HelpBtn() const { return help_; }

  // The training-video page's address ("" when none is set) and how a page is opened (the
  // default browser unless a test says otherwise).
  void SetHelpAddress(std::string address) { help_address_ = std::move(address); }
  void SetPageOpener(std::function<void(const QString&)> open) { open_page_ = std::move(open); }

 protected:
  void FillRows(TViewObj& view) override;
  bool AddEnabled() const override;
  std::string AddRecord() override;
  void DeleteRecord(int no) override;
  void MoveRecord(int no, int delta) override;
  int FindByPrefix(const std::string& text) const override;
  bool ScreenKey(int key) override;
  void Closing() override;

 private:
  void OpenHelp();

  TEngine& engine_;
  QLineEdit *name_, *short_, *hours_;
  QPushButton* help_;
  std::string help_address_;
  std::function<void(const QString&)> open_page_;
};

}  // namespace tabloria
