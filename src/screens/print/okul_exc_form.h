// TOkulExcForm: "VERİ AL", replaces the school data of the open program by a workbook of choices
// in the elective ("SEÇMELİ DERSLER") or the course ("KURS") layout. A workbook that cannot be
// read, or a stopped import, changes nothing; closing the screen writes the data files.
#pragma once

#include <QDialog>

#include "data/io_obj.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tabloria {

class TRunPanel;

class TOkulExcForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOkulExcForm(TIOObj& io, QWidget* parent = nullptr);

  QCheckBox* CourseBox() const { return course_; }
  QCheckBox* ElectiveBox() const { return elective_; }
  QLineEdit* FileEd() const { return file_; }
  QPushButton* OptionBtn() const { return find_; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }
  QLabel* WaitLabel() const { return wait_; }
  TRunPanel* Panel() const { return panel_; }

  // Ignored while an import runs.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  void UpdateButtons();
  void ChooseFile();
  void Convert();

  TIOObj& io_;
  QCheckBox* course_;
  QCheckBox* elective_;
  QLineEdit* file_;
  QPushButton* find_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* wait_;
  TRunPanel* panel_;
  bool running_ = false;
};

}  // namespace tabloria
