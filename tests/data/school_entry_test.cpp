// The list screens' save command as the CLI and the screens use it.
#include "data/school_entry.h"

#include <gtest/gtest.h>

#include "data/data_error.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

class SchoolEntryTest : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
};

TEST_F(SchoolEntryTest, LessonIsUpperCasedCutAndSorted) {
  EXPECT_TRUE(SaveNewLesson(io, "zeytin", "zey", 2).saved);
  const EntryResult r =
      SaveNewLesson(io, "çağdaş türk ve dünya edebiyatı dersleri", "çağdaş türk ed", 4);
  ASSERT_TRUE(r.saved);
  // This lesson was entered second but stands first, because Ç sorts before Z.
  const LessonType& l = io.Lessons.items[0];
  EXPECT_EQ(l.No, r.no);
  // The name is cut after 30 characters. Upper-casing follows Turkish rules: i becomes İ and ı
  // becomes I, both visible in EDEBİYATI.
  EXPECT_EQ(l.Lesson.get(), "ÇAĞDAŞ TÜRK VE DÜNYA EDEBİYATI");
  // Cut after 12 characters, which leaves the space after TÜRK as the last one; it is kept, not
  // trimmed.
  EXPECT_EQ(l.SLesson.get(), "ÇAĞDAŞ TÜRK ");
  EXPECT_EQ(l.Wl, 4);
  EXPECT_EQ(l.grc, 1);
  // The long names differ, but ZEY is already the short name of ZEYTİN, and one match is enough to
  // refuse.
  const EntryResult clash = SaveNewLesson(io, "başka", "ZEY", 2);
  EXPECT_FALSE(clash.saved);
  EXPECT_EQ(clash.message, kLessonNotUnique);
  EXPECT_EQ(io.Lessons.items.size(), 2u);
}

TEST_F(SchoolEntryTest, EnableRulesOfTheSaveCommand) {
  EXPECT_FALSE(LessonEntryValid("A", "", 2));
  // Weekly hours must lie between 1 and 60; the next two checks pin the upper end.
  EXPECT_FALSE(LessonEntryValid("A", "B", 0));
  EXPECT_FALSE(LessonEntryValid("A", "B", 61));
  EXPECT_TRUE(LessonEntryValid("A", "B", 60));
  EXPECT_FALSE(ClassEntryValid("9A", 0));
  // A text of spaces counts as empty.
  EXPECT_FALSE(RoomEntryValid("LAB", " "));
  EXPECT_FALSE(TeacherEntryValid(""));
  // An entry that breaks the rules throws, while a clash returns an unsaved result with a message.
  // Callers should therefore test validity before saving.
  EXPECT_THROW(SaveNewLesson(io, "A", "B", 0), DataError);
  EXPECT_TRUE(io.Lessons.items.empty());
}

TEST_F(SchoolEntryTest, TeacherShortNameIsDerivedAndUnique) {
  const EntryResult a = SaveNewTeacher(io, "ayşe nur kaya", "matematik");
  ASSERT_TRUE(a.saved);
  // The short name is the first letter, a dot and the first three letters of the last word; the
  // middle name NUR plays no part.
  EXPECT_EQ(io.Teachers.items[0].SName.get(), "A.KAY");
  EXPECT_EQ(io.Teachers.items[0].Branch.get(), "MATEMATİK");
  const EntryResult b = SaveNewTeacher(io, "ALİ KAYABAŞI", "");
  EXPECT_FALSE(b.saved);  // A.KAY again
  EXPECT_EQ(b.message, kTeacherNotUnique);
}

TEST_F(SchoolEntryTest, ClassAndRoomClashMessages) {
  ASSERT_TRUE(SaveNewClass(io, "9-a", 4).saved);
  EXPECT_EQ(SaveNewClass(io, "9-A", 2).message, kClassNotUnique);
  ASSERT_TRUE(SaveNewRoom(io, "lab", "l1").saved);
  EXPECT_EQ(SaveNewRoom(io, "salon", "L1").message, kRoomNotUnique);
}

TEST_F(SchoolEntryTest, StudentsNeedAClassAndAUniqueName) {
  ASSERT_TRUE(SaveNewClass(io, "9A", 4).saved);
  ASSERT_TRUE(SaveNewClass(io, "9B", 4).saved);
  // There is no class 10C; the next check fails because "1x" is not a plain number.
  EXPECT_FALSE(StudentEntryValid(io, "12", "ALİ", "10C"));
  EXPECT_FALSE(StudentEntryValid(io, "1x", "ALİ", "9A"));
  ASSERT_TRUE(SaveNewStudent(io, "20", "ali veli", "9b").saved);
  ASSERT_TRUE(SaveNewStudent(io, "5", "can", "9B").saved);
  ASSERT_TRUE(SaveNewStudent(io, "30", "ece", "9A").saved);
  EXPECT_FALSE(StudentEntryValid(io, "20", "ALİ VELİ", "9A"));  // same number and name
  // The name alone is enough for a clash: the number and the class both differ from the stored ALİ
  // VELİ.
  EXPECT_EQ(SaveNewStudent(io, "21", "ALİ VELİ", "9A").message, kStudentNotUnique);
  std::vector<std::string> order;
  for (const StudentType& s : io.Students.items) order.push_back(s.Id.get());
  // Students are ordered by class and then by number as a value. In 9B that puts 5 before 20,
  // where a text comparison would do the opposite.
  EXPECT_EQ(order, (std::vector<std::string>{"30", "5", "20"}));
  EXPECT_EQ(io.Students.items[2].Student.get(), "ALİ VELİ");
}

}  // namespace
}  // namespace tabloria
