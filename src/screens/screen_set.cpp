/*
 * Builds the screens and the network clients once, then hands the main window the functions that
 * open them. The openers and callbacks refer to objects held here, so the set must exist as long
 * as the main window may call them. Cloud settings are read on the way and decide whether an
 * update check is offered. The demo school is filled in later, from the callback after loading.
 */
#include "screens/screen_set.h"

#include <cstdlib>

#include <QCoreApplication>

#include "app/demo_school.h"
#include "app/support_request.h"
#include "backup/cloud_settings.h"
#include "backup/net_backup.h"
#include "backup/update_program.h"
#include "common/log.h"
#include "common/platform.h"
#include "screens/backup_form.h"
#include "screens/en_pass_form.h"
#include "screens/main_form.h"
#include "screens/maintenance_form.h"
#include "screens/net_backup_form.h"
#include "screens/option_form.h"
#include "screens/prog_form.h"
#include "screens/support_form.h"

namespace tabloria {
namespace {

// An opener showing dialog modally; true when it closed with OK.
TMainForm::Opener Modal(QDialog& dialog) {
  // Holds only a reference, so the dialog must outlive the opener. The parent passed in is
  // ignored, since each dialog already has its owner.
  return [&dialog](QWidget*) { return dialog.exec() == QDialog::Accepted; };
}

CloudSettings ReadCloudSettings(const std::filesystem::path& home) {
  try {
    return LoadCloudSettings(home, ProcessEnvironment());
  } catch (const std::exception& e) {
    // Settings that cannot be read are logged and replaced by default ones, so that the program
    // still starts.
    Log("TScreenSet", "CloudSettings", e.what());
    return {};
  }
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
  // Must exist before the password screen, which takes it by reference.
  en_pass_edit_ = std::make_unique<TEnPassEditForm>(io_, owner);
  en_pass_ = std::make_unique<TEnPassForm>(io_, *en_pass_edit_, owner);
  option_ = std::make_unique<TOptionForm>(io_, owner);
  communication_ = std::make_unique<TfrmCommunication>(owner);
  support_ = std::make_unique<TfrmSupport>(io_, owner);
  const char* support_env = std::getenv(kSupportUrlVariable);
  // getenv gives null for an unset variable, and a std::string must not be built from null;
  // nullopt stands for that case.
  support_->SetAddress(ReadSupportAddress(
      io_.folders.Home, support_env ? std::optional<std::string>(support_env) : std::nullopt));

  const CloudSettings cloud = ReadCloudSettings(io_.folders.Home);
  // Made before the backup screen that refers to it, and declared before it in the header, so it
  // is also destroyed after it.
  net_client_ =
      std::make_unique<TAWS3ClientNetBackup>(S3Connection::From(cloud), cloud.backup_bucket);
  net_backup_ = std::make_unique<TfrmBackupManager>(io_, *net_client_, owner);
  net_backup_->SetServiceMode(IsServiceMode(platform::ExecutablePath()));
  // With no update bucket both pointers stay null and the main window gets no update check.
  if (!cloud.update_bucket.empty()) {
    update_client_ = std::make_unique<TAWS3ClientUpdateProgram>(
        S3Connection::From(cloud), cloud.update_bucket, cloud.update_public_key);
    update_runner_ = std::make_unique<UpdateCheckRunner>(*update_client_);
    main_.SetUpdateCheck(
        [this] {
          // The check is given a way to process Qt events, so that the window can respond while it
          // runs.
          return update_runner_->Check(io_.folders.DataRoot,
                                       [] { QCoreApplication::processEvents(); });
        },
        update_client_->ProgramName());
  }

  // A new home opens on the demo school instead of an empty program.
  main_.SetAfterLoad([this] {
    // The flag is read when the callback runs, so it may be set after construction.
    if (!demo_on_empty || demo_checked_) return;
    // Set before looking at the data: the first activation decides, even when it finds a program
    // that is not empty.
    demo_checked_ = true;
    // All three lists must be empty; a single class is enough to keep the demo school out.
    if (io_.Lessons.items.empty() && io_.Classes.items.empty() && io_.Students.items.empty()) {
      FillDemoSchool(io_, DemoOptions{});
      io_.SaveAll();
      io_.SaveOptions();
    }
  });

  main_.SetOpener(MainCommand::Programs, Modal(*prog_));
  main_.SetOpener(MainCommand::Backup, Modal(*backup_));
  main_.SetOpener(MainCommand::Maintenance, Modal(*maintenance_));
  main_.SetOpener(MainCommand::Settings, Modal(*option_));
  main_.SetOpener(MainCommand::EntryPassword, Modal(*en_pass_));
  main_.SetOpener(MainCommand::Support, Modal(*support_));
  main_.SetOpener(MainCommand::Contact, Modal(*communication_));
  main_.SetOpener(MainCommand::NetBackup, Modal(*net_backup_));
}

// Defined here because the header only declares the screen types, and unique_ptr needs them
// complete to delete them. The set must go before the main window, which as Qt parent would delete
// the same screens.
TScreenSet::~TScreenSet() = default;

}  // namespace tabloria
