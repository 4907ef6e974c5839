/*
 * Builds the frame's controls and drives one export from the file question to the closing
 * messages. Run asks for a path, locks the buttons, hands the panel's hooks to the screen's Export
 * and unlocks again. The outcome then decides which of Exported, Caution and the error message
 * follow.
 */
#include "screens/print/workbook_screen.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/log.h"
#include "output/export_outcome.h"
#include "output/workbook_export.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/print/workbook_file_dialog.h"

namespace tabloria {

TWorkbookScreen::TWorkbookScreen(TIOObj& io, const char* class_name, const QString& caption,
                                 int height, QWidget* parent)
    : QDialog(parent), io_(io) {
  SetUpDialog(this, class_name, caption, 360, height);
  // Still empty here: a derived screen's constructor runs later and can add its fields through
  // Body().
  body_ = new QVBoxLayout;
  panel_ = new TRunPanel(this);
  excel_ = MakeButton("Excel'e Aktar", "ExcelBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body_);
  layout->addStretch();
  layout->addWidget(panel_);
  layout->addLayout(ButtonRow({excel_, close_}));
  connect(excel_, &QPushButton::clicked, this, &TWorkbookScreen::Run);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TWorkbookScreen::ShowCounter(int pages) {
  panel_->BookHooks().Show(pages);
}

void TWorkbookScreen::reject() {
  // The run lets window events through; closing under it would end the screen mid-export.
  if (panel_->running()) return;
  QDialog::reject();
}

void TWorkbookScreen::Run() {
  const QString file = AskSaveWorkbook(this);
  if (file.isEmpty()) return;
  excel_->setEnabled(false);
  close_->setEnabled(false);
  panel_->Begin();
  const ExportOutcome out = RunExport([&] { Export(PathFromQ(file), panel_->BookHooks()); });
  panel_->End();
  excel_->setEnabled(true);
  close_->setEnabled(true);
  // The outcome may carry both a written file and an error: the user then sees both messages, but
  // Exported() is skipped.
  if (out.written && out.error.empty()) Exported();
  if (out.written) {
    // Asked after Exported(), so it sees any state that call changed.
    const std::string caution = Caution();
    ShowWarning(
        QString::fromUtf8(kExportDone) + (caution.empty() ? QString() : "\n\n" + Q(caution)), this);
  }
  if (!out.error.empty()) {
    Log(metaObject()->className(), "Export", out.error);
    ShowWarning(Q(out.error), this);
  }
}

}  // namespace tabloria
