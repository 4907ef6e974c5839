// TScreenSet: every screen of the desktop program, created once at start-up, and the openers it
// registers with the main window. The screens live as long as the set.
#pragma once

#include <memory>

#include "data/io_obj.h"

namespace tabloria {

class TEngine;
class TMainForm;
class TProgForm;
class TProgCopyForm;
class TOptionForm;
class TEnPassForm;
class TEnPassEditForm;
class TMaintenanceForm;
class TBackupForm;
class TfrmSupport;
class TfrmBackupManager;
class TAWS3ClientNetBackup;
class TAWS3ClientUpdateProgram;
class UpdateCheckRunner;
class TfrmCommunication;

class TScreenSet {
 public:
  TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form);
  ~TScreenSet();

  // Fill an empty program with the demo school on the first activation.
  bool demo_on_empty = false;

  TProgForm& ProgForm() { return *prog_; }
  TProgCopyForm& ProgCopyForm() { return *prog_copy_; }
  TOptionForm& OptionForm() { return *option_; }
  TEnPassForm& EnPassForm() { return *en_pass_; }
  TEnPassEditForm& EnPassEditForm() { return *en_pass_edit_; }
  TMaintenanceForm& MaintenanceForm() { return *maintenance_; }
  TBackupForm& BackupForm() { return *backup_; }
  TfrmSupport& SupportForm() { return *support_; }
  TfrmBackupManager& NetBackupForm() { return *net_backup_; }
  TfrmCommunication& CommunicationForm() { return *communication_; }

 private:
  TIOObj& io_;
  TEngine& engine_;
  TMainForm& main_;
  std::unique_ptr<TProgForm> prog_;
  std::unique_ptr<TProgCopyForm> prog_copy_;
  std::unique_ptr<TBackupForm> backup_;
  std::unique_ptr<TMaintenanceForm> maintenance_;
  std::unique_ptr<TEnPassEditForm> en_pass_edit_;
  std::unique_ptr<TEnPassForm> en_pass_;
  std::unique_ptr<TOptionForm> option_;
  std::unique_ptr<TfrmSupport> support_;
  std::unique_ptr<TfrmCommunication> communication_;
  std::unique_ptr<TAWS3ClientNetBackup> net_client_;
  std::unique_ptr<TfrmBackupManager> net_backup_;
  std::unique_ptr<TAWS3ClientUpdateProgram> update_client_;
  std::unique_ptr<UpdateCheckRunner> update_runner_;
  bool demo_checked_ = false;
};

}  // namespace tabloria
