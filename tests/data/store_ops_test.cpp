/*
 * Checks how records are numbered, inserted, compared and sorted, on lists held in memory without
 * a school object. The usual path has three steps: NewRecord prepares a record with a free number,
 * the test fills in its fields, and AddRecord stores it at the place its type calls for. Lessons
 * go in by Turkish name and students by class and number, while new rooms go last. The remaining
 * tests cover the uniqueness check and the separate sorts for classes and groups.
 */
#include "data/store_ops.h"

#include <gtest/gtest.h>

#include "data/data_error.h"

namespace tabloria {
namespace {

// Returns a prepared lesson that is not yet in the list; the caller passes it to AddRecord or just
// compares it. Without a short name the name is used for both, so that two lessons do not clash
// over empty short names.
LessonType Lesson(LessonList& list, const std::string& name, const std::string& short_name = "",
                  int wl = 2) {
  LessonType l;
  NewRecord(list, l);
  l.Lesson.set(name);
  l.SLesson.set(short_name.empty() ? name : short_name);
  l.Wl = static_cast<uint8_t>(wl);
  return l;
}

std::vector<std::string> LessonNames(const LessonList& list) {
  std::vector<std::string> v;
  for (const LessonType& l : list.items) v.push_back(l.Lesson.get());
  return v;
}

TEST(AddRecord, LessonsStaySortedByTurkishName) {
  LessonList list;
  AddRecord(list, Lesson(list, "DAL"));
  AddRecord(list, Lesson(list, "CAM"));
  AddRecord(list, Lesson(list, "ÇAY"));
  AddRecord(list, Lesson(list, "İNCE"));
  AddRecord(list, Lesson(list, "IŞIK"));
  EXPECT_EQ(LessonNames(list), (std::vector<std::string>{"CAM", "ÇAY", "DAL", "IŞIK", "İNCE"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.items[i].RecNo, i + 1);
  // ÇAY was the third lesson added and keeps number 3 although it now stands second.
  EXPECT_EQ(list.Find(3)->Lesson.get(), "ÇAY");
}

TEST(NewRecord, TakesTheFreedNumberButGoesLast) {
  RoomList list;
  for (int i = 0; i < 3; ++i) {
    RoomType r;
    NewRecord(list, r);
    AddRecord(list, r);
  }
  list.DeleteRecord(1);
  RoomType r;
  NewRecord(list, r);
  // Number 1 is the smallest gap after the deletion, but RecNo is 3 because two records remain. A
  // low No therefore does not mean an early place.
  EXPECT_EQ(r.No, 1);
  EXPECT_EQ(r.RecNo, 3);
  AddRecord(list, r);
  EXPECT_EQ(list.items.back().No, 1);
}

TEST(AddRecord, FullStoreRefusesInsteadOfOverrunning) {
  StudentList students;
  ClssList classes;
  StudentType s{};
  for (int i = 1; i <= kMaxStudents; ++i) {
    s.No = i;
    students.items.push_back(s);
  }
  // The records were pushed straight into the vector, past AddRecord, so the index has to be
  // rebuilt by hand.
  students.Reindex();
  EXPECT_THROW(NewRecord(students, s), DataError);
  EXPECT_THROW(AddRecord(students, classes, s), DataError);
  EXPECT_EQ(students.items.size(), static_cast<size_t>(kMaxStudents));

  RoomList rooms;
  RoomType r{};
  for (int i = 1; i <= kMaxRecords; ++i) {
    r.No = i;
    rooms.items.push_back(r);
  }
  rooms.Reindex();
  // The error kind matters here, so the exception is caught and inspected. If nothing is thrown,
  // FAIL ends the test with a failure before the handler is reached.
  try {
    NewRecord(rooms, r);
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Full);
  }
}

// Starts with three classes C1 to C3 in an empty list, which therefore get the numbers 1 to 3 that
// the tests pass to Add.
struct StudentFixture : ::testing::Test {
  ClssList classes;
  StudentList students;

  void SetUp() override {
    for (int i = 1; i <= 3; ++i) {
      ClssType c;
      NewRecord(classes, c);
      c.Clss.set("C" + std::to_string(i));
      AddRecord(classes, c);
    }
  }
  void Add(int class_no, const std::string& id) {
    StudentType s;
    NewRecord(students, s);
    s.Clss = class_no;
    s.Id.set(id);
    s.Student.set("S" + std::to_string(s.No));
    AddRecord(students, classes, s);
  }
  // Gives one "class/number" text per student in list order, for example 2/15.
  std::vector<std::string> Order() const {
    std::vector<std::string> v;
    for (const StudentType& s : students.items)
      v.push_back(std::to_string(s.Clss) + "/" + s.Id.get());
    return v;
  }
};

TEST_F(StudentFixture, NewStudentGoesToItsClassAndNumberPosition) {
  Add(1, "900");
  Add(2, "7");
  Add(2, "20");
  Add(3, "1");
  Add(2, "15");
  EXPECT_EQ(Order(), (std::vector<std::string>{"1/900", "2/7", "2/15", "2/20", "3/1"}));
  // The moved records keep their RecNo until the next renumbering.
  EXPECT_EQ(students.items[2].RecNo, 5);
  // Student 2/20 was added third and now stands fourth, yet its RecNo is still 3. Code that needs
  // positions must renumber first.
  EXPECT_EQ(students.items[3].RecNo, 3);
  // The index, unlike RecNo, is already up to date after an insertion in the middle.
  EXPECT_EQ(students.Find(students.items[2].No), &students.items[2]);
}

TEST_F(StudentFixture, NumberThatIsNotDecimalSortsAsZero) {
  Add(2, "7");
  Add(2, "12X");
  Add(1, "5");
  // 12X counts as 0 and so comes before 7, but the class is compared first and 1/5 stays ahead of
  // both.
  EXPECT_EQ(Order(), (std::vector<std::string>{"1/5", "2/12X", "2/7"}));
}

TEST(IsUnique, NamesAndShortNamesCompareWithoutAsciiCase) {
  LessonList list;
  AddRecord(list, Lesson(list, "MATEMATIK", "MAT"));
  LessonType other = Lesson(list, "FIZIK", "mat");
  EXPECT_FALSE(IsUnique(list, other));  // short names clash although the names differ
  other.SLesson.set("FIZ");
  EXPECT_TRUE(IsUnique(list, other));
  other.Lesson.set("matematik");
  EXPECT_FALSE(IsUnique(list, other));
  other.Lesson.set("MATEMATİK");  // İ is not an ASCII letter: a different name
  EXPECT_TRUE(IsUnique(list, other));
  EXPECT_TRUE(IsUnique(list, list.items[0]));  // the record itself never clashes
}

TEST(IsUnique, EmptyTextsMatchEachOther) {
  RoomList list;
  RoomType a;
  NewRecord(list, a);
  a.Room.set("LAB");
  AddRecord(list, a);
  RoomType b;
  NewRecord(list, b);
  b.Room.set("SALON");
  EXPECT_FALSE(IsUnique(list, b));  // both short names are empty
}

TEST(SortByName, ClassesCompareStoredBytes) {
  ClssList list;
  for (const char* name : {"9-B", "10-A", "9-A", "ÇB", "C", "9"}) {
    ClssType c;
    NewRecord(list, c);
    c.Clss.set(name);
    AddRecord(list, c);
  }
  SortByName(list);
  std::vector<std::string> v;
  for (const ClssType& c : list.items) v.push_back(c.Clss.get());
  // Unlike lessons, classes are not sorted by the Turkish alphabet or by value: 10-A comes before
  // 9 because the character 1 is smaller, and ÇB comes after C as a non-ASCII letter.
  EXPECT_EQ(v, (std::vector<std::string>{"10-A", "9", "9-A", "9-B", "C", "ÇB"}));
}

TEST(SortGroups, MoreHoursThenMoreStudentsThenNameWithoutRenumbering) {
  LessonList lessons;
  // Stores a lesson with its hours and its student count, set directly in SX, and returns its
  // number for the groups below.
  auto add = [&](const std::string& name, int wl, int sx) {
    LessonType l = Lesson(lessons, name, name, wl);
    l.SX = sx;
    AddRecord(lessons, l);
    return lessons.Find(l.No)->No;
  };
  const int a = add("A", 2, 10), b = add("B", 4, 5), c = add("C", 2, 30), d = add("D", 2, 10);
  GroupList groups;
  for (int lesson : {a, b, c, d, a}) {
    CommonType g;
    NewRecord(groups, g);
    g.Lesson = lesson;
    AddRecord(groups, g);
  }
  SortGroups(groups, lessons);
  std::vector<int> order, recnos;
  for (const CommonType& g : groups.items) {
    order.push_back(g.Lesson);
    recnos.push_back(g.RecNo);
  }
  // B leads with 4 hours, then C with 30 students. A and D tie on 2 hours and 10 students, so the
  // name decides.
  EXPECT_EQ(order, (std::vector<int>{b, c, a, a, d}));
  // These are the RecNo values from before the sort, carried along unchanged. The two groups of A
  // keep their list order, 1 before 5.
  EXPECT_EQ(recnos, (std::vector<int>{2, 3, 1, 5, 4}));
}

}  // namespace
}  // namespace tabloria
