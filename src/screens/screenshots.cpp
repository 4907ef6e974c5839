/*
 * Pictures the main window and each dialog into PNG files named after their classes, and counts
 * the files written. Dialogs are shown and hidden one after the other, while the main window stays
 * open behind them.
 */
#include "screens/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextEdit>

#include "screens/backup_form.h"
#include "screens/en_pass_form.h"
#include "screens/main_form.h"
#include "screens/maintenance_form.h"
#include "screens/net_backup_form.h"
#include "screens/option_form.h"
#include "screens/prog_form.h"
#include "screens/screen_set.h"
#include "screens/support_form.h"
#include "screens/warning_form.h"

namespace tabloria {
namespace {

bool Save(QWidget& w, const QString& folder, const QString& name) {
  w.show();
  w.raise();
  // Lets the pending layout and paint events run, so that the picture shows the finished window.
  QApplication::processEvents();
  // False when the file cannot be written. TProgForm, for example, goes to TProgForm.png in the
  // folder.
  return w.grab().save(QDir(folder).filePath(name + ".png"));
}

// A screen is shown without its modal loop, pictured and hidden again without closing, so that
// nothing it would do on OK happens.
bool SaveDialog(QWidget& w, const QString& folder, const QString& name) {
  const bool ok = Save(w, folder, name);
  w.hide();
  return ok;
}

}  // namespace

int SaveScreenshots(TMainForm& main_form, TScreenSet& screens, const QString& folder) {
  QDir().mkpath(folder);
  int saved = 0;
  // Each success adds 1, so a full run gives 12 and one failed file gives 11; a failure does not
  // stop the rest.
  saved += Save(main_form, folder, "TMainForm");
  saved += SaveDialog(screens.ProgForm(), folder, "TProgForm");
  saved += SaveDialog(screens.ProgCopyForm(), folder, "TProgCopyForm");
  saved += SaveDialog(screens.OptionForm(), folder, "TOptionForm");
  saved += SaveDialog(screens.EnPassForm(), folder, "TEnPassForm");
  saved += SaveDialog(screens.EnPassEditForm(), folder, "TEnPassEditForm");
  saved += SaveDialog(screens.MaintenanceForm(), folder, "TMaintenanceForm");
  saved += SaveDialog(screens.BackupForm(), folder, "TBackupForm");
  saved += SaveDialog(screens.NetBackupForm(), folder, "TfrmBackupManager");
  saved += SaveDialog(screens.SupportForm(), folder, "TfrmSupport");
  saved += SaveDialog(screens.CommunicationForm(), folder, "TfrmCommunication");
  // The set holds no warning window, so one is made here, given a sample text to show, and
  // destroyed on return.
  TWarningForm warning(&main_form);
  warning.TextArea()->setPlainText("Önce Seçmeli Dersleri oluşturmalısınız !");
  saved += SaveDialog(warning, folder, "TWarningForm");
  return saved;
}

}  // namespace tabloria
