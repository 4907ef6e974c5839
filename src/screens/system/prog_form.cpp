#include "screens/system/prog_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/programs.h"
#include "common/text.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace {

// Row number, education year, name.
void SetUpProgramGrid(TListGrid* grid, TViewObj& view) {
  view.SetUp({ProgramColumn::Row, ProgramColumn::EduYear, ProgramColumn::Name});
  grid->SetColumnWidths({30, 70, 200});
}

}  // namespace

TProgForm::TProgForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TProgForm", "PROGRAMLAR", 370, 410);
  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName("ProgGrid");
  SetUpProgramGrid(grid_, view_);

  panel_ = new QWidget(this);
  panel_->setObjectName("EntryPanel");
  auto* entry = new QGridLayout(panel_);
  entry->setContentsMargins(0, 0, 0, 0);
  year_ = AddLabelledEdit(entry, "Eğitim Öğretim Yılı", "YearEd", panel_);
  year_->setMaxLength(9);
  BindTyping(year_, TypeEduYear);
  name_ = AddLabelledEdit(entry, "Program Adı", "NameEd", panel_);
  name_->setMaxLength(100);
  BindTyping(name_, [](std::string_view t) { return TurkishUpper(t); });
  save_ = MakeButton("Kaydet", "SaveBtn", panel_);
  cancel_ = MakeButton("Vazgeç", "CancelBtn", panel_);
  auto* entry_buttons = ButtonRow({save_, cancel_});
  entry->addLayout(entry_buttons, entry->rowCount(), 0, 1, 2);
  panel_->hide();

  add_ = MakeButton("Ekle", "AddBtn", this);
  edit_ = MakeButton("Düzelt", "EditBtn", this);
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  open_ = MakeButton("Programı Aç", "OpenBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* buttons = new QGridLayout;
  buttons->addWidget(add_, 0, 0);
  buttons->addWidget(edit_, 0, 1);
  buttons->addWidget(delete_, 0, 2);
  buttons->addWidget(open_, 1, 0, 1, 2);
  buttons->addWidget(close_, 1, 2);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  for (const char* t : {"F4=Kaydet", "F5=Aç", "F7=Sil", "Enter=Düzelt"}) {
    status->addWidget(new QLabel(t, status), 1);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(panel_);
  layout->addLayout(buttons);
  layout->addWidget(status);

  connect(add_, &QPushButton::clicked, this, [this] { StartEntry(TDataEditingState::desInsert); });
  connect(edit_, &QPushButton::clicked, this, [this] { StartEntry(TDataEditingState::desEdit); });
  connect(save_, &QPushButton::clicked, this, &TProgForm::SaveEntry);
  connect(cancel_, &QPushButton::clicked, this, &TProgForm::EndEntry);
  connect(open_, &QPushButton::clicked, this, &TProgForm::OpenSelected);
  connect(delete_, &QPushButton::clicked, this, &TProgForm::DeleteSelected);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(year_, &QLineEdit::textChanged, this, &TProgForm::UpdateButtons);
  connect(name_, &QLineEdit::textChanged, this, &TProgForm::UpdateButtons);
  connect(grid_, &TListGrid::currentNoChanged, this, &TProgForm::UpdateButtons);
  connect(grid_, &TListGrid::enterPressed, this, [this] {
    if (edit_->isEnabled()) edit_->click();
  });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
    if (edit_->isEnabled()) edit_->click();
  });
}

void TProgForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  state_ = TDataEditingState::desRead;
  panel_->hide();
  io_.LoadAll();
  Fill();
  grid_->SetCurrentRowIndex(1);
  UpdateButtons();
  grid_->setFocus();
}

void TProgForm::Fill() {
  view_.ClearRows();
  for (const ProgType& p : io_.Progs.items) view_.AddRow(p.No);
  grid_->Refresh();
}

void TProgForm::UpdateButtons() {
  const bool empty = io_.Progs.items.empty();
  edit_->setEnabled(!empty);
  delete_->setEnabled(!empty && grid_->CurrentRowIndex() != 1 &&
                      CanDeleteProgram(io_, grid_->CurrentNo()));
  open_->setEnabled(!empty);
  save_->setEnabled(state_ != TDataEditingState::desRead && !year_->text().isEmpty() &&
                    !name_->text().isEmpty());
}

void TProgForm::StartEntry(TDataEditingState state) {
  if (state == TDataEditingState::desEdit) {
    const ProgType* p = io_.Progs.Find(grid_->CurrentNo());
    if (p == nullptr) return;
    year_->setText(Q(p->EduYear.get()));
    name_->setText(Q(p->Name.get()));
  }
  state_ = state;
  panel_->show();
  year_->setFocus();
  UpdateButtons();
}

void TProgForm::EndEntry() {
  state_ = TDataEditingState::desRead;
  year_->clear();
  name_->clear();
  panel_->hide();
  grid_->setFocus();
  UpdateButtons();
}

void TProgForm::SaveEntry() {
  if (!save_->isEnabled()) return;
  if (state_ == TDataEditingState::desInsert) {
    AddProgram(io_, S(year_->text()), S(name_->text()));
    Fill();
  } else {
    EditProgram(io_, grid_->CurrentNo(), S(year_->text()), S(name_->text()));
    grid_->viewport()->update();
  }
  EndEntry();
}

void TProgForm::OpenSelected() {
  const int no = grid_->CurrentNo();
  if (no == 0) return;
  OpenProgram(io_, no);
  accept();
}

void TProgForm::DeleteSelected() {
  if (!delete_->isEnabled()) return;
  if (!AskConfirm("Bu kayıt silinecek !", this)) return;
  const int row = grid_->CurrentRowIndex();
  DeleteProgram(io_, grid_->CurrentNo());
  Fill();
  grid_->SetCurrentRowIndex(view_.RowCount() == 1 ? 1 : row);
  UpdateButtons();
}

void TProgForm::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F4:
      SaveEntry();
      return;
    case Qt::Key_F5:
      OpenSelected();
      return;
    case Qt::Key_F7:
      DeleteSelected();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

void TProgForm::done(int result) {
  // Texts changed with "Kaydet" are kept even when the screen is left with "Kapat".
  SaveCatalogue(io_);
  QDialog::done(result);
}

TProgCopyForm::TProgCopyForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TProgCopyForm", "ÖĞRENCİLERİN ÖNCEKİ YILLARDA ALDIĞI DERSLER", 370, 330);
  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName("ProgGrid");
  SetUpProgramGrid(grid_, view_);
  copy_ = MakeButton("Kopyala", "CopyBtn", this);
  cancel_ = MakeButton("İptal", "CancelBtn", this);
  auto* buttons = ButtonRow({copy_, cancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this, [this] {
    if (const int no = grid_->CurrentNo(); no != 0) {
      ImportPreviousYears(io_, no);
      accept();
    }
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TProgCopyForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  view_.ClearRows();
  for (const ProgType& p : io_.Progs.items) {
    if (p.No != io_.CurrentProgNo) view_.AddRow(p.No);
  }
  grid_->Refresh();
  grid_->setFocus();
}

}  // namespace tabloria
