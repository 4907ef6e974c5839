#include "app/main_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "data/data_error.h"
#include "data/group_ops.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

// A main window without widgets: it writes down what the rules asked of it, and answers the
// screens as the case says.
struct RecordingHost {
  std::vector<std::string> steps;
  bool screen_ok = true;
  bool activate_ok = true;
  bool screen_throws = false;
  std::function<void()> during;  // what the screen changes in memory

  MainWindowHost Host() {
    MainWindowHost h;
    h.open = [this](MainCommand c) {
      steps.push_back("open " + std::to_string(static_cast<int>(c)));
      if (during) during();
      if (screen_throws) throw std::runtime_error("screen failed");
      return screen_ok;
    };
    h.warn = [this](const std::string& text) { steps.push_back("warn " + text); };
    h.activate = [this] {
      steps.push_back("activate");
      return activate_ok;
    };
    h.close = [this] { steps.push_back("close"); };
    return h;
  }
};

class MainCommandsTest : public ::testing::Test {
 protected:
  MainCommandsTest() {
    io.folders.CreateMissing();
    io.LoadAll();
  }
  // A lesson added in memory only: whether it reached the disk tells whether SaveAll ran, and
  // whether it survived in memory tells whether LoadAll ran.
  static void Unsaved(TIOObj& p) { SaveNewLesson(p, "UNSAVED", "UN", 2); }
  static bool OnDisk(const TIOObj& p) {
    TIOObj disk{p.folders};
    disk.LoadAll();
    return !disk.Lessons.items.empty();
  }
  void Unsaved() { Unsaved(io); }
  bool OnDisk() const { return OnDisk(io); }

  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
};

std::string Opened(MainCommand c) {
  return "open " + std::to_string(static_cast<int>(c));
}

TEST_F(MainCommandsTest, GuardsSavingAndReloadingFollowTheTable) {
  struct Case {
    MainCommand command;
    bool school;  // lessons, students, groups, teachers and rooms exist
    bool screen_ok;
    std::vector<std::string> steps;  // what the window is asked, in order
    bool saved_before_or_after;
    bool reloaded;  // what the screen changed in memory was read over from the disk
  };
  const std::string refusal = "warn Önce Seçmeli Dersleri oluşturmalısınız !";
  const std::string lessons_first =
      "warn Önce \"Dersler\" ve \"Öğrenciler\" ekranlarında ders ve öğrenci girmelisiniz.";
  using enum MainCommand;
  const Case cases[] = {
      {Lessons, false, true, {Opened(Lessons)}, false, false},
      // saved even when the guard fails; the refusal says what must come first
      {Choices, false, true, {lessons_first}, true, false},
      {Choices, true, false, {Opened(Choices)}, true, false},
      {Opening, false, true, {lessons_first}, false, false},
      {Opening, true, true, {Opened(Opening)}, false, false},
      {Preparation, false, true, {refusal}, false, false},
      {Preparation, true, true, {Opened(Preparation)}, false, false},
      {TeacherAssignment,
       false,
       true,
       {"warn Önce \"Öğretmenler\" ekranında öğretmen girmelisiniz."},
       false,
       false},
      {RoomAssignment,
       false,
       true,
       {"warn Önce \"Derslikler\" ekranında derslik girmelisiniz."},
       false,
       false},
      {RoomAssignment, true, true, {Opened(RoomAssignment)}, false, false},
      {Printing, false, true, {Opened(Printing)}, true, false},
      {Programs, false, true, {Opened(Programs), "activate"}, true, false},
      {Programs, false, false, {Opened(Programs)}, true, false},
      {Backup, false, true, {Opened(Backup), "activate"}, true, false},
      {Settings, false, true, {Opened(Settings), "activate"}, false, false},
      {Maintenance, false, false, {Opened(Maintenance)}, false, false},
      {ExcelImport, false, true, {Opened(ExcelImport), "activate"}, false, false},
      {NetBackup, false, false, {Opened(NetBackup)}, true, true},
      {Support, false, true, {Opened(Support)}, true, false},
      {Contact, false, true, {Opened(Contact)}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    testing::TempDir dir;
    TIOObj p{Folders::Under(dir.path())};
    p.folders.CreateMissing();
    p.LoadAll();  // an empty program on disk
    if (c.school) {
      SaveNewClass(p, "9A", 4);
      SaveNewStudent(p, "1", "ECE", "9A");
      SaveNewTeacher(p, "ALİ CAN", "");
      SaveNewRoom(p, "SALON", "SL");
      AddGroup(p, SaveNewLesson(p, "MÜZİK", "MZ", 2).no);
    }
    Unsaved(p);
    RecordingHost host;
    host.screen_ok = c.screen_ok;
    host.during = [&p] { SaveNewRoom(p, "EKRAN", "EK"); };
    RunMainCommand(p, c.command, host.Host());
    EXPECT_EQ(host.steps, c.steps);
    EXPECT_EQ(OnDisk(p), c.saved_before_or_after);
    const bool screen_change_kept = RoomNoByName(p, "EKRAN") != 0;
    EXPECT_EQ(screen_change_kept,
              !c.reloaded && !c.steps.empty() && c.steps[0].starts_with("open"));
  }
}

TEST_F(MainCommandsTest, AFailedRefreshClosesAndAFailingScreenStillSavesOrReloads) {
  RecordingHost host;
  host.activate_ok = false;
  RunMainCommand(io, MainCommand::Settings, host.Host());
  EXPECT_EQ(host.steps,
            (std::vector<std::string>{Opened(MainCommand::Settings), "activate", "close"}));
  // The net backup screen's error still reloads; the choice screen's still saves.
  host = {};
  host.screen_throws = true;
  Unsaved();
  EXPECT_THROW(RunMainCommand(io, MainCommand::NetBackup, host.Host()), std::runtime_error);
  EXPECT_TRUE(OnDisk());  // saved before the screen
  io.Lessons.items.clear();
  io.Lessons.Reindex();
  io.SaveAll();
  Unsaved();
  SaveNewClass(io, "9A", 4);
  SaveNewStudent(io, "1", "ECE", "9A");
  EXPECT_THROW(RunMainCommand(io, MainCommand::Choices, host.Host()), std::runtime_error);
  EXPECT_TRUE(OnDisk());
}

TEST_F(MainCommandsTest, ActivationAsksForAMissingCodeThenForThePassword) {
  struct Case {
    bool code;
    bool password;
    bool no_prompt;
    bool allowed;
    bool answer;
    std::vector<std::string> steps;
    bool result;
  };
  const std::string settings = Opened(MainCommand::Settings);
  const std::string password = Opened(MainCommand::EntryPassword);
  const Case cases[] = {
      {false, false, false, true, true, {settings, password}, true},
      {false, false, false, true, false, {settings}, false},  // cancelled: the window closes
      {true, true, false, true, true, {password}, true},
      {true, true, false, true, false, {password}, false},
      {true, true, true, true, true, {}, true},    // "Girişte Şifre Sorma"
      {true, true, false, false, true, {}, true},  // the screenshot run asks nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.size());
    io.Global.SignedIn = 0;
    io.Global.NoPrompt = c.no_prompt ? 1 : 0;
    SetEntryPassword(io.Global, c.password ? "ABC" : "");
    io.SaveGlobal();
    SettingsForm s = ReadSettings(io);
    s.code = c.code ? "4711" : "";
    io.Progs.Find(1)->Kurum_Kodu.set(s.code);
    io.SaveAll();
    RecordingHost host;
    host.screen_ok = c.answer;
    std::string title;
    MainWindowHost h = host.Host();
    h.show_title = [&](const std::string& t) { title = t; };
    EXPECT_EQ(ActivateMainWindow(io, c.allowed, h), c.result);
    EXPECT_EQ(host.steps, c.steps);
    EXPECT_FALSE(title.empty());
    TIOObj disk{io.folders};
    disk.LoadAll();
    EXPECT_EQ(disk.Global.SignedIn, c.result && !c.steps.empty() && c.steps.back() == password);
  }
}

// An opening that kept the bytes of a damaged file says where, before anything is asked.
TEST_F(MainCommandsTest, ActivationTellsWhereTheBytesOfAPartialRecordAreKept) {
  io.Progs.Find(1)->Kurum_Kodu.set("4711");
  SaveNewRoom(io, "SALON", "SL");  // a list without one whole record is refused, not cut
  io.SaveAll();
  const std::filesystem::path room = io.ProgramFolder / "room.tbr";
  testing::WriteFileBytes(room, testing::ReadFileBytes(room) + "xyz");
  RecordingHost host;
  EXPECT_TRUE(ActivateMainWindow(io, false, host.Host()));
  ASSERT_EQ(host.steps.size(), 1u);
  EXPECT_EQ(host.steps[0], "warn " + room.string() +
                               ": dosya yarım bir kayıtla bitiyor; yarım kayıt atıldı; dosyanın "
                               "özgün baytları " +
                               room.string() + ".damaged dosyasında saklandı");
}

TEST_F(MainCommandsTest, TheSchoolIsEmptyOnlyWithoutLessonsClassesAndStudents) {
  EXPECT_TRUE(IsSchoolEmpty(io));
  SaveNewRoom(io, "SALON", "SL");  // rooms and teachers alone are no school yet
  EXPECT_TRUE(IsSchoolEmpty(io));
  SaveNewClass(io, "9A", 4);
  EXPECT_FALSE(IsSchoolEmpty(io));
}

TEST_F(MainCommandsTest, TheTitleIsTheYearAndTheNameCutTo121Characters) {
  ProgType* p = io.Progs.Find(io.CurrentProgNo);
  ASSERT_NE(p, nullptr);
  p->Name.set(std::string(100, 'A'));
  const std::string title = ProgramTitle(io);
  EXPECT_EQ(title.rfind(p->EduYear.get() + " ", 0), 0u);
  EXPECT_LE(title.size(), 121u);
}

// A program whose opening was refused (a list file lost): the window is told and stays, nothing is
// asked, and every command leaves the home as it is; only the backup screens (and the contact
// page) open, and a restore there refreshes the window, which opens the program again.
TEST_F(MainCommandsTest, AProgramThatDidNotOpenIsNeverSavedAndOnlyBackupScreensOpen) {
  io.Progs.Find(1)->Kurum_Kodu.set("4711");
  SaveNewClass(io, "9A", 4);
  SaveNewStudent(io, "1", "ECE", "9A");
  io.SaveAll();
  std::filesystem::remove(io.ProgramFolder / "student.tbr");
  const std::string before = testing::SnapshotTree(tmp.path());

  RecordingHost host;
  std::string title = "old";
  MainWindowHost h = host.Host();
  h.show_title = [&](const std::string& t) { title = t; };
  EXPECT_TRUE(ActivateMainWindow(io, true, h)) << "the window stays for the backup screens";
  ASSERT_EQ(host.steps.size(), 1u);
  EXPECT_TRUE(host.steps[0].starts_with("warn Program açılamadı")) << host.steps[0];
  EXPECT_NE(host.steps[0].find("student.tbr"), std::string::npos) << host.steps[0];
  EXPECT_TRUE(title.empty());
  EXPECT_FALSE(io.IsOpen());

  using enum MainCommand;
  const std::string refused = std::string("warn ") + kMsgProgramNotOpened;
  struct Case {
    MainCommand command;
    bool screen_ok;  // the screen restored a backup
    std::vector<std::string> steps;
  };
  std::vector<Case> cases = {
      {Backup, false, {Opened(Backup)}},       {Backup, true, {Opened(Backup), "activate"}},
      {NetBackup, false, {Opened(NetBackup)}}, {NetBackup, true, {Opened(NetBackup), "activate"}},
      {Contact, true, {Opened(Contact)}},
  };
  for (MainCommand c : {Lessons, Classes, Students, Rooms, Teachers, Choices, Opening, Preparation,
                        TeacherAssignment, RoomAssignment, Printing, Programs, ExcelImport,
                        Maintenance, Settings, Support}) {
    cases.push_back({c, true, {refused}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    RecordingHost run;
    run.screen_ok = c.screen_ok;
    RunMainCommand(io, c.command, run.Host());
    EXPECT_EQ(run.steps, c.steps);
    EXPECT_EQ(ProgramTitle(io), "");
  }
  EXPECT_EQ(testing::SnapshotTree(tmp.path()), before);
  EXPECT_THROW(io.SaveAll(), DataError);
}

}  // namespace
}  // namespace tabloria
