/*
 * Ties a workbook file to each class and sets which columns hold number, name and surname, before
 * the report dialog is run for the import. ChooseFolder fills the file list, AssignSelected joins
 * the current file with the current class, and the column boxes write straight into io_.Option.
 * The commands rely on clss_no_, the current class or 0, and on folder_path_, the folder whose
 * files are listed. SaveAll runs before a folder is chosen and before an import.
 */
#include "screens/school/data_load_form.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/text.h"
#include "output/import_class_workbooks.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"
#include "screens/school/data_report_form.h"

namespace tabloria {
namespace {

// The settings field a column box edits.
int32_t& ColumnSetting(OptionType& o, const QString& name) {
  if (name == "NumberColEd") return o.NumberCol;
  if (name == "NameColEd") return o.NameCol;
  // Any other object name lands here, so a further column box needs its own test above or it would
  // overwrite the surname column.
  return o.SurnameCol;
}

}  // namespace

TDataLoadForm::TDataLoadForm(TIOObj& io, TDataReportForm& report, QWidget* parent)
    : QDialog(parent), io_(io), report_(report) {
  SetUpDialog(this, "TDataLoadForm", "VERİ AL", 720, 520);
  folder_ = new QLineEdit(this);
  folder_->setObjectName("FolderEd");
  folder_->setReadOnly(true);
  settings_ = MakeButton("", "SettingsBtn", this);
  settings_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  settings_->setToolTip("Ayarlar");
  find_ = MakeButton("Bul", "FindBtn", this);
  grid_ = MakeListGrid(io_, cl_obj_, "ClssGrid", {30, 80, 330}, this);
  cl_obj_.SetUp({ClassColumn::Row, ClassColumn::Name, ClassColumn::Workbook});
  files_ = new QListWidget(this);
  files_->setObjectName("FileListBox1");
  number_col_ = ColumnField("NumberColEd");
  name_col_ = ColumnField("NameColEd");
  surname_col_ = ColumnField("SurnameColEd");
  import_ = MakeButton("Veri Al", "ImportBtn", this);
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(settings_);
  folder_row->addWidget(find_);
  auto* columns = new QGridLayout;
  columns->addWidget(number_col_, 0, 0);
  columns->addWidget(new QLabel("Öğrenci No Sütünu", this), 0, 1);
  columns->addWidget(name_col_, 1, 0);
  columns->addWidget(new QLabel("Adı Sütunu", this), 1, 1);
  columns->addWidget(surname_col_, 2, 0);
  columns->addWidget(new QLabel("Soyadı Sütunu", this), 2, 1);
  columns->addWidget(new QLabel("Veriler 2 nci satırdan başlamalıdır", this), 3, 0, 1, 2);
  columns->addWidget(new QLabel("Soldaki değerler sütın numaralarıdır", this), 4, 0, 1, 2);
  columns->setRowStretch(5, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(files_, 1);
  right->addLayout(columns);
  auto* body = new QHBoxLayout;
  body->addWidget(grid_, 3);
  body->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Sınıflarınızın bulunduğu klasörü seçin", this));
  layout->addLayout(folder_row);
  layout->addLayout(body, 1);
  layout->addLayout(ButtonRow({import_, delete_, close_}));

  connect(grid_, &TListGrid::currentNoChanged, this, [this](int no) { clss_no_ = no; });
  connect(grid_, &QAbstractItemView::doubleClicked, this, &TDataLoadForm::AssignSelected);
  connect(files_, &QListWidget::itemDoubleClicked, this, &TDataLoadForm::AssignSelected);
  connect(settings_, &QPushButton::clicked, this, &TDataLoadForm::ChooseFolder);
  connect(find_, &QPushButton::clicked, this, &TDataLoadForm::ChooseFolder);
  connect(delete_, &QPushButton::clicked, this, &TDataLoadForm::ClearCurrent);
  connect(import_, &QPushButton::clicked, this, &TDataLoadForm::StartImport);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TDataLoadForm::ColumnField(const char* name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setFixedWidth(50);
  // Five digits reach 99999 at most, which fits the int32_t setting.
  edit->setMaxLength(5);
  BindTyping(edit, Typing::Digits);
  // Each change of text goes to the settings at once, so closing with Kapat does not undo it. The
  // object name picks the setting and must be set before the first change.
  connect(edit, &QLineEdit::textChanged, this,
          [this, edit] { ColumnSetting(io_.Option, edit->objectName()) = FieldNumber(edit); });
  return edit;
}

void TDataLoadForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  cl_obj_.ClearRows();
  for (const ClssType& c : io_.Classes.items) cl_obj_.AddRow(c.No);
  grid_->Refresh();
  clss_no_ = grid_->CurrentNo();
  OptionType& o = io_.Option;
  // Must come before the loop, which fills the boxes from these settings.
  SettleClassWorkbookColumns(o);
  for (QLineEdit* edit : {number_col_, name_col_, surname_col_}) {
    // Copied out first: setText below can fire textChanged, which writes to this same setting.
    const int value = ColumnSetting(o, edit->objectName());
    edit->setText(Q(IntToTextBlank(value)));
  }
  grid_->setFocus();
}

void TDataLoadForm::ShowFolder(const std::filesystem::path& folder) {
  // Kept as a path besides the displayed text, since AssignSelected builds the full file path from
  // it: folder /okul and item 9A.xls give /okul/9A.xls.
  folder_path_ = folder;
  folder_->setText(QFromPath(folder));
  files_->clear();
  const QDir dir(QFromPath(folder));
  // Both patterns are needed, as *.xls must match the whole name and so does not cover 9A.xlsx.
  files_->addItems(dir.entryList({"*.xls", "*.xlsx"}, QDir::Files, QDir::Name));
  // With the first file current, a double click on a class can assign at once.
  if (files_->count() > 0) files_->setCurrentRow(0);
}

void TDataLoadForm::ChooseFolder() {
  io_.SaveAll();
  const QString file = QFileDialog::getOpenFileName(
      this, "Aç", folder_->text(), "Excel 2003 (*.xls);;Excel 2007 ve sonrası (*.xlsx)");
  if (file.isEmpty()) return;
  // Only the folder of the picked file counts; the list starts at its first entry, whichever file
  // was picked.
  ShowFolder(PathFromQ(QFileInfo(file).absolutePath()));
}

void TDataLoadForm::AssignSelected() {
  const QListWidgetItem* item = files_->currentItem();
  // Reached by a double click on either list, so the other one may have no current row.
  if (item == nullptr || clss_no_ == 0) return;
  switch (AssignClassWorkbook(io_, clss_no_, folder_path_ / PathFromQ(item->text()))) {
    case AssignResult::PathTooLong:
      ShowWarning("Dosyanın yolu 250 karakterden uzun; dosyayı daha kısa bir yola taşıyın.", this);
      break;
    case AssignResult::PathNotStorable:
      ShowWarning(
          "Dosyanın yolunda saklanamayan bir harf var; dosyayı taşıyın veya adını "
          "değiştirin.",
          this);
      break;
    // These two show no message; the repaint below brings the class row up to date.
    case AssignResult::Assigned:
    case AssignResult::Refused:
      break;
  }
  grid_->viewport()->update();
}

void TDataLoadForm::ClearCurrent() {
  ClearClassWorkbook(io_, clss_no_);
  grid_->viewport()->update();
}

void TDataLoadForm::StartImport() {
  io_.SaveAll();
  report_.exec();
  // The report dialog is modal, so this line waits until it has closed.
  grid_->Refresh();
}

}  // namespace tabloria
