#include "screens/system/screen_set.h"

#include <cstdlib>
#include <functional>
#include <iterator>

#include <QCoreApplication>

#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/help_page.h"
#include "app/main_commands.h"
#include "app/sibling_exchange.h"
#include "backup/cloud_settings.h"
#include "backup/net_backup.h"
#include "backup/support_request.h"
#include "backup/update_program.h"
#include "common/log.h"
#include "common/platform.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/apply_form.h"
#include "screens/prep/arrange_form.h"
#include "screens/prep/cm_close_form.h"
#include "screens/prep/entegre_form.h"
#include "screens/prep/export_form.h"
#include "screens/prep/prep_option_form.h"
#include "screens/prep/table_form.h"
#include "screens/print/change_list_form.h"
#include "screens/print/cn_print_form.h"
#include "screens/print/grid_exc_form.h"
#include "screens/print/hours_form.h"
#include "screens/print/le_print_form.h"
#include "screens/print/okul_exc_form.h"
#include "screens/print/preview_form.h"
#include "screens/print/print_menu_form.h"
#include "screens/print/prn_ch_form.h"
#include "screens/print/super_exc_form.h"
#include "screens/school/clss_form.h"
#include "screens/school/common_form.h"
#include "screens/school/copy_les_form.h"
#include "screens/school/data_load_form.h"
#include "screens/school/data_report_form.h"
#include "screens/school/div_gr_form.h"
#include "screens/school/div_le_form.h"
#include "screens/school/lesson_dlg_form.h"
#include "screens/school/lesson_form.h"
#include "screens/school/no_open_form.h"
#include "screens/school/null_form.h"
#include "screens/school/properties_form.h"
#include "screens/school/rele_form.h"
#include "screens/school/report_form.h"
#include "screens/school/room_form.h"
#include "screens/school/st_le_form.h"
#include "screens/school/st_lx_form.h"
#include "screens/school/student_form.h"
#include "screens/school/teacher_form.h"
#include "screens/school/tele2_form.h"
#include "screens/school/tele_form.h"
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

// Said instead of an assignment screen when no group is placed yet.
constexpr const char* kNoPlacedGroups =
    "Yerleşmiş grup yok: önce Program Hazırlama'da grupları yerleştirin.";

// How a command opens its screen, named by the screen's type: a renamed screen fails the build, a
// screen the set never created fails the start-up (TScreenRegistry::Get), and neither leaves a
// tile that does nothing.
using MakeOpener = TMainForm::Opener (*)(const TScreenRegistry&);

// The screen shown modally; true when it closed with OK.
template <class T>
TMainForm::Opener Shows(const TScreenRegistry& screens) {
  T& screen = screens.Get<T>();
  return [&screen](QWidget*) { return screen.exec() == QDialog::Accepted; };
}

// An assignment screen: it opens only on a timetable that has placed groups, and says so.
template <class T>
TMainForm::Opener ShowsPlaced(const TScreenRegistry& screens) {
  T& screen = screens.Get<T>();
  return [&screen](QWidget* parent) {
    if (!screen.BuildPlacedList()) {
      ShowWarning(QString::fromUtf8(kNoPlacedGroups), parent);
      return false;
    }
    return screen.exec() == QDialog::Accepted;
  };
}

// A screen's Open(...) as a command of another screen; the screen outlives every command.
template <class T>
auto OpenerOf(T& screen) {
  return std::bind_front(&T::Open, &screen);
}

// A screen that needs no input, shown modally by a command of another screen.
auto ExecOf(QDialog& screen) {
  return [&screen] { screen.exec(); };
}

struct OpenerRow {
  MainCommand command;
  MakeOpener opener;
};
constexpr OpenerRow kOpeners[] = {
    {MainCommand::Lessons, &Shows<TLessonForm>},
    {MainCommand::Classes, &Shows<TClssForm>},
    {MainCommand::Students, &Shows<TStudentForm>},
    {MainCommand::Rooms, &Shows<TRoomForm>},
    {MainCommand::Teachers, &Shows<TTeacherForm>},
    {MainCommand::Choices, &Shows<TStLeForm>},
    {MainCommand::Opening, &Shows<TCommonForm>},
    {MainCommand::Preparation, &Shows<TTableForm>},
    {MainCommand::TeacherAssignment, &ShowsPlaced<TTeleForm>},
    {MainCommand::RoomAssignment, &ShowsPlaced<TReleForm>},
    {MainCommand::Printing, &Shows<TPrintMenuForm>},
    {MainCommand::Backup, &Shows<TBackupForm>},
    {MainCommand::Programs, &Shows<TProgForm>},
    {MainCommand::ExcelImport, &Shows<TOkulExcForm>},
    {MainCommand::Maintenance, &Shows<TMaintenanceForm>},
    {MainCommand::Settings, &Shows<TOptionForm>},
    {MainCommand::NetBackup, &Shows<TfrmBackupManager>},
    {MainCommand::Support, &Shows<TfrmSupport>},
    {MainCommand::Contact, &Shows<TfrmCommunication>},
    {MainCommand::EntryPassword, &Shows<TEnPassForm>},
};

// EntryPassword is the last command: every command, tile or question, has its row.
constexpr bool OneOpenerPerCommand() {
  if (std::size(kOpeners) != static_cast<size_t>(MainCommand::EntryPassword) + 1) return false;
  for (size_t i = 0; i < std::size(kOpeners); ++i) {
    // The opener itself is not compared: a function's address is no constant under the
    // sanitizers, and every row names one.
    if (static_cast<size_t>(kOpeners[i].command) != i) return false;
  }
  return true;
}
static_assert(OneOpenerPerCommand(), "one opener per main window command, in MainCommand's order");

// The teacher and room assignment screens, the incomplete-case lists and the class workbook
// import, with the commands of other screens that open them.
void CreateAssignmentScreens(TScreenRegistry& screens, TIOObj& io, TEngine& engine,
                             TStLeForm& choices) {
  screens.Create<TTeleForm>(io, engine);
  screens.Create<TReleForm>(io, engine);
  screens.Create<TTele2Form>(io, engine);
  screens.Create<TReportForm>(io, engine);
  choices.SetIncompleteList(OpenerOf(screens.Create<TNullForm>(io)));
  auto& import_report = screens.Create<TDataReportForm>(io, engine);
  auto& class_workbooks = screens.Create<TDataLoadForm>(io, import_report);
  screens.Get<TStudentForm>().SetImport(ExecOf(class_workbooks));
}

}  // namespace

TScreenSet::TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form, bool demo_on_empty)
    : io_(io),
      engine_(engine),
      main_(main_form),
      screens_(main_form),
      demo_on_empty_(demo_on_empty) {
  SetUpCloud();
  CreateScreens();
  RegisterOpeners();

  // A new home opens on the demo school instead of an empty program.
  main_.SetAfterLoad([this] {
    if (!demo_on_empty_ || demo_checked_) return;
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
  screens_.Create<TProgForm>(io_, screens_.Create<TProgEditForm>(io_));
  screens_.Create<TBackupForm>(io_);
  screens_.Create<TMaintenanceForm>(io_);
  auto& choices = screens_.Create<TStLeForm>(io_, engine_);
  choices.SetHistoryImport(ExecOf(screens_.Create<TProgCopyForm>(io_)));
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
  auto& print_menu = screens_.Create<TPrintMenuForm>(io_, preview);
  print_menu.SetOpener(PrintMenuEntry::ExcelExport, ExecOf(screens_.Create<TSuperExcForm>(io_)));
  print_menu.SetOpener(PrintMenuEntry::Attendance, ExecOf(screens_.Create<TCnPrintForm>(io_)));
  print_menu.SetOpener(PrintMenuEntry::ChoiceSheet, ExecOf(screens_.Create<TLePrintForm>(io_)));
  print_menu.SetOpener(PrintMenuEntry::ChangeList, ExecOf(screens_.Create<TChangeListForm>(io_)));
  screens_.Create<TGridExcForm>(io_);
  screens_.Create<TOkulExcForm>(io_);
  auto& net_backup = screens_.Create<TfrmBackupManager>(io_, *net_client_);
  net_backup.SetServiceMode(IsServiceMode(platform::ExecutablePath()));
  // The run and link dialogs of the preparation screen and the sibling export.
  screens_.Create<TArrangeForm>(io_);
  screens_.Create<TApplyForm>(io_);
  screens_.Create<TEntegreForm>(io_);
  screens_.Create<TExportForm>(io_, engine_);
  CreateAssignmentScreens(screens_, io_, engine_, choices);

  // Opening lessons, splitting groups and moving students between lessons.
  auto& not_opened = screens_.Create<TNoOpenForm>(io_, engine_);
  screens_.Create<TCommonForm>(io_, engine_).SetNotOpened(ExecOf(not_opened));
  screens_.Create<TDivGrForm>(io_, engine_);
  screens_.Create<TPropertiesForm>(io_);
  auto& lesson_picker = screens_.Create<TLessonDlgForm>(io_);
  lesson_picker.SetLessonsScreen(ExecOf(screens_.Get<TLessonForm>()));
  auto& transfer = screens_.Create<TDivLeForm>(io_, engine_, lesson_picker);
  choices.SetTransfer([&transfer](int lesson) { transfer.Open(lesson); });
  CreatePreparation();
  WireOtherScreens();
}

void TScreenSet::CreatePreparation() {
  auto& table = screens_.Create<TTableForm>(io_, screens_.Create<TProgramHazirlamaOptionForm>(io_),
                                            screens_.Create<TCmCloseForm>(io_));
  table.SetStudentLessons(OpenerOf(screens_.Get<TStLxForm>()));
  table.SetLessonCopy(OpenerOf(screens_.Get<TCopyLesForm>()));
  table.SetArrange(OpenerOf(screens_.Get<TArrangeForm>()));
  table.SetFill(OpenerOf(screens_.Get<TApplyForm>()));
  table.SetLink(OpenerOf(screens_.Get<TEntegreForm>()));
  table.SetSplit(OpenerOf(screens_.Get<TDivGrForm>()));
  table.SetGroupProperties(OpenerOf(screens_.Get<TPropertiesForm>()));
  auto& teacher_choice = screens_.Get<TTele2Form>();
  teacher_choice.SetPlaceRestrictions(OpenerOf(screens_.Get<TCmCloseForm>()));
  table.SetTeacherChoice([this, &teacher_choice](int teacher, int group) {
    // The dialog tests availability on the main engine: give it the screen's view of the linked
    // programs and the sibling product first.
    LoadTeacherAvailability(engine_);
    return teacher_choice.Open(teacher, group);
  });
  table.SetReport(OpenerOf(screens_.Get<TReportForm>()));
  table.SetMissingAssignments(OpenerOf(screens_.Get<TNullForm>()));
  table.SetExactRun([this](PreparationSession& session) {
    // Runs beside the window: the screen's pump keeps it painting and "Durdur" ends the run.
    const ExactResult r = RunExactPlacement(session, {.seconds = 45});
    std::string text;
    for (const std::string& line : ExactReportLines(io_, r, session.UnplacedReasons())) {
      text += line + "\n";
    }
    return text;
  });
}

void TScreenSet::WireOtherScreens() {
  screens_.Get<TNullForm>().SetGridExport(OpenerOf(screens_.Get<TGridExcForm>()));
  screens_.Get<TTeleForm>().SetExport(ExecOf(screens_.Get<TExportForm>()));
}

void TScreenSet::RegisterOpeners() {
  for (const OpenerRow& row : kOpeners) main_.SetOpener(row.command, row.opener(screens_));
}

TScreenSet::~TScreenSet() = default;

}  // namespace tabloria
