// TBackupForm ("YEDEKLEME VE YEDEKTEN GERİ ALMA"): makes, restores and deletes backups of the open
// program in a folder of the user's choice. Closes with OK when data was restored. A program that
// did not open can only be restored (into the folder the catalogue names), never backed up.
#pragma once

#include <QDialog>
#include <filesystem>

#include "data/io_obj.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tabloria {

class TBackupForm : public QDialog {
  Q_OBJECT
 public:
  TBackupForm(TIOObj& io, QWidget* parent = nullptr);

  // The folder the backups are written to and listed from.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // The selected backup's full path, empty when none is selected.
  std::filesystem::path SelectedFile() const;

  QComboBox* DriveComboBox1() const { return drives_; }
  QListWidget* DirectoryListBox1() const { return dirs_; }
  QListWidget* FileListBox1() const { return files_; }
  QLineEdit* Edit1() const { return name_; }
  QPushButton* btnSave() const { return save_; }
  QPushButton* btnUndo() const { return undo_; }
  QPushButton* btnDel() const { return del_; }
  QPushButton* btnClose() const { return close_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The open program's folder, or the catalogue's current one when the program did not open.
  std::filesystem::path ProgramFolder() const;
  void RefreshFiles();
  void UpdateButtons();
  void SaveClick();
  void UndoClick();
  void DelClick();

  TIOObj& io_;
  std::filesystem::path folder_;
  bool restored_ = false;
  QComboBox* drives_;
  QLabel* dir_label_;
  QListWidget* dirs_;
  QListWidget* files_;
  QLineEdit* name_;
  QPushButton *save_, *undo_, *del_, *close_;
};

}  // namespace tabloria
