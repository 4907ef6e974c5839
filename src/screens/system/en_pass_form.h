// The entry password: TEnPassForm ("KULLANICI ŞİFRESİ") asks for it when the program starts,
// TEnPassEditForm ("ŞİFRE DEĞİŞTİR") sets a new one. The password is machine-wide (global.prg).
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "data/io_obj.h"
#include "screens/kit/edit_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tabloria {

// The edit dialog of the one machine-wide password: it opens with both boxes empty, whatever
// record number it is given.
class TEnPassEditForm : public TEditDialog {
  Q_OBJECT
 public:
  TEnPassEditForm(TIOObj& io, QWidget* parent = nullptr);

  QLineEdit* NewPassEd() const { return first_; }
  QLineEdit* RepeatPassEd() const { return second_; }

 protected:
  void Load(int no) override;
  bool OkEnabled() const override;
  std::string Save(int no) override;

 private:
  TIOObj& io_;
  QLineEdit* first_;
  QLineEdit* second_;
};

class TEnPassForm : public QDialog {
  Q_OBJECT
 public:
  TEnPassForm(TIOObj& io, TEnPassEditForm& edit_form, QWidget* parent = nullptr);

  QLineEdit* PassEd() const { return pass_; }
  QCheckBox* NoPromptChk() const { return no_prompt_; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* ChangeBtn() const { return change_; }
  QLabel* InfoLabel(int i) const { return labels_[i]; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateButtons();
  void ShowInstructions();

  TIOObj& io_;
  TEnPassEditForm& edit_form_;
  QLineEdit* pass_;
  QCheckBox* no_prompt_;
  QPushButton* ok_;
  QPushButton* change_;
  std::array<QLabel*, 6> labels_{};
};

}  // namespace tabloria
