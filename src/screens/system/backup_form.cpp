/*
 * Shows one folder as two lists, its subfolders and its .zip files, and runs saving, restoring and
 * deleting on them. Each folder change, from the drive box, the folder list or the form being
 * shown, goes through SetFolder, which stores the path and refills both lists; RefreshFiles
 * refills just the files and ends in UpdateButtons. The buttons follow two things, the typed name
 * and the selected file. A restore leaves the form open and is remembered in a flag, from which
 * reject works out the dialog's result.
 */
#include "screens/system/backup_form.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/main_commands.h"
#include "backup/local_backup.h"
#include "common/log.h"
#include "common/platform_path.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace fs = std::filesystem;
namespace {

constexpr const char* kParent = "..";

// Lists either the subfolders or the .zip files of a folder by name, sorted by their UTF-8 bytes.
// A folder that can't be opened gives an empty list instead of an exception, and an entry whose
// kind can't be read is left out. The extension is compared exactly: "A1.zip" is listed, "A1.ZIP"
// is not.
std::vector<std::string> Entries(const fs::path& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code kind_ec;
    if (folders ? entry.is_directory(kind_ec)
                : entry.is_regular_file(kind_ec) && entry.path().extension() == ".zip") {
      names.push_back(platform::PathToUtf8(entry.path().filename()));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

fs::path TBackupForm::ProgramFolder() const {
  return io_.IsOpen() ? io_.ProgramFolder : CurrentProgramFolder(io_.folders);
}

TBackupForm::TBackupForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TBackupForm", "YEDEKLEME VE YEDEKTEN GERİ ALMA", 420, 370);
  drives_ = new QComboBox(this);
  drives_->setObjectName("DriveComboBox1");
  for (const QFileInfo& d : QDir::drives()) drives_->addItem(d.absoluteFilePath());
  dir_label_ = new QLabel(this);
  dir_label_->setObjectName("DirLabel");
  dir_label_->setWordWrap(true);
  dirs_ = new QListWidget(this);
  dirs_->setObjectName("DirectoryListBox1");
  files_ = new QListWidget(this);
  files_->setObjectName("FileListBox1");
  name_ = new QLineEdit(this);
  name_->setObjectName("Edit1");
  name_->setMaxLength(kBackupNameMax);
  const QString hint = "Yedekleme yapmak için dosya adını yazıp Kaydet'e tıklayın";
  name_->setToolTip(hint);
  name_->setPlaceholderText(hint);
  BindTyping(name_, TypeBackupName);
  save_ = MakeButton("Kaydet", "btnSave", this);
  undo_ = MakeButton("Geri Al", "btnUndo", this);
  del_ = MakeButton("Sil", "btnDel", this);
  close_ = MakeButton("Kapat", "btnClose", this);

  auto* left = new QVBoxLayout;
  left->addWidget(drives_);
  left->addWidget(dir_label_);
  left->addWidget(dirs_, 1);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 1);
  lists->addWidget(files_, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {save_, undo_, del_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(name_);
  layout->addLayout(buttons);

  connect(drives_, &QComboBox::activated, this,
          [this] { SetFolder(PathFromQ(drives_->currentText())); });
  // SetFolder clears this list and so deletes the item; the new path is built in full from its
  // text before that call.
  connect(dirs_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetFolder(item->text() == kParent ? folder_.parent_path() : folder_ / PathFromQ(item->text()));
  });
  // A mouse click selects after it makes the row current: follow the selection, not the row.
  connect(files_, &QListWidget::itemSelectionChanged, this, &TBackupForm::UpdateButtons);
  connect(name_, &QLineEdit::textChanged, this, &TBackupForm::UpdateButtons);
  connect(save_, &QPushButton::clicked, this, &TBackupForm::SaveClick);
  connect(undo_, &QPushButton::clicked, this, &TBackupForm::UndoClick);
  connect(del_, &QPushButton::clicked, this, &TBackupForm::DelClick);
  connect(close_, &QPushButton::clicked, this, &TBackupForm::reject);
}

void TBackupForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  restored_ = false;
  SetFolder(ProgramFolder());
}

void TBackupForm::SetFolder(const fs::path& folder) {
  folder_ = folder.lexically_normal();
  // A trailing separator is cut off, except at the root: "/data/x/.." normalises to "/data/" and
  // is kept as "/data". With the separator left on, parent_path() would only remove it and ".."
  // would stay in the same folder.
  if (folder_.has_filename() == false && folder_ != folder_.root_path()) {
    folder_ = folder_.parent_path();
  }
  const QString root = QFromPath(folder_.root_path());
  // Setting the index from code does not emit activated, so this does not call SetFolder again. A
  // root the box does not hold leaves it unchanged.
  if (const int i = drives_->findText(root); i >= 0) drives_->setCurrentIndex(i);
  dir_label_->setText(QFromPath(folder_));
  dirs_->clear();
  if (folder_ != folder_.root_path()) dirs_->addItem(kParent);
  for (const std::string& name : Entries(folder_, true)) dirs_->addItem(Q(name));
  RefreshFiles();
}

void TBackupForm::RefreshFiles() {
  files_->clear();
  for (const std::string& name : Entries(folder_, false)) files_->addItem(Q(name));
  files_->setCurrentRow(-1);
  UpdateButtons();
}

fs::path TBackupForm::SelectedFile() const {
  const QListWidgetItem* item = files_->currentItem();
  // The current row may be unselected, so both are checked.
  return item == nullptr || !item->isSelected() ? fs::path() : folder_ / PathFromQ(item->text());
}

void TBackupForm::UpdateButtons() {
  save_->setEnabled(!name_->text().isEmpty());
  const bool selected = !SelectedFile().empty();
  undo_->setEnabled(selected);
  del_->setEnabled(selected);
}

void TBackupForm::SaveClick() {
  if (name_->text().isEmpty()) return;
  if (!io_.IsOpen()) {
    ShowWarning(kMsgBackupNotOpened, this);
    return;
  }
  // The file name is put together before the box is cleared, since the message below still needs
  // it. If SaveBackup throws, the typed name stays in the box.
  const std::string file = S(name_->text()) + ".zip";
  SaveBackup(io_.ProgramFolder, folder_ / file);
  RefreshFiles();
  name_->clear();
  // The box keeps only A-Z and 0-9 as they are typed: say the name the backup really has.
  ShowWarning(Q("Yedek \"" + file + "\" adıyla kaydedildi."), this);
}

void TBackupForm::UndoClick() {
  const fs::path file = SelectedFile();
  if (file.empty()) return;
  if (!AskConfirm(Q(RestoreBackupQuestion(ProgramTitle(io_), file)), this)) return;
  try {
    RestoreBackup(ProgramFolder(), file);
  } catch (const std::exception& e) {
    Log(metaObject()->className(), "UndoClick", e.what());
    ShowWarning(kMsgRestoreRefused, this);
    return;
  }
  ShowWarning("Geri alma işlemi tamamlanmıştır.", this);
  restored_ = true;
  setResult(QDialog::Accepted);
}

void TBackupForm::DelClick() {
  const fs::path file = SelectedFile();
  if (file.empty()) return;
  if (AskConfirm(Q(DeleteBackupQuestion(file)), this)) DeleteBackup(file);
  RefreshFiles();
}

// The Close button, Escape and the window's own close button all end here. done() sets the result
// again, so the flag and not the earlier setResult decides it: after one restore the answer is
// Accepted.
void TBackupForm::reject() {
  done(restored_ ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace tabloria
