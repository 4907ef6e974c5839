// The sibling exchange on sibling files written by the test, and the demo school generator.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/demo_school.h"
#include "app/sibling_exchange.h"
#include "data/sibling_records.h"
#include "data/io_obj.h"
#include "data/record_file.h"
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

// The elective hour this program's week map puts at (day, period); 0 when none.
int HourAt(const TIOObj& io, int day, int period) {
  return io.Table.WeekMap[day][period];
}

// Another program of this product in DataRoot/NN: a teacher named like one here who teaches two
// groups (lessons of 2 and 3 weekly hours) and sits in its elective hour 5, which its week map
// puts at Wednesday, period 8.
class LinkedProgramTest : public SiblingTest {
 protected:
  void WriteOtherProgram(int prog, const std::vector<std::string>& names) {
    const auto folder = ProgramFolderOf(io.folders, prog);
    std::filesystem::create_directories(folder);
    std::vector<LessonType> lessons(2);
    lessons[0].No = 1;
    lessons[0].Wl = 2;
    lessons[1].No = 2;
    lessons[1].Wl = 3;
    std::vector<TeacherType> teachers(names.size());
    std::vector<CommonType> groups;
    for (size_t k = 0; k < names.size(); ++k) {
      teachers[k].No = static_cast<int>(k) + 1;
      teachers[k].Name.set(names[k]);
    }
    // The first teacher teaches both groups and sits in hour 5.
    for (int l = 1; l <= 2; ++l) {
      CommonType g{};
      g.No = l;
      g.Lesson = l;
      g.Teacher = 1;
      groups.push_back(g);
    }
    teachers[0].TB[5] = 1;
    TableType table{};
    table.WeekMap[3][8] = 5;
    WriteRecords(folder / "lesson.tbr", lessons);
    WriteRecords(folder / "teacher.tbr", teachers);
    WriteRecords(folder / "common.tbr", groups);
    WriteRecords(folder / "table.tbr", &table, 1);
  }

  void Link(std::initializer_list<int> progs) {
    io.Global.LinkCount = 0;
    io.Global.LinkedProgs.fill(0);
    for (const int p : progs) LinkProgram(io.Global, p);
  }
};

TEST_F(LinkedProgramTest, NamesakeTeacherOfALinkedProgramIsBlockedAndCountsItsHours) {
  const TeacherType& mine = io.Teachers.items.front();
  const TeacherType& other = io.Teachers.items.back();
  ASSERT_NE(mine.Name.get(), other.Name.get());
  WriteOtherProgram(2, {mine.Name.get(), "BAŞKA ÖĞRETMEN"});
  const int blocked = HourAt(io, 3, 8);
  ASSERT_GT(blocked, 0);

  // Both programs linked: the hour at Wednesday 8 is taken, the hours of both groups count.
  Link({io.CurrentProgNo, 2});
  std::vector<int> elsewhere = LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, blocked), 0);
  EXPECT_EQ(e.Available(mine.No, HourAt(io, 3, 7)), 1);
  EXPECT_EQ(e.Available(other.No, blocked), 1);
  EXPECT_EQ(elsewhere[mine.No], 5);
  EXPECT_EQ(elsewhere[other.No], 0);

  // The current program itself not linked: the other program blocks nothing.
  Link({2});
  elsewhere = LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, blocked), 1);
  EXPECT_EQ(elsewhere[mine.No], 0);

  // A linked program whose files are missing is skipped.
  Link({io.CurrentProgNo, 7});
  elsewhere = LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, blocked), 1);
}

TEST_F(LinkedProgramTest, EveryNamesakeInALinkedProgramCounts) {
  const TeacherType& mine = io.Teachers.items.front();
  // The namesake who teaches is the second teacher of that name there.
  WriteOtherProgram(2, {"BAŞKA ÖĞRETMEN", mine.Name.get()});
  auto teachers = *ReadRecords<TeacherType>(ProgramFolderOf(io.folders, 2) / "teacher.tbr");
  std::swap(teachers[0].Name, teachers[1].Name);
  teachers.insert(teachers.begin(), teachers[1]);  // a first namesake who teaches nothing
  teachers[0].No = 9;
  teachers[0].TB.fill(0);
  WriteRecords(ProgramFolderOf(io.folders, 2) / "teacher.tbr", teachers);
  Link({io.CurrentProgNo, 2});
  const std::vector<int> elsewhere = LoadTeacherAvailability(e);
  EXPECT_EQ(e.Available(mine.No, HourAt(io, 3, 8)), 0);
  EXPECT_EQ(elsewhere[mine.No], 5);
}

TEST(LinkListTest, LinkingAddsOnceUpToTwentyAndUnlinkingCloses) {
  GlobalType g{};
  LinkProgram(g, 4);
  LinkProgram(g, 2);
  LinkProgram(g, 4);
  EXPECT_EQ(g.LinkCount, 2);
  EXPECT_EQ(g.LinkedProgs[1], 4);
  EXPECT_EQ(g.LinkedProgs[2], 2);
  UnlinkProgram(g, 4);
  EXPECT_EQ(g.LinkCount, 1);
  EXPECT_EQ(g.LinkedProgs[1], 2);
  EXPECT_EQ(g.LinkedProgs[2], 0);
  UnlinkProgram(g, 99);  // not linked: nothing changes
  EXPECT_EQ(g.LinkCount, 1);
  for (int p = 10; p < 40; ++p) LinkProgram(g, p);
  EXPECT_EQ(g.LinkCount, 20);
  EXPECT_EQ(g.LinkedProgs[20], 28);
  // A damaged count is read within the table's bounds.
  g.LinkCount = 500;
  LinkProgram(g, 77);
  UnlinkProgram(g, 2);
  EXPECT_EQ(g.LinkCount, 19);
}

// Sibling teachers in file order with the placement that occupies each at (day, period), and
// sibling placements (number, maker).
class SiblingBlockTest : public SiblingTest {
 protected:
  struct Busy {
    std::string name;
    int placement;  // 0: free
  };
  void WriteTeachers(const std::vector<Busy>& list, int day, int period) {
    SiblingFile t(kSiblingTeacherSize, {});
    for (const Busy& b : list) {
      const int r = t.Append();
      t.SetInt(r, 0, r + 1);
      t.SetStr(r, 29, 30, b.name);
      t.SetInt(r, 588 + 72 * (day - 1) + 4 * (period - 1), b.placement);
    }
    t.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  }
  void WritePlacements(const std::vector<std::pair<int, int>>& list) {
    SiblingFile c(kSiblingCommonSize, {});
    for (const auto& [no, maker] : list) {
      const int r = c.Append();
      c.SetInt(r, 0, no);
      c.SetInt(r, 2752, maker);
    }
    c.Write(io.folders.SiblingRoot / "01" / "common.prg");
  }
};

TEST_F(SiblingBlockTest, PlacementsOfThisProgramDoNotBlockAndOnlyTheFirstNamesakeCounts) {
  io.Global.SiblingLink = 1;
  const TeacherType& mine = io.Teachers.items.front();
  const int hour = HourAt(io, 2, 7);
  ASSERT_GT(hour, 0);
  struct Case {
    const char* what;
    std::vector<Busy> teachers;
    std::vector<std::pair<int, int>> placements;
    int available;
  };
  const int here = io.CurrentProgNo;
  const std::vector<Case> cases = {
      {"busy by a sibling placement", {{mine.Name.get(), 9}}, {{9, 0}}, 0},
      {"busy by a placement of another program", {{mine.Name.get(), 9}}, {{9, here + 1}}, 0},
      {"busy by a placement this program made", {{mine.Name.get(), 9}}, {{3, 0}, {9, here}}, 1},
      {"busy by a placement common.prg lacks", {{mine.Name.get(), 9}}, {{3, here}}, 0},
      {"first namesake free, second busy", {{mine.Name.get(), 0}, {mine.Name.get(), 9}}, {}, 1},
      {"first namesake busy, second free", {{mine.Name.get(), 9}, {mine.Name.get(), 0}}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTeachers(c.teachers, 2, 7);
    WritePlacements(c.placements);
    LoadTeacherAvailability(e);
    EXPECT_EQ(e.Available(mine.No, hour), c.available);
  }
}

TEST_F(SiblingBlockTest, ConflictVerdictNamesEveryBusyTeacherAndClassAtElectivePeriods) {
  // A teacher who teaches a group here, busy at Monday 7 (an elective period) and at Monday 1
  // (not one); a teacher here who teaches nothing, busy at Monday 7; a class busy at Tuesday 8.
  std::set<int> teaching;
  for (const CommonType& g : io.Groups.items) teaching.insert(g.Teacher);
  teaching.erase(0);
  ASSERT_FALSE(teaching.empty());
  const TeacherType* idle = nullptr;
  for (const TeacherType& t : io.Teachers.items) {
    if (!teaching.count(t.No)) idle = &t;
  }
  const std::string busy = io.Teachers.Find(*teaching.begin())->Name.get();
  SiblingFile t(kSiblingTeacherSize, {});
  for (const std::string& name : {busy, idle ? idle->Name.get() : std::string("YOK")}) {
    const int r = t.Append();
    t.SetStr(r, 29, 30, name);
    t.SetInt(r, 588, 4);                 // Monday 1 (first table)
    t.SetInt(r, 1092 + 4 * (7 - 1), 4);  // Monday 7 (second table)
  }
  t.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  const std::string clss = io.Classes.items.back().Clss.get();
  SiblingFile c(kSiblingClassSize, {});
  const int r = c.Append();
  c.SetStr(r, 29, 30, clss);
  c.SetInt(r, 228 + 72 + 4 * (8 - 1), 4);  // Tuesday 8
  c.Write(io.folders.SiblingRoot / "01" / "clss.prg");

  const ExportVerdict v = CheckExport(e).verdicts[5];
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.text,
            "  Velmorat de seçmeli saatlerine başka ders atamaları yapılmış. Önce velmorat de bu "
            "dersleri silin. " +
                busy + " Pazartesi-7  " + clss + " Salı-8  ");

  // Free at every elective period: the verdict is fine.
  c.SetInt(r, 228 + 72 + 4 * (8 - 1), 0);
  c.Write(io.folders.SiblingRoot / "01" / "clss.prg");
  SiblingFile none(kSiblingTeacherSize, {});
  none.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  EXPECT_EQ(CheckExport(e).verdicts[5].text, "  Velmorat de seçmeli saatleri boş");
  EXPECT_TRUE(CheckExport(e).verdicts[5].ok);
}

// The bytes a sibling file writes.
std::string ReadBack(const SiblingFile& f) {
  TempDir d;
  f.Write(d / "f.prg");
  return ReadFileBytes(d / "f.prg");
}

// Record r of a sibling file's bytes.
std::string RecordBytes(const std::string& file, size_t size, int r) {
  return file.substr(static_cast<size_t>(r) * size, size);
}

// The export on a placed school, every field of lesson.prg and common.prg read back and compared
// byte for byte with a record built from the sibling's layout.
class SiblingExportTest : public SiblingTest {
 protected:
  SiblingExportTest() {
    // Sibling classes and teachers numbered apart from ours, in reverse order.
    SiblingFile classes(kSiblingClassSize, {}), teachers(kSiblingTeacherSize, {});
    for (auto it = io.Classes.items.rbegin(); it != io.Classes.items.rend(); ++it) {
      const int r = classes.Append();
      classes.SetInt(r, 0, 100 + r);
      classes.SetStr(r, 29, 30, it->Clss.get());
      sibling_class[it->No] = 100 + r;
    }
    for (auto it = io.Teachers.items.rbegin(); it != io.Teachers.items.rend(); ++it) {
      const int r = teachers.Append();
      teachers.SetInt(r, 0, 200 + r);
      teachers.SetStr(r, 29, 30, it->Name.get());
      sibling_teacher[it->No] = 200 + r;
    }
    classes.Write(folder() / "clss.prg");
    teachers.Write(folder() / "teacher.prg");
    // The sibling's own lesson 1 (no lesson here has its name), and one of ours that it already has
    // with PeriodUnit hours.
    SiblingFile lessons(kSiblingLessonSize, {});
    for (const auto& [no, name] : std::vector<std::pair<int, std::string>>{
             {1, "VELMORAT DERSİ"}, {3, io.Lessons.items.front().Lesson.get()}}) {
      const int r = lessons.Append();
      lessons.SetInt(r, 0, no);
      lessons.SetStr(r, 29, 30, name);
      lessons.SetInt(r, 76, 1);
    }
    lessons.Write(folder() / "lesson.prg");
    RunHooks hooks;
    TSearch search(e, hooks);
    RunAll(search);
  }
  std::filesystem::path folder() const { return io.folders.SiblingRoot / "01"; }

  std::map<int, int> sibling_class, sibling_teacher;
};

TEST_F(SiblingExportTest, WritesEveryFieldOfTheNewLessonsAndPlacements) {
  ASSERT_EQ(e.counters.unplaced, 0);
  ASSERT_EQ(io.Table.PeriodUnit, 1);
  const std::string before = ReadFileBytes(folder() / "lesson.prg");
  ASSERT_TRUE(Export(e).done);
  const std::string lesson_file = ReadFileBytes(folder() / "lesson.prg");
  const auto lessons = SiblingFile::Read(folder() / "lesson.prg", kSiblingLessonSize);
  ASSERT_TRUE(lessons);
  const int prog = io.CurrentProgNo;
  const int hours = io.Table.HourCount;
  // The sibling's two records stay as they were; one per elective hour and one per lesson of
  // ours except the one it had follow, numbered from the lowest free number.
  EXPECT_EQ(lesson_file.substr(0, before.size()), before);
  ASSERT_EQ(lessons->Count(), 2 + hours + static_cast<int>(io.Lessons.items.size()) - 1);
  std::vector<int> free_numbers;
  for (int no = 2; static_cast<int>(free_numbers.size()) < lessons->Count() - 2; ++no) {
    if (no != 3) free_numbers.push_back(no);
  }
  std::map<std::string, int> sibling_lesson{{io.Lessons.items.front().Lesson.get(), 3}};
  auto expected_lesson = [&](int no, const std::string& name, const std::string& short_name,
                             int kind) {
    SiblingFile x(kSiblingLessonSize, {});
    x.Append();
    x.SetInt(0, 0, no);
    x.SetInt(0, 4, no + 1);
    x.SetStr(0, 29, 30, name);
    x.SetStr(0, 60, 12, short_name);
    x.SetInt(0, 76, 1);
    x.SetInt(0, 108, kind == 0 ? 1 : 0);
    x.SetByte(0, 113, 1);
    x.SetInt(0, 116, 1);
    x.FillByteTable(0, 144, 1);
    x.SetInt(0, 272, kind);
    x.SetInt(0, 276, prog);
    x.SetInt(0, 288, 1);
    return x;
  };
  int r = 2;
  for (int i = 1; i <= hours; ++i, ++r) {
    SCOPED_TRACE("elective hour " + std::to_string(i));
    const std::string name = io.Table.ClassName[i].get() + "(" + std::to_string(prog) + ")";
    const SiblingFile x = expected_lesson(free_numbers[r - 2], name, "S-" + std::to_string(i), 0);
    EXPECT_EQ(RecordBytes(lesson_file, kSiblingLessonSize, r),
              RecordBytes(ReadBack(x), kSiblingLessonSize, 0));
  }
  for (size_t k = 1; k < io.Lessons.items.size(); ++k, ++r) {
    const LessonType& l = io.Lessons.items[k];
    SCOPED_TRACE(l.Lesson.get());
    const SiblingFile x = expected_lesson(free_numbers[r - 2], l.Lesson.get(), l.SLesson.get(), 1);
    EXPECT_EQ(RecordBytes(lesson_file, kSiblingLessonSize, r),
              RecordBytes(ReadBack(x), kSiblingLessonSize, 0));
    sibling_lesson[l.Lesson.get()] = free_numbers[r - 2];
  }

  const std::string common_file = ReadFileBytes(folder() / "common.prg");
  const auto common = SiblingFile::Read(folder() / "common.prg", kSiblingCommonSize);
  ASSERT_TRUE(common);
  ASSERT_EQ(common->Count(), hours);
  for (int i = 1; i <= hours; ++i) {
    SCOPED_TRACE("placement of hour " + std::to_string(i));
    const int row = i - 1;
    // Classes of the students who sit in the hour, in any order, each once.
    std::set<int> want_classes;
    for (const StudentType& s : io.Students.items) {
      if (s.TB[i] > 0) want_classes.insert(sibling_class[s.Clss]);
    }
    const int n = common->Int(row, 52);
    std::set<int> got_classes;
    for (int k = 0; k < n; ++k) got_classes.insert(common->Int(row, 56 + 4 * k));
    EXPECT_EQ(got_classes, want_classes);
    EXPECT_EQ(n, static_cast<int>(want_classes.size()));
    // Each teacher of the hour's groups with the sibling lesson of that group's lesson.
    std::multiset<std::pair<int, int>> want_teachers, got_teachers;
    for (int c = 1; c <= io.Table.ClassCount; ++c) {
      const CommonType* g = io.Groups.Find(io.Table.Cell[i][c]);
      if (g == nullptr || g->Teacher == 0) continue;
      want_teachers.insert(
          {sibling_teacher[g->Teacher], sibling_lesson[io.Lessons.Find(g->Lesson)->Lesson.get()]});
    }
    const int m = common->Int(row, 256);
    for (int k = 0; k < m; ++k) {
      got_teachers.insert({common->Int(row, 260 + 4 * k), common->Int(row, 460 + 4 * k)});
    }
    EXPECT_EQ(got_teachers, want_teachers);
    int day = 0, period = 0;
    for (int d = 7; d >= 1; --d) {
      for (int p = 18; p >= 1; --p) {
        if (io.Table.WeekMap[d][p] == i) day = d, period = p;
      }
    }
    SiblingFile x(kSiblingCommonSize, {});
    x.Append();
    x.SetInt(0, 0, i);  // common.prg was empty: numbers from 1
    x.SetInt(0, 4, i + 1);
    x.SetInt(0, 8, free_numbers[i - 1]);
    x.SetInt(0, 12, 1);
    x.SetInt(0, 24, 1);
    x.SetInt(0, 52, n);
    for (int k = 0; k < n; ++k) x.SetInt(0, 56 + 4 * k, common->Int(row, 56 + 4 * k));
    x.SetInt(0, 256, m);
    for (int k = 0; k < m; ++k) {
      x.SetInt(0, 260 + 4 * k, common->Int(row, 260 + 4 * k));
      x.SetInt(0, 460 + 4 * k, common->Int(row, 460 + 4 * k));
    }
    x.FillByteTable(0, 2468, 1);
    x.SetStr(0, 2720, 12, "S-" + std::to_string(i));
    x.SetByte(0, 2746, 1);
    x.SetByte(0, 2747, 1);
    x.SetInt(0, 2752, prog);
    x.SetInt(0, 2756, day);
    x.SetInt(0, 2760, period);
    EXPECT_EQ(RecordBytes(common_file, kSiblingCommonSize, row),
              RecordBytes(ReadBack(x), kSiblingCommonSize, 0));
  }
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
  // The assignment screen shows the sibling's busy hours whatever the sibling switch says.
  io.Global.SiblingLink = 0;
  LoadSiblingAvailability(e);
  EXPECT_EQ(e.Available(mine.No, io.Table.WeekMap[1][7]), 0) << "the sibling switch is off";
  EXPECT_EQ(e.Available(mine.No, io.Table.WeekMap[1][8]), 1) << "our own placement";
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
