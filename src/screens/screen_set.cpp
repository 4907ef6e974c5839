#include "screens/screen_set.h"

#include <cstdlib>

#include "app/support_request.h"
#include "screens/backup_form.h"
#include "screens/en_pass_form.h"
#include "screens/main_form.h"
#include "screens/maintenance_form.h"
#include "screens/option_form.h"
#include "screens/prog_form.h"
#include "screens/support_form.h"

namespace tabloria {
namespace {

// An opener showing dialog modally; true when it closed with OK.
TMainForm::Opener Modal(QDialog& dialog) {
  return [&dialog](QWidget*) { return dialog.exec() == QDialog::Accepted; };
}

}  // namespace

TScreenSet::TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form)
    : io_(io), engine_(engine), main_(main_form) {
  // Each screen belongs to the main window so that it is centred over it and shares its style.
  QWidget* owner = &main_;
  prog_ = std::make_unique<TProgForm>(io_, owner);
  backup_ = std::make_unique<TBackupForm>(io_, owner);
  maintenance_ = std::make_unique<TMaintenanceForm>(io_, owner);
  prog_copy_ = std::make_unique<TProgCopyForm>(io_, owner);
  en_pass_edit_ = std::make_unique<TEnPassEditForm>(io_, owner);
  en_pass_ = std::make_unique<TEnPassForm>(io_, *en_pass_edit_, owner);
  option_ = std::make_unique<TOptionForm>(io_, owner);
  communication_ = std::make_unique<TfrmCommunication>(owner);
  support_ = std::make_unique<TfrmSupport>(io_, owner);
  const char* support_env = std::getenv(kSupportUrlVariable);
  support_->SetAddress(ReadSupportAddress(
      io_.folders.Home, support_env ? std::optional<std::string>(support_env) : std::nullopt));

  main_.SetOpener(MainCommand::Programs, Modal(*prog_));
  main_.SetOpener(MainCommand::Backup, Modal(*backup_));
  main_.SetOpener(MainCommand::Maintenance, Modal(*maintenance_));
  main_.SetOpener(MainCommand::Settings, Modal(*option_));
  main_.SetOpener(MainCommand::EntryPassword, Modal(*en_pass_));
  main_.SetOpener(MainCommand::Support, Modal(*support_));
  main_.SetOpener(MainCommand::Contact, Modal(*communication_));
}

TScreenSet::~TScreenSet() = default;

}  // namespace tabloria
