// The choice, opening, splitting and deletion commands of tabloria-cli, and the consistency
// report of check, on a real program folder.
#include <gtest/gtest.h>

#include "data/io_obj.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

// The fixture keeps nothing but the folder, so one command's results reach the next through the
// saved files. A test can look at or alter them through Load, but a change takes effect only after
// SaveAll.
class CliEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class comes before the students, who name it. A failed ASSERT in SetUp also keeps the
    // test body from running on a half-built school.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"init"},
                                               {"add", "class", "9A", "4"},
                                               {"add", "lesson", "RESİM", "RES", "2"},
                                               {"add", "lesson", "MÜZİK", "MÜZ", "3"},
                                               {"add", "student", "11", "ALİ", "9A"},
                                               {"add", "student", "12", "AYŞE", "9A"}}) {
      ASSERT_EQ(Run(args).exit_code, 0) << args[0];
    }
  }
  CliRun Run(const std::vector<std::string>& args) { return RunCli(home.path(), args); }
  TIOObj Load() {
    // Reads the folder anew on each call; an object loaded before a command does not show what
    // that command changed.
    TIOObj io(Folders::Under(home.path()));
    io.LoadAll();
    return io;
  }

  TempDir home;
};

TEST_F(CliEngine, ChooseRefusesWithTheReasonAndOpenSplitDeleteCascade) {
  EXPECT_EQ(Run({"choose", "11", "RESİM"}).exit_code, 0);
  const CliRun again = Run({"choose", "11", "RESİM"});
  // Exit code 1 means the command was understood but refused; 2, further down, marks an argument
  // outside the accepted range.
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_NE(again.err.find("Öğrenci bu dersi zaten seçmiş."), std::string::npos);
  const CliRun heavy = Run({"choose", "11", "MÜZİK"});  // 2 + 3 > 4 elective hours
  EXPECT_EQ(heavy.exit_code, 1);
  EXPECT_NE(heavy.err.find("seçmeli ders saatine sığmıyor"), std::string::npos);
  EXPECT_EQ(Run({"choose", "12", "RESİM"}).exit_code, 0);
  EXPECT_EQ(Run({"choose", "12", "BİLİNMEYEN"}).exit_code, 1);

  EXPECT_EQ(Run({"open", "--all"}).exit_code, 0);  // MÜZİK has no students: not opened
  EXPECT_EQ(Run({"split", "RESİM", "2"}).exit_code, 0);
  // MÜZİK was left without a group, so there is nothing to split.
  EXPECT_EQ(Run({"split", "MÜZİK", "2"}).exit_code, 1);
  EXPECT_EQ(Run({"split", "RESİM", "31"}).exit_code, 2);
  {
    TIOObj io = Load();
    ASSERT_EQ(io.Groups.items.size(), 2u);
    EXPECT_EQ(io.Groups.items[1].GroupNo, 2);
    // Two students over two groups: 1 each.
    EXPECT_EQ(io.Groups.items[1].Quota, 1);
    EXPECT_EQ(io.Lessons.items[1].GX, 1);  // RESİM sorts after MÜZİK
  }
  EXPECT_EQ(Run({"check"}).exit_code, 0);

  // Leaves one student of the class with a choice and one without, so the class deletion below has
  // to handle both.
  EXPECT_EQ(Run({"unchoose", "11", "RESİM"}).exit_code, 0);
  EXPECT_EQ(Run({"delete", "class", "9A"}).exit_code, 0);
  EXPECT_EQ(Run({"delete", "class", "9A"}).exit_code, 1);
  TIOObj io = Load();
  EXPECT_TRUE(io.Students.items.empty());
  for (const LessonType& l : io.Lessons.items) EXPECT_EQ(l.SX, 0);
  // Deleting students does not delete groups: the group stays, with nobody left to share out.
  EXPECT_EQ(io.Groups.items[0].Quota, 0);
  // Takes both of the lesson's groups with it, as the empty list below shows.
  EXPECT_EQ(Run({"delete", "lesson", "RESİM"}).exit_code, 0);
  EXPECT_TRUE(Load().Groups.items.empty());
}

TEST_F(CliEngine, CheckReportsOneSidedChoicesAndStrayPlacements) {
  ASSERT_EQ(Run({"choose", "11", "RESİM"}).exit_code, 0);
  ASSERT_EQ(Run({"open", "RESİM"}).exit_code, 0);
  {
    TIOObj io = Load();
    // Drops the choice on the student's side only; the lesson still lists him in SN[1].
    io.Students.items[0].LX = 0;
    io.Table.Cell[2][3] = io.Groups.items[0].No;  // the group is not placed
    // Without saving, check would read the untouched files and find nothing.
    io.SaveAll();
  }
  const CliRun r = Run({"check"});
  EXPECT_EQ(r.exit_code, 1);
  // Record numbers count from 1 in list order: RESİM stands after MÜZİK, so it is record 2.
  EXPECT_NE(r.out.find("lesson.tbr: kayıt 2: alan SN[1]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("table.tbr: kayıt 1: alan Cell[2,3]"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tabloria::testing
