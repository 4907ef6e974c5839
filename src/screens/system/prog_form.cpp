/*
 * Holds the program list, its edit dialog and the dialog that picks an earlier program to copy
 * lessons from. The base classes run the list and the editing and call the overrides here, which
 * pass the box texts to functions such as AddProgram and EditProgram. Programs are handled by
 * number, and 0 means that none is selected. The list screen loads the catalogue before it shows
 * and saves it in Closing, so the changes between work on the shared io_.
 */
#include "screens/system/prog_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/programs.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {
namespace {

// Row number, education year, name.
void SetUpProgramColumns(TViewObj& view) {
  // Both grids use this order, and their width lists must follow it: 30 for the row number, then
  // kYearWidth and kNameWidth.
  view.SetUp({ProgramColumn::Row, ProgramColumn::EduYear, ProgramColumn::Name});
}
constexpr int kYearWidth = 70, kNameWidth = 200;

// A free function because the layout goes to the base class constructor, before any member of
// TProgForm exists.
ListScreenLayout ProgLayout() {
  ListScreenLayout s;
  s.class_name = "TProgForm";
  s.caption = "PROGRAMLAR";
  s.width = 460;
  s.height = 450;
  s.grid_name = "ProgGrid";
  s.column_widths = {30, kYearWidth, kNameWidth};
  s.status_texts = {"F4=Kaydet", "F5=Aç", "F7=Sil", "Enter=Düzelt"};
  return s;
}

}  // namespace

TProgEditForm::TProgEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TProgEditForm", "PROGRAMLAR [DÜZELT]", 340, 140, parent), io_(io) {
  year_ = AddField("Eğitim Öğretim Yılı", "YearEd", Typing::Plain, 9);
  BindTyping(year_, TypeEduYear);
  name_ = AddField("Program Adı", "NameEd", Typing::Upper, 100);
}

void TProgEditForm::Load(int no) {
  // A number that is not found gives null and empties both boxes, so no text of the program edited
  // before remains.
  const ProgType* p = io_.Progs.Find(no);
  year_->setText(p ? Q(p->EduYear.get()) : QString());
  name_->setText(p ? Q(p->Name.get()) : QString());
}

bool TProgEditForm::OkEnabled() const {
  // The same test as for a new program in AddEnabled, so editing cannot bring in a text that
  // adding would refuse.
  return ProgramEntryValid(S(year_->text()), S(name_->text()));
}

std::string TProgEditForm::Save(int no) {
  EditProgram(io_, no, S(year_->text()), S(name_->text()));
  return {};
}

TProgForm::TProgForm(TIOObj& io, TProgEditForm& edit, QWidget* parent)
    : TListScreen(io, ProgLayout(), parent) {
  SetEditDialog(&edit);
  year_ = AddField("Eğitim Öğretim Yılı", "YearEd", Typing::Plain, 9);
  BindTyping(year_, TypeEduYear);
  name_ = AddField("Program Adı", "NameEd", Typing::Upper, 100);
  open_ = MakeButton("Programı Aç", "OpenBtn", this);
  ExtraButtons()->addWidget(open_);
  connect(open_, &QPushButton::clicked, this, &TProgForm::OpenSelected);
  SetUpProgramColumns(View());
}

void TProgForm::showEvent(QShowEvent* e) {
  // Another program may have been opened or saved since: the list shows the catalogue on disk.
  io_.LoadAll();
  // Must follow the load, so that whatever the base class reads while showing comes from the fresh
  // catalogue.
  TListScreen::showEvent(e);
}

void TProgForm::FillRows(TViewObj& view) {
  // The view gets the numbers alone, in catalogue order.
  for (const ProgType& p : io_.Progs.items) view.AddRow(p.No);
}

bool TProgForm::AddEnabled() const {
  return ProgramEntryValid(S(year_->text()), S(name_->text()));
}

std::string TProgForm::AddRecord() {
  AddProgram(io_, S(year_->text()), S(name_->text()));
  return {};
}

bool TProgForm::DeleteEnabled(int no) const {
  return CanDeleteProgram(io_, no);
}

void TProgForm::DeleteRecord(int no) {
  DeleteProgram(io_, no);
}

bool TProgForm::ScreenKey(int key) {
  // Only F5 is handled here; false hands back the other keys, among them F4, F7 and Enter from the
  // status texts.
  if (key != Qt::Key_F5) return false;
  OpenSelected();
  return true;
}

void TProgForm::OpenSelected() {
  const int no = CurrentNo();
  // Guards both the button and F5: with no row selected, nothing is opened and the screen stays.
  if (no == 0) return;
  OpenProgram(io_, no);
  accept();
}

void TProgForm::Closing() {
  // Texts changed with "Düzelt" or added are kept even when the screen is left with "Kapat".
  SaveCatalogue(io_);
}

TProgCopyForm::TProgCopyForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TProgCopyForm", "ÖĞRENCİLERİN ÖNCEKİ YILLARDA ALDIĞI DERSLER", 370, 330);
  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName("ProgGrid");
  SetUpProgramColumns(view_);
  grid_->SetColumnWidths({30, kYearWidth, kNameWidth});
  copy_ = MakeButton("Kopyala", "CopyBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* buttons = ButtonRow({copy_, cancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this, [this] {
    // With no row selected the dialog stays open and nothing is imported.
    if (const int no = grid_->CurrentNo(); no != 0) {
      ImportPreviousYears(io_, no);
      accept();
    }
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TProgCopyForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog is reused, so without clearing, each showing would add the same programs again.
  view_.ClearRows();
  for (const ProgType& p : io_.Progs.items) {
    // The open program cannot be its own source: of programs 1, 2 and 3 with 2 open, the list
    // offers 1 and 3. If it is the only one, the list is empty.
    if (p.No != io_.CurrentProgNo) view_.AddRow(p.No);
  }
  // The rows were changed in view_ behind the grid's back, so the grid is refreshed once they are
  // complete.
  grid_->Refresh();
  grid_->setFocus();
}

}  // namespace tabloria
