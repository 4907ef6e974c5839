#include "screens/system/screen_set.h"

#include <cstdlib>

#include <QCoreApplication>

#include "app/demo_school.h"
#include "app/help_page.h"
#include "app/main_commands.h"
#include "app/support_request.h"
#include "backup/cloud_settings.h"
#include "backup/net_backup.h"
#include "backup/update_program.h"
#include "common/log.h"
#include "common/platform.h"
#include "screens/prep/cm_close_form.h"
#include "screens/prep/prep_option_form.h"
#include "screens/prep/table_form.h"
#include "screens/print/hours_form.h"
#include "screens/print/preview_form.h"
#include "screens/print/print_menu_form.h"
#include "screens/print/prn_ch_form.h"
#include "screens/school/clss_form.h"
#include "screens/school/copy_les_form.h"
#include "screens/school/lesson_form.h"
#include "screens/school/room_form.h"
#include "screens/school/st_le_form.h"
#include "screens/school/st_lx_form.h"
#include "screens/school/student_form.h"
#include "screens/school/teacher_form.h"
#include "screens/system/backup_form.h"
#include "screens/system/en_pass_form.h"
#include "screens/system/main_form.h"
#include "screens/system/maintenance_form.h"
#include "screens/system/net_backup_form.h"
#include "screens/system/option_form.h"
#include "screens/system/prog_form.h"
#include "screens/system/support_form.h"

namespace tabloria {
namespace {

CloudSettings ReadCloudSettings(const std::filesystem::path& home) {
  try {
    return LoadCloudSettings(home, ProcessEnvironment());
  } catch (const std::exception& e) {
    Log("TScreenSet", "CloudSettings", e.what());
    return {};
  }
}

// Which screen each command of the main window opens (by its class name).
struct OpenerRow {
  MainCommand command;
  const char* screen;
};
constexpr OpenerRow kOpeners[] = {
    {MainCommand::Programs, "TProgForm"},
    {MainCommand::Backup, "TBackupForm"},
    {MainCommand::Maintenance, "TMaintenanceForm"},
    {MainCommand::Settings, "TOptionForm"},
    {MainCommand::EntryPassword, "TEnPassForm"},
    {MainCommand::Support, "TfrmSupport"},
    {MainCommand::Contact, "TfrmCommunication"},
    {MainCommand::NetBackup, "TfrmBackupManager"},
    {MainCommand::Lessons, "TLessonForm"},
    {MainCommand::Classes, "TClssForm"},
    {MainCommand::Rooms, "TRoomForm"},
    {MainCommand::Teachers, "TTeacherForm"},
    {MainCommand::Printing, "TPrintMenuForm"},
    {MainCommand::Students, "TStudentForm"},
    {MainCommand::Choices, "TStLeForm"},
    {MainCommand::Preparation, "TTableForm"},
};

}  // namespace

TScreenSet::TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form)
    : io_(io), engine_(engine), main_(main_form), screens_(main_form) {
  SetUpCloud();
  CreateScreens();
  RegisterOpeners();

  // A new home opens on the demo school instead of an empty program.
  main_.SetAfterLoad([this] {
    if (!demo_on_empty || demo_checked_) return;
    demo_checked_ = true;
    if (IsSchoolEmpty(io_)) {
      FillDemoSchool(io_, DemoOptions{});
      io_.SaveAll();
      io_.SaveOptions();
    }
  });
}

void TScreenSet::SetUpCloud() {
  const CloudSettings cloud = ReadCloudSettings(io_.folders.Home);
  net_client_ =
      std::make_unique<TAWS3ClientNetBackup>(S3Connection::From(cloud), cloud.backup_bucket);
  if (cloud.update_bucket.empty()) return;
  update_client_ = std::make_unique<TAWS3ClientUpdateProgram>(
      S3Connection::From(cloud), cloud.update_bucket, cloud.update_public_key);
  update_runner_ = std::make_unique<UpdateCheckRunner>(*update_client_);
  main_.SetUpdateCheck(
      [this] {
        return update_runner_->Check(io_.folders.DataRoot,
                                     [] { QCoreApplication::processEvents(); });
      },
      update_client_->ProgramName());
}

void TScreenSet::CreateScreens() {
  auto& lessons = screens_.Create<TLessonForm>(io_, engine_, screens_.Create<TLessonEditForm>(io_));
  const char* help_env = std::getenv(kHelpUrlVariable);
  lessons.SetHelpAddress(HelpPageAddress(
      io_.folders.Home, help_env ? std::optional<std::string>(help_env) : std::nullopt));
  screens_.Create<TClssForm>(io_, engine_, screens_.Create<TClssEditForm>(io_));
  screens_.Create<TRoomForm>(io_, engine_, screens_.Create<TRoomEditForm>(io_));
  screens_.Create<TTeacherForm>(io_, engine_, screens_.Create<TTeacherEditForm>(io_));
  screens_.Create<TStudentForm>(io_, engine_, screens_.Create<TStudentEditForm>(io_));
  screens_.Create<TProgForm>(io_);
  screens_.Create<TBackupForm>(io_);
  screens_.Create<TMaintenanceForm>(io_);
  auto& previous_years = screens_.Create<TProgCopyForm>(io_);
  auto& choices = screens_.Create<TStLeForm>(io_, engine_);
  choices.SetHistoryImport([&previous_years] { previous_years.exec(); });
  screens_.Create<TStLxForm>(io_, engine_);
  screens_.Create<TCopyLesForm>(io_, engine_);
  auto& en_pass_edit = screens_.Create<TEnPassEditForm>(io_);
  screens_.Create<TEnPassForm>(io_, en_pass_edit);
  screens_.Create<TOptionForm>(io_);
  screens_.Create<TfrmCommunication>();
  auto& support = screens_.Create<TfrmSupport>(io_);
  const char* support_env = std::getenv(kSupportUrlVariable);
  support.SetAddress(ReadSupportAddress(
      io_.folders.Home, support_env ? std::optional<std::string>(support_env) : std::nullopt));
  auto& preview = screens_.Create<TPreviewForm>(io_, screens_.Create<TPrnChForm>(),
                                                screens_.Create<THoursForm>(io_));
  screens_.Create<TPrintMenuForm>(io_, preview);
  auto& net_backup = screens_.Create<TfrmBackupManager>(io_, *net_client_);
  net_backup.SetServiceMode(IsServiceMode(platform::ExecutablePath()));
  CreatePreparation();
}

void TScreenSet::CreatePreparation() {
  auto& table = screens_.Create<TTableForm>(io_, screens_.Create<TProgramHazirlamaOptionForm>(io_),
                                            screens_.Create<TCmCloseForm>(io_));
  auto* student_lessons = screens_.Find<TStLxForm>();
  table.SetStudentLessons([student_lessons](int student) {
    student_lessons->student_no = student;
    student_lessons->exec();
  });
  auto* copy = screens_.Find<TCopyLesForm>();
  table.SetLessonCopy([copy](int student) {
    copy->copy_student = student;
    copy->exec();
  });
}

void TScreenSet::RegisterOpeners() {
  for (const OpenerRow& row : kOpeners) {
    QDialog* screen = screens_.FindByName(row.screen);
    if (screen == nullptr) continue;
    main_.SetOpener(row.command,
                    [screen](QWidget*) { return screen->exec() == QDialog::Accepted; });
  }
}

TScreenSet::~TScreenSet() = default;

}  // namespace tabloria
