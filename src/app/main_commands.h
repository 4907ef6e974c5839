// The main window's commands as rules, not widgets: which guard each tile and button has, what is
// saved before a screen opens and reloaded after it closes, and the activation sequence with its
// code and password questions. The desktop window only maps its tiles to MainCommand and supplies
// a MainWindowHost; tests drive the same rules with a host of their own.
#pragma once

#include <functional>
#include <string>

#include "data/io_obj.h"

namespace tabloria {

// The commands of the main window's tiles and buttons.
enum class MainCommand {
  Lessons,
  Classes,
  Students,
  Rooms,
  Teachers,
  Choices,
  Opening,
  Preparation,
  TeacherAssignment,
  RoomAssignment,
  Printing,
  Backup,
  Programs,
  ExcelImport,
  Maintenance,
  Settings,
  NetBackup,
  Support,
  Contact,
  EntryPassword,  // not a tile: asked on activation
};

// What must hold in the open program before a command's screen opens.
enum class CommandGuard { None, LessonsAndStudents, Groups, Teachers, Rooms };

// What follows when the screen closes.
enum class AfterClose {
  Nothing,
  ActivateOnOk,  // the main window's refresh (reload) when the screen closed with OK
  ReloadAlways,  // LoadAll, also when the screen ended with an error
  SaveAlways,    // SaveAll, also when the guard failed or the screen ended with an error
};

struct CommandRule {
  MainCommand command;
  CommandGuard guard;
  bool save_before;  // SaveAll before the screen opens
  AfterClose after;
  const char* refusal;   // shown when the guard fails; nullptr: nothing happens
  bool without_program;  // opens also when the program did not open (it can restore one)
};

// What a tile says when the program did not open and its screen needs the program.
inline constexpr const char* kMsgProgramNotOpened =
    "Program açılamadı. Önce Yedekleme ya da Net Yedekleme ile bir yedeği geri alın.";

// What the window says when the opening was refused, with the reason the opening gave.
std::string RefusedOpeningText(const std::string& reason);

// The rule of a command (every MainCommand has one).
const CommandRule& RuleOf(MainCommand command);

// Whether the guard holds for the open program.
bool GuardHolds(const TIOObj& io, CommandGuard guard);

// The window's side of the rules: showing screens and messages. open(c) shows c's screen modally
// and returns true when it closed with OK; activate() is the window's refresh and returns false
// when the window must close; prepare_backups() runs after every opening of the program.
struct MainWindowHost {
  std::function<bool(MainCommand)> open;
  std::function<void(const std::string&)> warn;
  std::function<bool()> activate;
  std::function<void()> close;
  std::function<void()> after_load;
  std::function<void()> prepare_backups;
  std::function<void(const std::string& title)> show_title;
};

// Runs a command as a click would: guard, saving, the screen, and the refresh or reload after it.
// On a program that is not open (TIOObj::IsOpen) nothing is saved or reloaded: a command without
// `without_program` only says kMsgProgramNotOpened, the others open their screen and refresh the
// window when it closed with OK (a backup was restored).
void RunMainCommand(TIOObj& io, MainCommand command, const MainWindowHost& host);

// The title of the open program: its year, a space and its name, at most 121 characters; empty
// when no program is open.
std::string ProgramTitle(const TIOObj& io);

// The main window's refresh: opens the current program (telling the user what the opening
// repaired and where it kept damaged bytes), asks for a missing institution code
// (the settings screen) and, when allowed and needed, for the entry password. Returns false when
// the window must close (a question was cancelled). A refused opening is told with
// RefusedOpeningText and asks nothing further: the window stays open (true) on a program that is
// not open, so that a backup can be restored.
bool ActivateMainWindow(TIOObj& io, bool password_allowed, const MainWindowHost& host);

// Whether the open program holds no school yet: no lessons, classes or students. A new home is
// filled with the demo school only then.
bool IsSchoolEmpty(const TIOObj& io);

}  // namespace tabloria
