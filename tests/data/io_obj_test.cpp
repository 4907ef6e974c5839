// Opening and saving whole programs: new homes, byte-exact round trips, damaged files.
#include "data/io_obj.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "data/data_error.h"
#include "data/record_defaults.h"
#include "data/record_file.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

class IoObjTest : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  Folders folders = Folders::Under(tmp.path());

  std::unique_ptr<TIOObj> Open() {
    auto io = std::make_unique<TIOObj>(folders);
    io->SetToday(Date{2025, 3, 10});
    io->LoadAll();
    return io;
  }
  // A saved program with room "LAB".
  std::unique_ptr<TIOObj> OpenWithOneRoom() {
    auto io = Open();
    RoomType r;
    NewRecord(io->Rooms, r);
    r.Room.set("LAB");
    AddRecord(io->Rooms, r);
    io->SaveAll();
    return io;
  }
  fs::path Prog(const std::string& name) const { return folders.DataRoot / "01" / name; }
};

TEST_F(IoObjTest, EmptyHomeGetsProgramOneAndDefaultFiles) {
  auto io = Open();
  io->SaveAll();
  ASSERT_EQ(fs::file_size(folders.DataRoot / "prog.tbr"), 200u);
  auto progs = ReadRecords<ProgType>(folders.DataRoot / "prog.tbr");
  EXPECT_EQ((*progs)[0].No, 1);
  EXPECT_EQ((*progs)[0].RecNo, 1);
  EXPECT_EQ((*progs)[0].Current, 1);
  EXPECT_EQ((*progs)[0].EduYear.get(), "2024-2025");
  EXPECT_EQ((*progs)[0].Name.get(), "SEÇMELİ DERS PROGRAMI");
  EXPECT_TRUE(fs::is_directory(folders.DataRoot / "01" / "yedekler"));
  for (const char* f :
       {"lesson.tbr", "clss.tbr", "student.tbr", "room.tbr", "teacher.tbr", "common.tbr"}) {
    EXPECT_EQ(fs::file_size(Prog(f)), 0u) << f;
  }
  EXPECT_EQ(fs::file_size(Prog("option.tbr")), 556u);
  EXPECT_EQ(fs::file_size(Prog("table.tbr")), 20568u);
  EXPECT_EQ(fs::file_size(folders.GlobalFile), 316u);
  TableType t;
  InitTable(t);
  EXPECT_EQ(testing::ReadFileBytes(Prog("table.tbr")),
            std::string(reinterpret_cast<const char*>(&t), sizeof t));
}

TEST(DefaultEduYear, TurnsInJuly) {
  EXPECT_EQ(DefaultEduYear({2024, 6, 30}), "2023-2024");
  EXPECT_EQ(DefaultEduYear({2024, 7, 1}), "2024-2025");
  EXPECT_EQ(DefaultEduYear({2024, 12, 31}), "2024-2025");
  EXPECT_EQ(DefaultEduYear({2025, 1, 1}), "2024-2025");
}

// Fills a record with random bytes, then puts valid values into the fields that are checked.
template <class R>
R RandomRecord(std::mt19937& rng) {
  R r;
  auto* p = reinterpret_cast<unsigned char*>(&r);
  for (size_t i = 0; i < sizeof(R); ++i) p[i] = static_cast<unsigned char>(rng());
  return r;
}

template <class A>
void SetAll(A& a, int v) {
  for (auto& e : a) e = v;
}

TEST_F(IoObjTest, ArbitraryReservedBytesSurviveLoadAndSave) {
  std::mt19937 rng(7);
  fs::create_directories(folders.DataRoot / "01");
  std::vector<ProgType> progs;
  for (int i = 1; i <= 2; ++i) {
    ProgType p = RandomRecord<ProgType>(rng);
    p.No = i;
    p.Current = i == 1 ? 1 : 0;
    progs.push_back(p);
  }
  std::vector<LessonType> lessons;
  for (int i = 1; i <= 3; ++i) {
    LessonType l = RandomRecord<LessonType>(rng);
    l.No = i;
    l.Wl = 2;
    l.SX = 2;
    l.SN[1] = 1;
    l.SN[2] = 2;
    l.grc = 3;
    SetAll(l.PN, 0);
    SetAll(l.TL, 0);
    lessons.push_back(l);
  }
  std::vector<ClssType> classes{RandomRecord<ClssType>(rng)};
  classes[0].No = 1;
  std::vector<StudentType> students;
  for (int i = 1; i <= 2; ++i) {
    StudentType s = RandomRecord<StudentType>(rng);
    s.No = i;
    s.Clss = 1;
    s.LX = 1;
    s.LN[1] = 1;
    s.OX = 50;
    SetAll(s.TB, 0);
    students.push_back(s);
  }
  std::vector<RoomType> rooms{RandomRecord<RoomType>(rng)};
  rooms[0].No = 3;
  SetAll(rooms[0].TB, 0);
  std::vector<TeacherType> teachers{RandomRecord<TeacherType>(rng)};
  teachers[0].No = 9;
  SetAll(teachers[0].TB, 0);
  std::vector<CommonType> groups{RandomRecord<CommonType>(rng)};
  CommonType& g = groups[0];
  g.No = 1, g.Lesson = 1, g.Teacher = 9, g.Room = 3, g.GroupNo = 1, g.StCount = 2;
  g.St[1] = 1, g.St[2] = 2, g.Hour = 0, g.Column = 0;
  TableType table = RandomRecord<TableType>(rng);
  table.HourCount = 6, table.ClassCount = 5, table.PeriodUnit = 1;
  for (auto& day : table.WeekMap) SetAll(day, 3);
  for (auto& row : table.Cell) SetAll(row, 0);
  OptionType option = RandomRecord<OptionType>(rng);
  GlobalType global = RandomRecord<GlobalType>(rng);
  global.LinkCount = 2;

  WriteRecords(folders.DataRoot / "prog.tbr", progs);
  WriteRecords(Prog("lesson.tbr"), lessons);
  WriteRecords(Prog("clss.tbr"), classes);
  WriteRecords(Prog("student.tbr"), students);
  WriteRecords(Prog("room.tbr"), rooms);
  WriteRecords(Prog("teacher.tbr"), teachers);
  WriteRecords(Prog("common.tbr"), groups);
  WriteRecords(Prog("table.tbr"), &table, 1);
  WriteRecords(Prog("option.tbr"), &option, 1);
  WriteRecords(folders.GlobalFile, &global, 1);
  // RecNo is whatever the random bytes said; files are written in list order as they are.
  std::map<fs::path, std::string> before;
  for (const auto& e : fs::recursive_directory_iterator(tmp.path())) {
    if (e.is_regular_file()) before[e.path()] = testing::ReadFileBytes(e.path());
  }
  table.MissingLimit = 0;  // the one field an opening changes
  before[Prog("table.tbr")] = std::string(reinterpret_cast<const char*>(&table), sizeof table);

  auto io = Open();
  EXPECT_EQ(io->Table.MissingLimit, 0);
  io->SaveAll();
  for (const auto& [path, bytes] : before) {
    EXPECT_TRUE(testing::ReadFileBytes(path) == bytes) << path;
  }
}

TEST_F(IoObjTest, PartialTrailingRecordIsIgnored) {
  auto io = OpenWithOneRoom();
  const std::string damaged = testing::ReadFileBytes(Prog("room.tbr")) + "xyz";
  testing::WriteFileBytes(Prog("room.tbr"), damaged);
  auto again = Open();
  ASSERT_EQ(again->Rooms.items.size(), 1u);
  EXPECT_EQ(again->Rooms.items[0].Room.get(), "LAB");
  // The bytes the next save drops are kept, and the opening says where.
  EXPECT_EQ(testing::ReadFileBytes(Prog("room.tbr.damaged")), damaged);
  EXPECT_EQ(testing::ReadFileBytes(Prog("room.tbr")), damaged);
  ASSERT_EQ(again->LoadNotes.size(), 1u);
  EXPECT_NE(again->LoadNotes[0].find("yarım bir kayıt"), std::string::npos);
  EXPECT_NE(again->LoadNotes[0].find("room.tbr.damaged"), std::string::npos);
  Open();  // opening the same damaged file again keeps no second copy
  EXPECT_FALSE(fs::exists(Prog("room.tbr.damaged2")));
  again->SaveAll();
  EXPECT_TRUE(Open()->LoadNotes.empty());
  EXPECT_EQ(testing::ReadFileBytes(Prog("room.tbr.damaged")), damaged);
}

// Opening for reading refuses what an opening refuses, and writes nothing: no default files in
// an empty home, no copy of a file that ends in a partial record.
TEST_F(IoObjTest, ReadingOpeningWritesNothing) {
  {
    TIOObj empty(folders);
    empty.LoadForReading();
    EXPECT_EQ(empty.Progs.items.size(), 1u);
    EXPECT_FALSE(fs::exists(folders.DataRoot));
  }
  OpenWithOneRoom();
  testing::WriteFileBytes(Prog("room.tbr"), testing::ReadFileBytes(Prog("room.tbr")) + "xyz");
  const std::string before = testing::SnapshotTree(folders.Home);
  TIOObj reader(folders);
  reader.LoadForReading();
  EXPECT_EQ(reader.Rooms.items.size(), 1u);
  ASSERT_EQ(reader.LoadNotes.size(), 1u);
  EXPECT_NE(reader.LoadNotes[0].find("yarım kayıt okunmadı"), std::string::npos);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(testing::SnapshotTree(folders.Home), before);

  fs::remove(Prog("clss.tbr"));
  TIOObj refused(folders);
  EXPECT_THROW(refused.LoadForReading(), DataError);
  EXPECT_FALSE(fs::exists(Prog("clss.tbr")));
}

// A file far beyond its store's capacity is refused by its size alone: 2 GB of students are
// never read into memory.
TEST_F(IoObjTest, FileBeyondItsStoreIsRefusedByItsSize) {
  Open()->SaveAll();
  fs::resize_file(Prog("student.tbr"), uintmax_t{2} << 30);  // sparse: no disk is used
  try {
    Open();
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corruption);
    EXPECT_NE(std::string(e.what()).find("2147483648 bayt"), std::string::npos) << e.what();
  }
}

struct Damage {
  const char* file;
  size_t offset;
  int32_t value;
  const char* field;
};

class DamagedFileTest : public IoObjTest, public ::testing::WithParamInterface<Damage> {};

// A value that would address past a table stops the opening; nothing on disk changes and the
// program in memory stays as it was.
TEST_P(DamagedFileTest, IsRefusedAndNothingIsWritten) {
  const Damage d = GetParam();
  {
    auto io = Open();
    LessonType l;
    NewRecord(io->Lessons, l);
    l.Lesson.set("BİLGİSAYAR");
    l.Wl = 2;
    l.SX = 1;
    l.SN[1] = 1;
    AddRecord(io->Lessons, l);
    StudentType s;
    NewRecord(io->Students, s);
    AddRecord(io->Students, io->Classes, s);
    CommonType g;
    NewRecord(io->Groups, g);
    g.Lesson = 1;
    AddRecord(io->Groups, g);
    io->SaveAll();
  }
  const fs::path path = std::string(d.file) == "global.prg" ? folders.GlobalFile : Prog(d.file);
  std::string bytes = testing::ReadFileBytes(path);
  std::memcpy(bytes.data() + d.offset, &d.value, 4);
  testing::WriteFileBytes(path, bytes);
  fs::remove(Prog("room.tbr"));  // a missing file would be created by a successful opening
  const std::string before = testing::SnapshotTree(tmp.path());

  TIOObj io(folders);
  RoomType kept{};
  kept.No = 77;
  io.Rooms.items.push_back(kept);
  try {
    io.LoadAll();
    FAIL() << "damaged " << d.file << " was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corruption);
    EXPECT_NE(std::string(e.what()).find(d.file), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(d.field), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("kayıt 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(testing::SnapshotTree(tmp.path()), before);
  ASSERT_EQ(io.Rooms.items.size(), 1u);
  EXPECT_EQ(io.Rooms.items[0].No, 77);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedFileTest,
    ::testing::Values(
        Damage{"lesson.tbr", 96, 5000, "SX"}, Damage{"lesson.tbr", 0, 3601, "No"},
        Damage{"lesson.tbr", 94, 61, "Wl"}, Damage{"lesson.tbr", 104, 4000, "SN"},
        Damage{"student.tbr", 64, 51, "LX"}, Damage{"student.tbr", 0, 3600, "No"},
        Damage{"common.tbr", 24, 250, "StCount"}, Damage{"common.tbr", 1284, 61, "Hour"},
        Damage{"common.tbr", 1284, 60, "Hour"}, Damage{"table.tbr", 0, 61, "HourCount"},
        Damage{"table.tbr", 6168, 3601, "Cell"}, Damage{"global.prg", 232, 21, "LinkCount"}));

TEST_F(IoObjTest, DuplicateNumbersAreRefused) {
  auto io = Open();
  for (int i = 0; i < 2; ++i) {
    RoomType r;
    NewRecord(io->Rooms, r);
    AddRecord(io->Rooms, r);
  }
  io->Rooms.items[1].No = 1;
  io->SaveAll();
  EXPECT_THROW(Open(), DataError);
}

TEST_F(IoObjTest, FileThatCannotBeOpenedIsNeverRecreated) {
  Open()->SaveAll();
  fs::remove(Prog("lesson.tbr"));
  fs::create_directory(Prog("lesson.tbr"));  // exists, but is no file we can read
  try {
    Open();
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::IOError);
  }
  EXPECT_TRUE(fs::is_directory(Prog("lesson.tbr")));
}

TEST_F(IoObjTest, SingleRecordFilesWithoutARecord) {
  Open()->SaveAll();
  testing::WriteFileBytes(Prog("option.tbr"), "short");
  auto io = Open();  // an incomplete option.tbr is rewritten with the defaults, its bytes kept
  EXPECT_EQ(io->Option.SchoolName1.get(), "T.C.");
  EXPECT_EQ(fs::file_size(Prog("option.tbr")), 556u);
  EXPECT_EQ(testing::ReadFileBytes(Prog("option.tbr.damaged")), "short");

  testing::WriteFileBytes(Prog("table.tbr"), "");
  try {
    Open();
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::IOError);
  }
  EXPECT_EQ(fs::file_size(Prog("table.tbr")), 0u);
}

TEST_F(IoObjTest, CurrentMarkChoosesTheProgramFolder) {
  auto io = Open();
  ProgType p;
  NewRecord(io->Progs, p, Date{2025, 1, 1});
  p.Current = 1;
  io->Progs.items[0].Current = 0;
  AddRecord(io->Progs, p);
  io->SaveAll();
  auto again = Open();
  EXPECT_EQ(again->CurrentProgNo, 2);
  EXPECT_EQ(again->ProgramFolder, folders.DataRoot / "02");
  EXPECT_TRUE(fs::is_directory(folders.DataRoot / "02" / "yedekler"));
  again->Progs.items[1].Current = 0;
  EXPECT_EQ(again->FindProgramFolder(), folders.DataRoot / "01");
}

TEST_F(IoObjTest, FailedSaveKeepsTheOldFile) {
  auto io = Open();
  io->SaveAll();
  const std::string old_bytes = testing::ReadFileBytes(Prog("lesson.tbr"));
  LessonType l;
  NewRecord(io->Lessons, l);
  AddRecord(io->Lessons, l);
  fs::remove_all(io->ProgramFolder);
  EXPECT_THROW(io->SaveAll(), DataError);
  EXPECT_EQ(io->Lessons.items.size(), 1u);
  EXPECT_EQ(old_bytes, "");
}

// Every way an object writes the program's files, each of which must be refused on a program
// that was not opened.
struct Writer {
  const char* name;
  void (TIOObj::*write)();
};
const Writer kWriters[] = {
    {"SaveAll", &TIOObj::SaveAll},
    {"SaveOptions", &TIOObj::SaveOptions},
    {"SaveTable", &TIOObj::SaveTable},
    {"SaveGlobal", &TIOObj::SaveGlobal},
    {"CreateDefaultProgram", &TIOObj::CreateDefaultProgram},
};

void ExpectEveryWriteRefused(TIOObj& io, const fs::path& home) {
  const std::string before = testing::SnapshotTree(home);
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    try {
      (io.*w.write)();
      ADD_FAILURE() << "written although the program is not open";
    } catch (const DataError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid);
      EXPECT_NE(std::string(e.what()).find(kMsgSaveNotOpened), std::string::npos) << e.what();
    }
    EXPECT_FALSE(io.IsOpen());
  }
  EXPECT_EQ(testing::SnapshotTree(home), before);
}

// A saved program with a lesson and a student; returns the object that saved it (still open).
std::unique_ptr<TIOObj> SavedSchool(std::unique_ptr<TIOObj> io) {
  LessonType l;
  NewRecord(io->Lessons, l);
  l.Lesson.set("MÜZİK");
  AddRecord(io->Lessons, l);
  StudentType s;
  NewRecord(io->Students, s);
  AddRecord(io->Students, io->Classes, s);
  io->SaveAll();
  return io;
}

// A refused opening leaves an object that writes nothing, whether it was never open or held
// another program before; the next opening that succeeds makes it writable again.
TEST_F(IoObjTest, NothingIsWrittenFromAProgramWhoseOpeningWasRefused) {
  auto open_before = SavedSchool(Open());
  ASSERT_TRUE(open_before->IsOpen());
  const std::string students = testing::ReadFileBytes(Prog("student.tbr"));
  fs::remove(Prog("student.tbr"));

  TIOObj never_open(folders);
  EXPECT_THROW(never_open.LoadAll(), DataError);
  EXPECT_FALSE(never_open.IsOpen());
  ExpectEveryWriteRefused(never_open, tmp.path());

  EXPECT_THROW(open_before->LoadAll(), DataError);
  EXPECT_FALSE(open_before->IsOpen());
  EXPECT_EQ(open_before->Students.Count(), 1) << "memory stays as it was";
  ExpectEveryWriteRefused(*open_before, tmp.path());

  testing::WriteFileBytes(Prog("student.tbr"), students);  // the backup's file is back
  never_open.LoadAll();
  EXPECT_TRUE(never_open.IsOpen());
  never_open.SaveAll();
  EXPECT_EQ(testing::ReadFileBytes(Prog("student.tbr")), students);
}

// An object that never read the disk may write a new program only where none exists yet; a read
// for inspection never makes an object writable.
TEST_F(IoObjTest, AnObjectThatNeverReadTheProgramWritesOnlyANewOne) {
  {
    TIOObj fresh(folders);
    fresh.folders.CreateMissing();
    fs::create_directories(fresh.ProgramFolder);
    fresh.SaveAll();  // a new home: nothing to lose
    EXPECT_TRUE(fresh.IsOpen());
    fresh.SaveAll();
  }
  SavedSchool(Open());
  TIOObj unread(folders);
  EXPECT_FALSE(unread.IsOpen());
  ExpectEveryWriteRefused(unread, tmp.path());

  TIOObj inspected(folders);
  inspected.LoadForInspection();
  EXPECT_EQ(inspected.Students.Count(), 1);
  ExpectEveryWriteRefused(inspected, tmp.path());
}

// The backup screens find the current program through the catalogue when the program does not
// open; that object is never writable.
TEST_F(IoObjTest, TheCatalogueOnDiskNamesTheCurrentProgramWithoutOpeningIt) {
  auto io = Open();
  ProgType p;
  NewRecord(io->Progs, p, Date{2025, 1, 1});
  p.Current = 1;
  p.Name.set("İKİNCİ");
  io->Progs.items[0].Current = 0;
  AddRecord(io->Progs, p);
  io->SaveAll();
  fs::create_directories(folders.DataRoot / "02");
  testing::WriteFileBytes(folders.DataRoot / "02" / "lesson.tbr", "");  // saved before, then lost

  TIOObj refused(folders);
  EXPECT_THROW(refused.LoadAll(), DataError);
  auto catalogue = CatalogueOnDisk(folders);
  EXPECT_EQ(catalogue->ProgramFolder, folders.DataRoot / "02");
  EXPECT_EQ(CurrentProgramFolder(folders), folders.DataRoot / "02");
  EXPECT_EQ(catalogue->Progs.Find(2)->Name.get(), "İKİNCİ");
  ExpectEveryWriteRefused(*catalogue, tmp.path());
}

}  // namespace
}  // namespace tabloria
