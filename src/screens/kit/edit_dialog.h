// TEditDialog: the frame of a record's edit dialog — labelled fields with their typing rules,
// "Tamam" enabled only while the core's entry check holds, "İptal". Enter and F4 press "Tamam" when
// it is enabled, Escape presses "İptal". On "Tamam" the screen's Save step runs: a refusal is shown
// in the warning box and the dialog stays open; otherwise it closes with OK. The list screen opens
// it on one record.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "screens/kit/form_kit.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace tabloria {

class TEditDialog : public QDialog {
  Q_OBJECT
 public:
  TEditDialog(const char* class_name, const QString& caption, int width, int height,
              QWidget* parent = nullptr);

  // Shows the dialog on record no; true when it was saved ("Tamam").
  bool Open(int no);
  int RecordNo() const { return record_no_; }

  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }
  const std::vector<QLineEdit*>& Fields() const { return fields_; }

  // Re-evaluates "Tamam".
  void UpdateOk();

 protected:
  // Fills the fields from record no (the one the dialog was opened on).
  virtual void Load(int no) = 0;
  // The core's entry rule over the fields.
  virtual bool OkEnabled() const = 0;
  // Writes the fields into record no; returns the refusal to show, or an empty text.
  virtual std::string Save(int no) = 0;

  QLineEdit* AddField(const QString& label, const char* name, Typing typing, int max_typed);
  QComboBox* AddCombo(const QString& label, const char* name, Typing typing, int max_typed);

  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void OkClick();

  int record_no_ = 0;
  QGridLayout* fields_layout_;
  std::vector<QLineEdit*> fields_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tabloria
