// The sibling exchange on sibling files written by the test, and the demo school generator.
#include <gtest/gtest.h>

#include "app/demo_school.h"
#include "app/sibling_exchange.h"
#include "app/sibling_records.h"
#include "data/io_obj.h"
#include "engine/auto_placement.h"
#include "engine/working_tables.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

class SiblingTest : public ::testing::Test {
 protected:
  SiblingTest() : io(Folders::Under(dir.path())), e(io) {
    io.folders.CreateMissing();
    io.LoadAll();
    FillDemoSchool(io, {40, 5});
    PrepareWorkingTables(e);
    std::filesystem::create_directories(io.folders.SiblingRoot / "01");
  }

  void WriteProgs(int current_no) {
    SiblingFile progs(kSiblingProgSize, {});
    const int r = progs.Append();
    progs.SetInt(r, sibling::kNo, current_no);
    progs.SetInt(r, sibling::kProgCurrent, 1);
    progs.Write(io.folders.SiblingRoot / "prog.prg");
  }

  // A sibling teacher.prg with one teacher, busy at (day, period) by placement 9.
  void WriteTeacher(const std::string& name, int day, int period) {
    SiblingFile t(kSiblingTeacherSize, {});
    const int r = t.Append();
    t.SetInt(r, sibling::kNo, 1);
    t.SetStr(r, sibling::kPersonName, 30, name);
    t.SetInt(r, sibling::kTeacherTable1 + 72 * (day - 1) + 4 * (period - 1), 9);
    t.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  }

  TempDir dir;
  TIOObj io;
  TEngine e;
};

TEST_F(SiblingTest, FolderComesFromTheCurrentSiblingProgramElseOne) {
  EXPECT_EQ(FindSiblingFolder(io.folders), io.folders.SiblingRoot / "01");
  WriteProgs(3);
  EXPECT_EQ(FindSiblingFolder(io.folders), io.folders.SiblingRoot / "03");
  WriteFileBytes(io.folders.SiblingRoot / "prog.prg", std::string(100, '\1'));  // damaged
  EXPECT_EQ(FindSiblingFolder(io.folders), io.folders.SiblingRoot / "01");
}

TEST_F(SiblingTest, SiblingTimetableBlocksOnlyNamesakeTeachers) {
  io.Global.SiblingLink = 1;
  const TeacherType& mine = io.Teachers.items.front();
  const int other = io.Teachers.items.back().No;
  const int hour = io.Table.WeekMap[1][7];
  ASSERT_GT(hour, 0);
  WriteTeacher(mine.Name.get(), 1, 7);
  LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, hour), 0);
  EXPECT_EQ(e.Available(mine.No, hour + 1), 1);
  if (io.Teachers.items.back().Name.get() != mine.Name.get()) {
    EXPECT_EQ(e.Available(other, hour), 1);
  }
  io.Global.SiblingLink = 0;
  LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, hour), 1);
  // A damaged teacher file is skipped like a missing one.
  io.Global.SiblingLink = 1;
  WriteFileBytes(io.folders.SiblingRoot / "01" / "teacher.prg", std::string(7061, '\0'));
  LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, hour), 1);
}

TEST_F(SiblingTest, ExportIsRefusedWithAnUnplacedGroupAndWritesPlacementsOtherwise) {
  // Every class and teacher has a namesake in the sibling product.
  SiblingFile classes(kSiblingClassSize, {}), teachers(kSiblingTeacherSize, {});
  for (const ClssType& c : io.Classes.items) {
    const int r = classes.Append();
    classes.SetInt(r, sibling::kNo, r + 1);
    classes.SetStr(r, sibling::kPersonName, 30, c.Clss.get());
  }
  for (const TeacherType& t : io.Teachers.items) {
    const int r = teachers.Append();
    teachers.SetInt(r, sibling::kNo, r + 1);
    teachers.SetStr(r, sibling::kPersonName, 30, t.Name.get());
  }
  classes.Write(io.folders.SiblingRoot / "01" / "clss.prg");
  teachers.Write(io.folders.SiblingRoot / "01" / "teacher.prg");

  ExportCheck check = CheckExport(e);
  EXPECT_FALSE(check.Ready());
  EXPECT_EQ(check.verdicts[3].text,
            "  Programda yerleşmeyen dersler var. Programı aktarabilmek için tam olarak "
            "yerleştirmek zorundasınız.Programu yerleştirme konusunda zorluğunuz varsa lütfen "
            "bizi arayın");
  EXPECT_FALSE(Export(e).done);

  RunHooks hooks;
  TSearch search(e, hooks);
  RunAll(search);
  ASSERT_EQ(e.counters.unplaced, 0);
  check = CheckExport(e);
  for (const ExportVerdict& v : check.verdicts) EXPECT_TRUE(v.ok) << v.text;

  WriteFileBytes(io.folders.SiblingRoot / kSiblingLockFile, "");
  EXPECT_EQ(Export(e).message, "Lütfen Velmorat programından çıkın ve tekrar deneyin !");
  std::filesystem::remove(io.folders.SiblingRoot / kSiblingLockFile);

  ASSERT_TRUE(Export(e).done);
  const auto common =
      SiblingFile::Read(io.folders.SiblingRoot / "01" / "common.prg", kSiblingCommonSize);
  ASSERT_TRUE(common);
  EXPECT_EQ(common->Count(), io.Table.HourCount);
  EXPECT_EQ(common->Str(0, sibling::kCommonShort, 12), "S-1");
  EXPECT_EQ(common->Int(0, sibling::kCommonMaker), io.CurrentProgNo);
  EXPECT_EQ(common->Int(0, sibling::kCommonDay), 1);
  EXPECT_EQ(common->Int(0, sibling::kCommonPeriod), 7);
  EXPECT_GT(common->Int(0, sibling::kCommonTeacherCount), 0);
  // A second export finds its own placements.
  EXPECT_FALSE(CheckExport(e).verdicts[4].ok);
}

TEST_F(SiblingTest, TeacherScreensCountSiblingHoursLeavingOutOurOwnPlacements) {
  const TeacherType& mine = io.Teachers.items.front();
  // Busy on Monday 7th period by placement 9 and 8th period by placement 10, which we made.
  SiblingFile t(kSiblingTeacherSize, {});
  const int r = t.Append();
  t.SetInt(r, sibling::kNo, 1);
  t.SetStr(r, sibling::kPersonName, 30, mine.Name.get());
  t.SetInt(r, sibling::kTeacherTable1 + 4 * 6, 9);
  t.SetInt(r, sibling::kTeacherTable1 + 4 * 7, 10);
  t.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  SiblingFile common(kSiblingCommonSize, {});
  const int c = common.Append();
  common.SetInt(c, sibling::kNo, 10);
  common.SetInt(c, sibling::kCommonMaker, io.CurrentProgNo);
  common.Write(io.folders.SiblingRoot / "01" / "common.prg");

  EXPECT_EQ(SiblingTeacherHours(io)[mine.No], 1);
  EXPECT_EQ(SiblingTeacherHours(io)[io.Teachers.items.back().No], 0);
  io.Global.SiblingLink = 1;
  e.SetAvailable(mine.No, 30, false);  // a block from earlier: reset
  LoadSiblingAvailability(e);
  EXPECT_EQ(e.Available(mine.No, io.Table.WeekMap[1][7]), 0);
  EXPECT_EQ(e.Available(mine.No, io.Table.WeekMap[1][8]), 1) << "our own placement";
  EXPECT_EQ(e.Available(mine.No, 30), 1);
  io.Global.SiblingLink = 0;
  LoadSiblingAvailability(e);
  EXPECT_EQ(e.Available(mine.No, io.Table.WeekMap[1][7]), 1) << "the sibling switch is off";
}

TEST(DemoSchoolTest, SameSeedGivesTheSameBytesAndAnotherSeedAnotherSchool) {
  auto files = [](int students, uint64_t seed) {
    TempDir dir;
    TIOObj io(Folders::Under(dir.path()));
    io.folders.CreateMissing();
    io.LoadAll();
    FillDemoSchool(io, {students, seed});
    io.SaveAll();
    return SnapshotTree(io.ProgramFolder);
  };
  EXPECT_TRUE(files(200, 4) == files(200, 4));
  EXPECT_FALSE(files(200, 4) == files(200, 5));
}

}  // namespace
}  // namespace tabloria::testing
