#include "app/maintenance.h"

#include <gtest/gtest.h>

#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

std::vector<int> Members(SchoolBuilder& b, int g) {
  return std::vector<int>(b.G(g).St.begin(), b.G(g).St.begin() + b.G(g).StCount);
}

// Lesson L (two hours) with a placed group g1 and an unplaced g2; lesson M (one hour) placed in
// g1's first hour. s1, s2 sit in g1; s3 chose L and sits nowhere; s4 sits in M's group.
class RebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cls = b.Class(10);
    L = b.Lesson(2);
    M = b.Lesson(1);
    teacher = b.Teacher();
    for (int i = 0; i < 4; ++i) {
      s[i] = b.Student(cls);
      b.Choose(s[i], L);
    }
    b.Choose(s[3], M);
    g1 = b.Group(L, teacher);
    g2 = b.Group(L);
    gm = b.Group(M);
    TEngine e(b.io);
    PrepareWorkingTables(e);
    ASSERT_TRUE(PlaceGroup(e, 3, 2, g1));
    ASSERT_TRUE(PlaceGroup(e, 3, 1, gm));
    ASSERT_TRUE(AddStudent(e, g1, s[0], SeatMode::List));
    ASSERT_TRUE(AddStudent(e, g1, s[1], SeatMode::List));
    ASSERT_TRUE(AddStudent(e, gm, s[3], SeatMode::List));
  }

  SchoolBuilder b;
  int cls = 0, L = 0, M = 0, teacher = 0, g1 = 0, g2 = 0, gm = 0;
  int s[4] = {};
};

TEST_F(RebuildTest, KeepsPlacedGroupsReseatsMembersAndSeatsTheUnseated) {
  // s2 no longer chooses L; an unplaced group's stale member; a closed cell; damaged lists.
  b.S(s[1]).LX = 0;
  b.G(g2).St[1] = s[2];
  b.G(g2).StCount = 1;
  b.io.Table.CellOpen[7][4] = 0;
  b.L(L).SX = 0;
  b.S(s[0]).TB[9] = gm;

  RebuildProgram(b.io);

  EXPECT_EQ(b.G(g1).Hour, 3);
  EXPECT_EQ(b.G(g1).Column, 2);
  EXPECT_EQ(b.G(g1).Placed, 1);
  EXPECT_EQ(b.io.Table.Cell[3][2], g1);
  EXPECT_EQ(b.io.Table.Cell[4][2], g1);
  EXPECT_EQ(b.io.Table.Cell[3][1], gm);
  EXPECT_EQ(b.T(teacher).TB[3], g1);
  // s1 is kept, s2 dropped, s3 seated although g1 was already at its planned size; s4's hour 3
  // is taken by M, so he stays only there.
  EXPECT_EQ(Members(b, g1), (std::vector<int>{s[0], s[2]}));
  EXPECT_EQ(Members(b, gm), (std::vector<int>{s[3]}));
  EXPECT_EQ(b.G(g2).StCount, 0);
  EXPECT_EQ(b.G(g2).St[1], 0);
  EXPECT_EQ(b.G(g2).Hour, 0);
  EXPECT_EQ(b.io.Table.CellOpen[7][4], 1);
  EXPECT_EQ(b.L(L).SX, 3);  // s1, s3, s4: rebuilt from the choices
  EXPECT_EQ(b.L(L).PN[s[0]], g1);
  EXPECT_EQ(b.L(L).PN[s[1]], 0);
  EXPECT_EQ(b.S(s[0]).TB[9], 0);
  EXPECT_EQ(b.S(s[2]).TB[4], g1);
}

// Groups of one lesson placed late in the day: the student is seated in the first one only.
TEST_F(RebuildTest, SeatsAStudentInOneGroupOfALessonOnly) {
  TEngine e(b.io);
  ASSERT_TRUE(PlaceGroup(e, 20, 3, g2));
  ASSERT_TRUE(UnplaceGroup(e, g1, SeatMode::List));
  ASSERT_TRUE(PlaceGroup(e, 15, 4, g1));
  RebuildProgram(b.io);
  int seats = 0;
  for (int g : {g1, g2}) {
    for (int m : Members(b, g)) seats += m == s[2];
  }
  EXPECT_EQ(seats, 1);
  EXPECT_EQ(b.L(L).PN[s[2]], g1);
}

TEST_F(RebuildTest, ClearActionsEmptyWhatTheyName) {
  b.G(g1).Room = b.Room();
  ApplyMaintenance(b.io, MaintenanceAction::ClearTeachers);
  EXPECT_EQ(b.G(g1).Teacher, 0);
  EXPECT_EQ(b.T(teacher).TB[3], 0);
  EXPECT_EQ(b.G(g1).Hour, 3);

  ApplyMaintenance(b.io, MaintenanceAction::ClearChoices);
  EXPECT_EQ(b.io.Groups.Count(), 0);
  for (const LessonType& l : b.io.Lessons.items) EXPECT_EQ(l.SX, 0);
  for (const StudentType& st : b.io.Students.items) EXPECT_EQ(st.LX, 0);
  EXPECT_EQ(b.io.Lessons.Count(), 2);
}

TEST(MaintenanceFilesTest, EmptyingKeepsCatalogueOptionsAndGlobal) {
  TempDir tmp;
  TIOObj io(Folders::Under(tmp / "k"));
  io.folders.CreateMissing();
  io.LoadAll();
  LessonType l;
  NewRecord(io.Lessons, l);
  AddRecord(io.Lessons, l);
  io.Table.HourCount = 9;
  io.SaveAll();
  const std::string prog = ReadFileBytes(io.ProgramFile());
  const std::string option = ReadFileBytes(io.ProgramFolder / "option.tbr");
  const std::string global = ReadFileBytes(io.folders.GlobalFile);

  RunMaintenance(io, *MaintenanceActionNamed("empty"));
  EXPECT_EQ(ReadFileBytes(io.ProgramFile()), prog);
  EXPECT_EQ(ReadFileBytes(io.ProgramFolder / "option.tbr"), option);
  EXPECT_EQ(ReadFileBytes(io.folders.GlobalFile), global);
  EXPECT_EQ(std::filesystem::file_size(io.ProgramFolder / "lesson.tbr"), 0u);
  TableType fresh;
  InitTable(fresh);
  EXPECT_EQ(ReadFileBytes(io.ProgramFolder / "table.tbr"),
            std::string(reinterpret_cast<const char*>(&fresh), sizeof fresh));
  EXPECT_FALSE(MaintenanceActionNamed("format").has_value());
}

}  // namespace
}  // namespace tabloria::testing
