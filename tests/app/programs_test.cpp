/*
 * Exercises the program catalogue (adding, editing, opening and deleting programs) and the import
 * of earlier lessons into the open program's students. Tests work through a TIOObj placed in a
 * temporary directory, so they can compare the records in memory with the files on disk. After
 * OpenProgram they call LoadAll before looking at the newly opened program's data. The import
 * tests extend the same fixture with a second program whose files are written by hand.
 */
#include "app/programs.h"

#include <gtest/gtest.h>

#include "data/data_error.h"
#include "data/record_file.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

class ProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    io = std::make_unique<TIOObj>(Folders::Under(tmp / "k"));
    io->SetToday({2024, 9, 1});
    // Folders come first, then LoadAll. On this fresh directory the catalogue ends up holding
    // program 1, which is why the first program a test adds gets number 2.
    io->folders.CreateMissing();
    io->LoadAll();
  }

  // Keeps the catalogue's own order instead of sorting, so tests can also check where a new
  // program lands.
  std::vector<int> Numbers() const {
    std::vector<int> v;
    for (const ProgType& p : io->Progs.items) v.push_back(p.No);
    return v;
  }
  // Adds up the marks, so 1 means a single marked program as long as marks are 0 or 1.
  int CurrentMarks() const {
    int n = 0;
    for (const ProgType& p : io->Progs.items) n += p.Current;
    return n;
  }
  // The catalogue as it lies on disk.
  auto OnDisk() const { return *ReadRecords<ProgType>(io->ProgramFile()); }

  // Declared before io and so destroyed after it: the directory object outlives the TIOObj working
  // inside it.
  TempDir tmp;
  std::unique_ptr<TIOObj> io;
};

TEST_F(ProgramsTest, AddAndEditFollowTheBoxesRules) {
  // The trailing "x/" must vanish from the year, and the name is upper-cased the Turkish way, with
  // i becoming İ.
  const int no = AddProgram(*io, "2025-2026x/", "seçmeli iki");
  EXPECT_EQ(no, 2);
  const ProgType& p = *io->Progs.Find(2);
  EXPECT_EQ(p.EduYear.get(), "2025-2026");
  EXPECT_EQ(p.Name.get(), "SEÇMELİ İKİ");
  EXPECT_EQ(p.Current, 0);
  EXPECT_FALSE(fs::exists(ProgramFolderOf(io->folders, 2)));  // made when first opened

  EditProgram(*io, 2, "2026-2027", "yaz");
  EXPECT_EQ(io->Progs.Find(2)->EduYear.get(), "2026-2027");
  EXPECT_EQ(io->Progs.Find(2)->Name.get(), "YAZ");

  // Refused in turn: an empty year, a blank name, a year made of letters, and an unknown program
  // number. The checks after them show that the catalogue is left as it was.
  EXPECT_THROW(AddProgram(*io, "", "X"), DataError);
  EXPECT_THROW(AddProgram(*io, "2024", "  "), DataError);
  EXPECT_THROW(EditProgram(*io, 2, "abc", "X"), DataError);
  EXPECT_THROW(EditProgram(*io, 9, "2024", "X"), DataError);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(io->Progs.Find(2)->Name.get(), "YAZ");
}

TEST_F(ProgramsTest, OpenMarksOneProgramAndSavesTheOpenOneIntoItsFolder) {
  AddProgram(*io, "2025-2026", "B");
  LessonType l;
  NewRecord(io->Lessons, l);
  l.Lesson.set("TARİH");
  AddRecord(io->Lessons, l);
  OpenProgram(*io, 2);
  EXPECT_EQ(OnDisk()[0].Current, 0);
  EXPECT_EQ(OnDisk()[1].Current, 1);
  // No SaveAll was called, so a file of exactly one record proves that OpenProgram itself wrote
  // program 1's lesson before switching.
  EXPECT_EQ(fs::file_size(ProgramFolderOf(io->folders, 1) / "lesson.tbr"), sizeof(LessonType));

  io->LoadAll();
  EXPECT_EQ(io->CurrentProgNo, 2);
  EXPECT_EQ(io->Lessons.Count(), 0);
  EXPECT_TRUE(fs::is_directory(ProgramFolderOf(io->folders, 2) / "yedekler"));
  EXPECT_THROW(OpenProgram(*io, 7), DataError);
  EXPECT_EQ(CurrentMarks(), 1);
}

TEST_F(ProgramsTest, DeletingTheCurrentProgramOpensProgramOneAndRemovesTheFolder) {
  AddProgram(*io, "2025-2026", "B");
  OpenProgram(*io, 2);
  io->LoadAll();
  LessonType l;
  NewRecord(io->Lessons, l);
  l.Lesson.set("FİZİK");
  AddRecord(io->Lessons, l);
  io->SaveAll();
  const fs::path folder2 = ProgramFolderOf(io->folders, 2);
  // Puts a file in a subfolder, so the deletion has to remove a whole tree and not just an empty
  // folder.
  WriteFileBytes(folder2 / "yedekler" / "2024x09x01.zip", "x");

  // No LoadAll follows: DeleteProgram has to switch to program 1 by itself, in memory as well as
  // on disk.
  DeleteProgram(*io, 2);
  EXPECT_EQ(Numbers(), (std::vector<int>{1}));
  EXPECT_EQ(io->Progs.items[0].Current, 1);
  EXPECT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].Current, 1);
  EXPECT_FALSE(fs::exists(folder2));
  EXPECT_EQ(io->CurrentProgNo, 1);
  EXPECT_EQ(io->ProgramFolder, ProgramFolderOf(io->folders, 1));
  EXPECT_EQ(io->Lessons.Count(), 0);  // program 1's data is open now
}

TEST_F(ProgramsTest, DeletingAnotherProgramKeepsTheCurrentMarkAndFreesItsNumber) {
  AddProgram(*io, "2025-2026", "B");
  AddProgram(*io, "2026-2027", "C");
  OpenProgram(*io, 3);
  io->LoadAll();
  DeleteProgram(*io, 2);  // never opened: no folder, nothing to remove
  EXPECT_EQ(io->CurrentProgNo, 3);
  // Numbers 1 and 3 are taken, so the gap at 2 is filled before 4 is used.
  EXPECT_EQ(AddProgram(*io, "2027-2028", "D"), 2);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 2}));  // the new one is shown last
}

TEST_F(ProgramsTest, FirstProgramAndALoneProgramCannotBeDeleted) {
  EXPECT_FALSE(CanDeleteProgram(*io, 1));
  AddProgram(*io, "2025-2026", "B");
  EXPECT_FALSE(CanDeleteProgram(*io, 1));
  EXPECT_TRUE(CanDeleteProgram(*io, 2));
  // An unknown number gets a plain false here, not an exception.
  EXPECT_FALSE(CanDeleteProgram(*io, 5));
  const std::string before = SnapshotTree(io->folders.Home);
  EXPECT_THROW(DeleteProgram(*io, 1), DataError);
  EXPECT_EQ(SnapshotTree(io->folders.Home), before);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
}

// Program 2 plays the earlier year and program 1 stays open with three students of its own. The
// old records cover a missing lesson, a repeated lesson number and a repeated student number.
class ImportTest : public ProgramsTest {
 protected:
  void SetUp() override {
    ProgramsTest::SetUp();
    AddProgram(*io, "2023-2024", "ESKİ");
    const fs::path old = ProgramFolderOf(io->folders, 2);
    // AddProgram makes no folder, so it has to be created before the record files can be written.
    fs::create_directories(old);
    std::vector<LessonType> lessons(2);
    InitLesson(lessons[0], 5, "RESİM", 2);
    InitLesson(lessons[1], 5, "MÜZİK", 4);  // a second lesson with the same No: the first counts
    WriteRecords(old / "lesson.tbr", lessons);
    std::vector<StudentType> students(3);
    InitStudent(students[0], 1, "123", {5, 9});  // lesson 9 does not exist
    InitStudent(students[1], 2, "0123", {5});
    InitStudent(students[2], 3, "123", {5});  // the same number twice: both are used
    WriteRecords(old / "student.tbr", students);

    AddStudent("123");
    AddStudent("0123");
    AddStudent("1234");
  }

  // Clears the whole record first, because records reach the disk as raw bytes.
  static void InitLesson(LessonType& l, int no, const char* name, int hours) {
    std::memset(&l, 0, sizeof l);
    l.No = no;
    l.Lesson.set(name);
    l.Wl = static_cast<uint8_t>(hours);
  }
  // LN counts from 1: taken {5, 9} gives LX = 2, LN[1] = 5 and LN[2] = 9.
  static void InitStudent(StudentType& s, int no, const char* id, std::vector<int> taken) {
    std::memset(&s, 0, sizeof s);
    s.No = no;
    s.Id.set(id);
    s.LX = static_cast<int>(taken.size());
    for (size_t k = 0; k < taken.size(); ++k) s.LN[static_cast<int>(k) + 1] = taken[k];
  }
  void AddStudent(const char* id) {
    StudentType s;
    NewRecord(io->Students, s);
    s.Id.set(id);
    AddRecord(io->Students, io->Classes, s);
  }
  // The ids are compared as text, so "123" and "0123" are different students.
  StudentType& Student(const char* id) {
    for (StudentType& s : io->Students.items) {
      if (s.Id.get() == id) return s;
    }
    throw std::runtime_error("no student");
  }
  std::vector<std::string> History(const char* id) {
    std::vector<std::string> out;
    StudentType& s = Student(id);
    for (int i = 1; i <= s.OX; ++i) {
      out.push_back(s.OE[i].get() + "|" + s.OL[i].get() + "|" + std::to_string(s.OH[i]));
    }
    return out;
  }
};

TEST_F(ImportTest, NumbersMatchByteForByteAndNothingIsAddedTwice) {
  // The result counts entries, not students: two for "123" (lessons 5 and 9) and one for "0123".
  // The third old record repeats lesson 5 for "123" and adds nothing.
  EXPECT_EQ(ImportPreviousYears(*io, 2), 3);
  // Lesson 9 cannot be looked up, yet it still makes an entry, with an empty name and 0 hours.
  EXPECT_EQ(History("123"), (std::vector<std::string>{"2023-2024|RESİM|2", "2023-2024||0"}));
  EXPECT_EQ(History("0123"), (std::vector<std::string>{"2023-2024|RESİM|2"}));
  EXPECT_TRUE(History("1234").empty());

  EXPECT_EQ(ImportPreviousYears(*io, 2), 0);
  EXPECT_EQ(Student("123").OX, 2);
  // Memory only: the open program's files are written by the next SaveAll.
  EXPECT_EQ(fs::file_size(io->ProgramFolder / "student.tbr"), 0u);
}

TEST_F(ImportTest, AFullHistoryGetsNoMoreEntries) {
  StudentType& s = Student("123");
  s.OX = 50;
  // Distinct names, none of them RESİM, so the entry is turned away because the list is full and
  // not as a duplicate.
  for (int i = 1; i <= 50; ++i) s.OL[i].set("L" + std::to_string(i));
  EXPECT_EQ(ImportPreviousYears(*io, 2), 1);  // only 0123
  EXPECT_EQ(Student("123").OX, 50);
}

TEST_F(ImportTest, MissingFolderOrTheOpenProgramIsRefusedAndChangesNothing) {
  // Program 3 is in the catalogue but was never opened, so it has no folder. Program 1 is the open
  // one, and 8 does not exist.
  AddProgram(*io, "2022-2023", "YOK");
  EXPECT_THROW(ImportPreviousYears(*io, 3), DataError);
  EXPECT_THROW(ImportPreviousYears(*io, 1), DataError);
  EXPECT_THROW(ImportPreviousYears(*io, 8), DataError);
  for (const StudentType& s : io->Students.items) EXPECT_EQ(s.OX, 0);
}

}  // namespace
}  // namespace tabloria::testing
