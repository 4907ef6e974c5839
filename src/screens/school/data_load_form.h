// TDataLoadForm ("VERİ AL"): gives each class the workbook of its students from a chosen folder,
// sets the worksheet columns of number, name and surname, and opens the import report.
#pragma once

#include <QDialog>
#include <filesystem>

#include "data/io_obj.h"
#include "data/list_view.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tabloria {

class TDataReportForm;
class TListGrid;

class TDataLoadForm : public QDialog {
  Q_OBJECT
 public:
  TDataLoadForm(TIOObj& io, TDataReportForm& report, QWidget* parent = nullptr);

  // Shows the folder and lists its workbooks (what choosing a file in the folder dialog does).
  void ShowFolder(const std::filesystem::path& folder);

  int ClssNo() const { return clss_no_; }
  TListGrid* ClssGrid() const { return grid_; }
  QListWidget* FileList() const { return files_; }
  QLineEdit* FolderEd() const { return folder_; }
  QLineEdit* NumberColEd() const { return number_col_; }
  QLineEdit* NameColEd() const { return name_col_; }
  QLineEdit* SurnameColEd() const { return surname_col_; }
  QPushButton* ImportBtn() const { return import_; }
  QPushButton* DeleteBtn() const { return delete_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ChooseFolder();
  void AssignSelected();
  void ClearCurrent();
  void StartImport();
  QLineEdit* ColumnField(const char* name);

  TIOObj& io_;
  TDataReportForm& report_;
  TViewObj cl_obj_;
  TListGrid* grid_;
  QLineEdit *folder_, *number_col_, *name_col_, *surname_col_;
  QListWidget* files_;
  QPushButton *settings_, *find_, *import_, *delete_, *close_;
  std::filesystem::path folder_path_;
  int clss_no_ = 0;
};

}  // namespace tabloria
