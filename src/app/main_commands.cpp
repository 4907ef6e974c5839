/*
 * Drives the main window's screens from one rule table. RunMainCommand looks up the command's
 * rule, tests its guard, has the host open the screen, then saves, reloads or refreshes as the
 * rule says. A program that is not open takes a separate path without guard, save or load.
 * ActivateMainWindow loads the program first and asks its questions only after that succeeded.
 * Host callbacks may be left empty: a missing `open` counts as a cancelled screen.
 */
#include "app/main_commands.h"

#include <array>
#include <stdexcept>

#include "app/settings.h"
#include "common/failure_text.h"
#include "common/text.h"

namespace tabloria {
namespace {

using enum MainCommand;
using enum AfterClose;
using G = CommandGuard;

// What a tile refused by its guard tells the school to do first.
constexpr const char* kNeedLessonsAndStudents =
    "Önce \"Dersler\" ve \"Öğrenciler\" ekranlarında ders ve öğrenci girmelisiniz.";
constexpr const char* kNeedTeachers = "Önce \"Öğretmenler\" ekranında öğretmen girmelisiniz.";
constexpr const char* kNeedRooms = "Önce \"Derslikler\" ekranında derslik girmelisiniz.";

// RuleOf indexes this table with the command's number, so a row must stand at its command's place
// in MainCommand. After the command come guard, save_before, after, refusal and without_program.
constexpr std::array kRules = {
    CommandRule{Lessons, G::None, false, Nothing, nullptr, false},
    CommandRule{Classes, G::None, false, Nothing, nullptr, false},
    CommandRule{Students, G::None, false, Nothing, nullptr, false},
    CommandRule{Rooms, G::None, false, Nothing, nullptr, false},
    CommandRule{Teachers, G::None, false, Nothing, nullptr, false},
    CommandRule{Choices, G::LessonsAndStudents, false, SaveAlways, kNeedLessonsAndStudents, false},
    CommandRule{Opening, G::LessonsAndStudents, false, Nothing, kNeedLessonsAndStudents, false},
    CommandRule{Preparation, G::Groups, false, Nothing, "Önce Seçmeli Dersleri oluşturmalısınız !",
                false},
    CommandRule{TeacherAssignment, G::Teachers, false, Nothing, kNeedTeachers, false},
    CommandRule{RoomAssignment, G::Rooms, false, Nothing, kNeedRooms, false},
    CommandRule{Printing, G::None, true, Nothing, nullptr, false},
    CommandRule{Backup, G::None, true, ActivateOnOk, nullptr, true},
    CommandRule{Programs, G::None, true, ActivateOnOk, nullptr, false},
    CommandRule{ExcelImport, G::None, false, ActivateOnOk, nullptr, false},
    CommandRule{Maintenance, G::None, false, ActivateOnOk, nullptr, false},
    CommandRule{Settings, G::None, false, ActivateOnOk, nullptr, false},
    CommandRule{NetBackup, G::None, true, ReloadAlways, nullptr, true},
    CommandRule{Support, G::None, true, Nothing, nullptr, false},
    CommandRule{Contact, G::None, false, Nothing, nullptr, true},
    CommandRule{EntryPassword, G::None, false, Nothing, nullptr, false},
};

constexpr bool TableInCommandOrder() {
  for (size_t i = 0; i < kRules.size(); ++i) {
    if (static_cast<size_t>(kRules[i].command) != i) return false;
  }
  return true;
}
static_assert(TableInCommandOrder(), "one rule per command, in the order of MainCommand");

// RunWithoutProgram checks no guard and saves nothing: a rule that opens without the program must
// need neither.
constexpr bool WithoutProgramNeedsNoSave() {
  for (const CommandRule& r : kRules) {
    if (r.without_program && (r.guard != G::None || r.after == SaveAlways)) return false;
  }
  return true;
}
static_assert(WithoutProgramNeedsNoSave(),
              "a screen opened without the program has no guard and no save");

// A program that did not open is neither saved nor read again here: only a screen that can
// restore one opens, and the window is refreshed (which opens the program) only after a restore.
void RunWithoutProgram(const CommandRule& rule, const MainWindowHost& host) {
  if (!rule.without_program) {
    if (host.warn) host.warn(kMsgProgramNotOpened);
    return;
  }
  const bool ok = host.open && host.open(rule.command);
  // ReloadAlways is handled like ActivateOnOk here: NetBackup refreshes the window only after OK,
  // while Contact, with Nothing, just closes. A refresh that returns false closes the window.
  if (ok && rule.after != Nothing && host.activate && !host.activate() && host.close) host.close();
}

}  // namespace

const CommandRule& RuleOf(MainCommand command) {
  const auto i = static_cast<size_t>(command);
  // A number past the table, possible through a cast, throws instead of reading beyond the array.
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
  // Reached only by a value outside the enum, which then refuses the command.
  return false;
}

std::string RefusedOpeningText(const std::string& reason) {
  return "Program açılamadı; hiçbir dosya değiştirilmedi.\n\n" + reason +
         "\n\nProgramı Yedekleme ya da Net Yedekleme ile bir yedekten geri alabilirsiniz.";
}

void RunMainCommand(TIOObj& io, MainCommand command, const MainWindowHost& host) {
  const CommandRule& rule = RuleOf(command);
  if (!io.IsOpen()) {
    RunWithoutProgram(rule, host);
    return;
  }
  if (!GuardHolds(io, rule.guard)) {
    if (rule.refusal != nullptr && host.warn) host.warn(rule.refusal);
    // Choices with lessons but no students warns, opens no screen and still saves here.
    if (rule.after == SaveAlways) io.SaveAll();
    return;
  }
  // Outside the try block: if this save throws, the screen does not open and the error goes
  // straight to the caller.
  if (rule.save_before) io.SaveAll();
  bool ok = false;
  try {
    ok = host.open && host.open(command);
  } catch (...) {
    // The screen's error is passed on after the tables are settled; ActivateOnOk does nothing here
    // because no OK came. An error thrown by this load or save would replace the screen's own.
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
      // `ok` is not consulted, so a cancelled screen reloads too.
      io.LoadAll();
      break;
    case SaveAlways:
      io.SaveAll();
      break;
  }
}

std::string ProgramTitle(const TIOObj& io) {
  if (!io.IsOpen()) return std::string();
  const ProgType* p = io.Progs.Find(io.CurrentProgNo);
  // An open program whose number has no record gets an empty title. With a year of 9 characters
  // and the space, 111 of the 121 characters remain for the name.
  const std::string text = p != nullptr ? p->EduYear.get() + " " + p->Name.get() : std::string();
  return Utf8Left(text, 121);
}

bool ActivateMainWindow(TIOObj& io, bool password_allowed, const MainWindowHost& host) {
  try {
    io.LoadAll();
  } catch (const std::exception& e) {
    // io is not open now, so nothing of it is saved; the window stays for the backup screens.
    if (host.warn) host.warn(RefusedOpeningText(UserErrorText(e)));
    if (host.show_title) host.show_title(std::string());
    // True keeps the window open; returning false would make RunMainCommand close it.
    return true;
  }
  if (host.warn) {
    for (const std::string& note : io.LoadNotes) host.warn(note);
  }
  if (host.after_load) host.after_load();
  if (host.prepare_backups) host.prepare_backups();
  if (host.show_title) host.show_title(ProgramTitle(io));
  const ProgType* first = io.Progs.Find(1);
  // The code is read from program 1, whichever program is current, and a missing record counts as
  // a missing code. The host opens the settings directly: going through RunMainCommand would start
  // another activation on OK.
  if (first == nullptr || first->Kurum_Kodu.empty()) {
    if (!host.open || !host.open(MainCommand::Settings)) return false;
  }
  io.Table.PeriodUnit = 1;
  if (password_allowed && PasswordPromptNeeded(io.Global)) {
    if (!host.open || !host.open(MainCommand::EntryPassword)) return false;
    // Set and saved only after OK; a cancelled prompt has already returned, leaving SignedIn as it
    // was.
    io.Global.SignedIn = 1;
    io.SaveGlobal();
  }
  return true;
}

bool IsSchoolEmpty(const TIOObj& io) {
  // Rooms and teachers are not looked at: a program holding only those still counts as empty.
  return io.Lessons.items.empty() && io.Classes.items.empty() && io.Students.items.empty();
}

}  // namespace tabloria
