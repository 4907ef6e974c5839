#include "app/main_commands.h"

#include <array>
#include <stdexcept>

#include "app/settings.h"
#include "common/text.h"

namespace tabloria {
namespace {

using enum MainCommand;
using enum AfterClose;
using G = CommandGuard;

constexpr std::array kRules = {
    CommandRule{Lessons, G::None, false, Nothing, nullptr},
    CommandRule{Classes, G::None, false, Nothing, nullptr},
    CommandRule{Students, G::None, false, Nothing, nullptr},
    CommandRule{Rooms, G::None, false, Nothing, nullptr},
    CommandRule{Teachers, G::None, false, Nothing, nullptr},
    CommandRule{Choices, G::LessonsAndStudents, false, SaveAlways, nullptr},
    CommandRule{Opening, G::LessonsAndStudents, false, Nothing, nullptr},
    CommandRule{Preparation, G::Groups, false, Nothing, "Önce Seçmeli Dersleri oluşturmalısınız !"},
    CommandRule{TeacherAssignment, G::Teachers, false, Nothing, nullptr},
    CommandRule{RoomAssignment, G::Rooms, false, Nothing, nullptr},
    CommandRule{Printing, G::None, true, Nothing, nullptr},
    CommandRule{Backup, G::None, true, ActivateOnOk, nullptr},
    CommandRule{Programs, G::None, true, ActivateOnOk, nullptr},
    CommandRule{ExcelImport, G::None, false, ActivateOnOk, nullptr},
    CommandRule{Maintenance, G::None, false, ActivateOnOk, nullptr},
    CommandRule{Settings, G::None, false, ActivateOnOk, nullptr},
    CommandRule{NetBackup, G::None, true, ReloadAlways, nullptr},
    CommandRule{Support, G::None, true, Nothing, nullptr},
    CommandRule{Contact, G::None, false, Nothing, nullptr},
    CommandRule{EntryPassword, G::None, false, Nothing, nullptr},
};

constexpr bool TableInCommandOrder() {
  for (size_t i = 0; i < kRules.size(); ++i) {
    if (static_cast<size_t>(kRules[i].command) != i) return false;
  }
  return true;
}
static_assert(TableInCommandOrder(), "one rule per command, in the order of MainCommand");

}  // namespace

const CommandRule& RuleOf(MainCommand command) {
  const auto i = static_cast<size_t>(command);
  if (i >= kRules.size()) throw std::out_of_range("RuleOf: unknown command");
  return kRules[i];
}

bool GuardHolds(const TIOObj& io, CommandGuard guard) {
  switch (guard) {
    case G::None:
      return true;
    case G::LessonsAndStudents:
      return !io.Lessons.items.empty() && !io.Students.items.empty();
    case G::Groups:
      return !io.Groups.items.empty();
    case G::Teachers:
      return !io.Teachers.items.empty();
    case G::Rooms:
      return !io.Rooms.items.empty();
  }
  return false;
}

void RunMainCommand(TIOObj& io, MainCommand command, const MainWindowHost& host) {
  const CommandRule& rule = RuleOf(command);
  if (!GuardHolds(io, rule.guard)) {
    if (rule.refusal != nullptr && host.warn) host.warn(rule.refusal);
    if (rule.after == SaveAlways) io.SaveAll();
    return;
  }
  if (rule.save_before) io.SaveAll();
  bool ok = false;
  try {
    ok = host.open && host.open(command);
  } catch (...) {
    if (rule.after == ReloadAlways) io.LoadAll();
    if (rule.after == SaveAlways) io.SaveAll();
    throw;
  }
  switch (rule.after) {
    case Nothing:
      break;
    case ActivateOnOk:
      if (ok && host.activate && !host.activate() && host.close) host.close();
      break;
    case ReloadAlways:
      io.LoadAll();
      break;
    case SaveAlways:
      io.SaveAll();
      break;
  }
}

std::string ProgramTitle(const TIOObj& io) {
  const ProgType* p = io.Progs.Find(io.CurrentProgNo);
  const std::string text = p != nullptr ? p->EduYear.get() + " " + p->Name.get() : std::string();
  return Utf8Left(text, 121);
}

bool ActivateMainWindow(TIOObj& io, bool password_allowed, const MainWindowHost& host) {
  io.LoadAll();
  if (host.warn) {
    for (const std::string& note : io.LoadNotes) host.warn(note);
  }
  if (host.after_load) host.after_load();
  if (host.prepare_backups) host.prepare_backups();
  if (host.show_title) host.show_title(ProgramTitle(io));
  const ProgType* first = io.Progs.Find(1);
  if (first == nullptr || first->Kurum_Kodu.empty()) {
    if (!host.open || !host.open(MainCommand::Settings)) return false;
  }
  io.Table.PeriodUnit = 1;
  if (password_allowed && PasswordPromptNeeded(io.Global)) {
    if (!host.open || !host.open(MainCommand::EntryPassword)) return false;
    io.Global.SignedIn = 1;
    io.SaveGlobal();
  }
  return true;
}

bool IsSchoolEmpty(const TIOObj& io) {
  return io.Lessons.items.empty() && io.Classes.items.empty() && io.Students.items.empty();
}

}  // namespace tabloria
