/*
 * Runs the class workbook import each time the dialog is shown and sorts its result into three
 * grids: students added, missing and moved. showEvent starts RunImport, which holds the caller
 * until the import returns but lets window events through by a pump hook. running_ covers that
 * whole call, and while it is set TakeMissing and DeleteMissing act as if nothing were selected.
 * Afterwards the current row of the missing grid travels through TakeMissing into s2_no_, the one
 * student DeleteMissing may remove, and RebuildMissing filters the kept list against the student
 * records again.
 */
#include "screens/school/data_report_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/log.h"
#include "engine/deletions.h"
#include "engine/engine.h"
#include "output/import_class_workbooks.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TDataReportForm::TDataReportForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TDataReportForm", "VERİ ALMA RAPORU", 760, 480);
  added_ = MakeListGrid(io_, s1_obj_, "AddedGrid", {40, 140, 45}, this);
  missing_ = MakeListGrid(io_, s2_obj_, "MissingGrid", {40, 140, 45}, this);
  moved_ = MakeListGrid(io_, s3_obj_, "MovedGrid", {40, 120, 40, 40}, this);
  for (TViewObj* v : {&s1_obj_, &s2_obj_}) {
    v->SetUp({StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
  }
  s3_obj_.SetUp({StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName,
                 StudentColumn::MarkClass});
  wait_ = new QLabel("Lütfen Bekleyin...", this);
  wait_->setObjectName("WaitLbl");
  wait_->hide();
  delete_ = MakeButton("Sil", "DeleteBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);

  auto* lists = new QGridLayout;
  const char* headings[] = {"YENİ EKLENEN ÖĞRENCİLER", "YENİ DOSYALARDA KAYDI OLMAYANLAR",
                            "SINIFI DEĞİŞENLER"};
  // The index ties heading, grid and count label together, and ShowCounts lists its views in the
  // same order: 0 added, 1 missing, 2 moved. Reordering one array alone would put counts under the
  // wrong list.
  TListGrid* grids[] = {added_, missing_, moved_};
  for (int i = 0; i < 3; ++i) {
    counts_[i] = new QLabel("0", this);
    lists->addWidget(new QLabel(headings[i], this), 0, i);
    lists->addWidget(grids[i], 1, i);
    lists->addWidget(counts_[i], 2, i);
  }
  lists->setRowStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wait_);
  layout->addLayout(lists, 1);
  layout->addLayout(ButtonRow({delete_, close_}));

  connect(missing_, &TListGrid::currentNoChanged, this, &TDataReportForm::TakeMissing);
  connect(delete_, &QPushButton::clicked, this, &TDataReportForm::DeleteMissing);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TDataReportForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  RunImport();
}

void TDataReportForm::RunImport() {
  // Nothing of an earlier run stays selectable: a deletion while the import applies its rows
  // would take a student from under it.
  running_ = true;
  missing_list_.clear();
  for (TViewObj* v : {&s1_obj_, &s2_obj_, &s3_obj_}) v->ClearRows();
  for (TListGrid* g : {added_, missing_, moved_}) g->Refresh();
  // With running_ already set this clears s2_no_ and turns the delete button off, whatever the
  // grid reports as current.
  TakeMissing();
  ShowCounts();
  wait_->show();
  QElapsedTimer since;
  since.start();
  WorkbookHooks hooks;
  // Holds a reference to the local timer, so the hook must not be kept beyond this method. At the
  // default 30 ms, a call 12 ms after the last pump returns at once, while one at 35 ms processes
  // events and restarts the clock. With 0 every call processes events.
  hooks.pump = [this, &since] {
    if (since.elapsed() < pump_every_ms_) return;
    QCoreApplication::processEvents();
    since.restart();
  };
  const ClassImportResult r = ImportClassWorkbooks(io_, hooks);
  // Has to come before RebuildMissing: TakeMissing reads the flag, and the delete button would
  // otherwise stay off.
  running_ = false;
  wait_->hide();
  for (const int s : r.added) s1_obj_.AddRow(s);
  for (const MovedStudent& m : r.moved) s3_obj_.AddRow(m.student, m.former_class);
  missing_list_ = r.missing;
  added_->Refresh();
  moved_->Refresh();
  RebuildMissing();
  // The lists are filled from the result in either case, but the data is saved only when the
  // import reports no error.
  if (r.error.empty()) {
    io_.SaveAll();
  } else {
    Log("TDataReportForm", "RunImport", r.error);
    ShowWarning(Q(r.error), this);
  }
}

void TDataReportForm::RebuildMissing() {
  s2_obj_.ClearRows();
  for (const int s : missing_list_) {
    // missing_list_ itself is not shortened. With 4, 9 and 12 in it and 9 deleted, the grid shows
    // 4 and 12 and the count reads 2.
    if (io_.Students.Find(s) != nullptr) s2_obj_.AddRow(s);
  }
  missing_->Refresh();
  TakeMissing();
  ShowCounts();
}

void TDataReportForm::TakeMissing() {
  s2_no_ = running_ ? 0 : missing_->CurrentNo();
  delete_->setEnabled(s2_no_ > 0);
}

void TDataReportForm::ShowCounts() {
  const TViewObj* views[] = {&s1_obj_, &s2_obj_, &s3_obj_};
  for (int i = 0; i < 3; ++i) counts_[i]->setText(QString::number(views[i]->RowCount()));
}

void TDataReportForm::DeleteMissing() {
  if (running_ || s2_no_ == 0) return;
  if (AskConfirm("Bu kayıt silinecek !", this)) {
    DeleteStudent(engine_, s2_no_);
    RebuildMissing();
  }
  TakeMissing();
}

}  // namespace tabloria
