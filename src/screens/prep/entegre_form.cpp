/*
 * Edits the program links and the sibling switch held in io_.Global. A double click changes the
 * links at once, and FillLinks then rebuilds the right-hand list from the stored links, so there
 * is no cancelling them. The switch waits in its check box until done stores it. Open must supply
 * the session first, because done makes it read the availability again.
 */
#include "screens/prep/entegre_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/sibling_exchange.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TEntegreForm::TEntegreForm(TIOObj& io, QWidget* parent) : QDialog(parent), io_(io) {
  SetUpDialog(this, "TEntegreForm", "ENTEGRE PROGRAMLAR", 660, 400);
  progs_ = MakeListGrid(io_, prog_view_, "ProgGrid", {25, 200, 70}, this);
  links_ = MakeListGrid(io_, link_view_, "LinkGrid", {25, 200, 70}, this);
  for (TViewObj* v : {&prog_view_, &link_view_}) {
    v->SetUp({ProgramColumn::Row, ProgramColumn::Name, ProgramColumn::EduYear});
  }
  // Each grid as wide as its columns and a scroll bar, so no column is cut.
  progs_->setMinimumWidth(315);
  // The columns take 25 + 200 + 70 = 295, which leaves 20 of the 315 for the scroll bar.
  links_->setMinimumWidth(315);
  sibling_ = new QCheckBox("Velmorat Ders Programı", this);
  sibling_->setObjectName("SiblingBox");
  close_ = MakeButton("Kapat", "CloseBtn", this);

  auto* grids = new QGridLayout;
  grids->addWidget(new QLabel("Programlar", this), 0, 0);
  grids->addWidget(new QLabel("Bağlı Programlar", this), 0, 1);
  grids->addWidget(progs_, 1, 0);
  grids->addWidget(links_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addWidget(sibling_);
  layout->addLayout(ButtonRow({close_}));

  connect(progs_, &QAbstractItemView::doubleClicked, this, [this] {
    // CurrentNo gives 0 when there is no program to act on; then nothing is linked and the refill
    // shows the same links.
    if (const int no = progs_->CurrentNo()) LinkProgram(io_.Global, no);
    FillLinks();
  });
  connect(links_, &QAbstractItemView::doubleClicked, this, [this] {
    if (const int no = links_->CurrentNo()) UnlinkProgram(io_.Global, no);
    FillLinks();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TEntegreForm::Open(PreparationSession& session) {
  // Stored before exec, since done runs while exec is still waiting.
  session_ = &session;
  exec();
}

void TEntegreForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The rows are rebuilt on each showing; without clearing them first, every program would be
  // listed once more each time.
  prog_view_.ClearRows();
  for (const ProgType& p : io_.Progs.items) prog_view_.AddRow(p.No);
  progs_->Refresh();
  // Only 1 counts as on. A stored 2, for example, shows as unticked and is written back as 0 on
  // closing.
  sibling_->setChecked(io_.Global.SiblingLink == 1);
  FillLinks();
  progs_->setFocus();
}

void TEntegreForm::FillLinks() {
  link_view_.ClearRows();
  // The links sit in slots 1 to LinkCount, and the clamp keeps the index within 1 to 20: a count
  // of 25 reads 20 slots, a count of -1 reads none.
  const int n = std::clamp(io_.Global.LinkCount, 0, 20);
  for (int k = 1; k <= n; ++k) link_view_.AddRow(io_.Global.LinkedProgs[k]);
  links_->Refresh();
}

// Accepting and rejecting both end here, so the switch is stored however the dialog is closed. It
// is stored before the availability is read again, so that the new value is in place by then.
void TEntegreForm::done(int r) {
  io_.Global.SiblingLink = sibling_->isChecked() ? 1 : 0;
  if (session_ != nullptr) session_->ReadAvailability();
  QDialog::done(r);
}

}  // namespace tabloria
