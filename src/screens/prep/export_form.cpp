/*
 * Shows whether the timetable can be exported and runs the export. Check fills the verdicts and
 * sets the export button, both on showing and after a refused export. RunExport accepts the dialog
 * only when the export was done, so an accepted result means the files were written.
 */
#include "screens/prep/export_form.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "app/sibling_exchange.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"

namespace tabloria {

TExportForm::TExportForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : QDialog(parent), io_(io), engine_(engine) {
  SetUpDialog(this, "TExportForm", "VELMORAT'E AKTAR", 560, 460);
  auto* layout = new QVBoxLayout(this);
  for (size_t k = 0; k < verdicts_.size(); ++k) {
    verdicts_[k] = new QLabel(this);
    // The names count from 1 while the array counts from 0: verdicts_[0] is "Verdict1", the label
    // Verdict(1) returns.
    verdicts_[k]->setObjectName(QString("Verdict%1").arg(k + 1));
    verdicts_[k]->setWordWrap(true);
    verdicts_[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(verdicts_[k]);
  }
  layout->addStretch();
  export_ = MakeButton("Velmorat'e Aktar", "ExportBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  layout->addLayout(ButtonRow({export_, close_}));
  connect(export_, &QPushButton::clicked, this, &TExportForm::RunExport);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TExportForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Check();
}

void TExportForm::Check() {
  const ExportCheck check = CheckExport(engine_);
  for (size_t k = 0; k < verdicts_.size(); ++k) {
    const ExportVerdict& v = check.verdicts[k];
    verdicts_[k]->setText(Q(v.text));
    QPalette look = verdicts_[k]->palette();
    // Black is set explicitly too, so a label that was red turns back once its check is fine.
    look.setColor(QPalette::WindowText, v.ok ? Qt::black : Qt::red);
    verdicts_[k]->setPalette(look);
  }
  export_->setEnabled(check.Ready());
}

void TExportForm::RunExport() {
  const ExportResult r = Export(engine_);
  // The engine's state may no longer match the verdicts on screen, so they are worked out again
  // after the message, and the dialog stays open.
  if (!r.done) {
    ShowWarning(Q(r.message), this);
    Check();
    return;
  }
  accept();
}

}  // namespace tabloria
