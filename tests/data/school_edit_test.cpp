// The edit dialogs' "Tamam", F5 on classes and "Sınıfları Al" on the core.
#include "data/school_edit.h"

#include <gtest/gtest.h>

#include "data/queries.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

// The fixture gives every test a fresh temporary folder and an empty school. tmp must stay
// declared before io, because io is built from its path and has to be destroyed before the folder
// object.
class SchoolEditTest : public ::testing::Test {
 protected:
  std::vector<std::string> LessonNames() const {
    std::vector<std::string> names;
    for (const LessonType& l : io.Lessons.items) names.push_back(l.Lesson.get());
    return names;
  }

  testing::TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
};

TEST_F(SchoolEditTest, LessonEditKeepsItselfResortsAndRefusesClashes) {
  for (const char* n : {"CEBİR", "DİN", "ÇİZİM"}) SaveNewLesson(io, n, n, 2);
  // Ç sorts between C and D here, as in the Turkish alphabet, although the lessons were entered in
  // another order.
  EXPECT_EQ(LessonNames(), (std::vector<std::string>{"CEBİR", "ÇİZİM", "DİN"}));
  const int din = LessonNoByName(io, "DİN");
  // Unchanged names do not clash with the record itself.
  EXPECT_TRUE(SaveLessonEdit(io, din, "DİN", "DİN", 3).saved);
  EXPECT_EQ(io.Lessons.Find(din)->Wl, 3);
  // Another lesson's short name is refused with the lesson message; nothing changes.
  const EntryResult clash = SaveLessonEdit(io, din, "DİNLER", "cebir", 3);
  // "cebir" is compared as CEBİR, with the dotted capital, and so meets the short name of the
  // first lesson.
  EXPECT_FALSE(clash.saved);
  EXPECT_EQ(clash.message, kLessonNotUnique);
  // DİNLER clashed with nothing, so the old name still standing here shows that a refused edit
  // writes none of its fields.
  EXPECT_EQ(io.Lessons.Find(din)->Lesson.get(), "DİN");
  // A renamed lesson takes its alphabetical place and every RecNo is its position.
  EXPECT_TRUE(SaveLessonEdit(io, din, "ahlak", "ahl", 2).saved);
  EXPECT_EQ(LessonNames(), (std::vector<std::string>{"AHLAK", "CEBİR", "ÇİZİM"}));
  for (size_t i = 0; i < io.Lessons.items.size(); ++i) {
    EXPECT_EQ(io.Lessons.items[i].RecNo, static_cast<int>(i) + 1);
  }
  // The lesson moved from last to first place but kept its number, so references to it by No still
  // hold.
  EXPECT_EQ(io.Lessons.items[0].No, din);
}

TEST_F(SchoolEditTest, EditsRefuseWhatTheEntryRuleRefuses) {
  SaveNewLesson(io, "A", "A", 2);
  SaveNewClass(io, "9A", 4);
  SaveNewRoom(io, "SALON", "SL");
  SaveNewTeacher(io, "ALİ VELİ", "");
  struct Case {
    const char* what;
    EntryResult result;
  };
  // The calls run while the array is being filled, so all the edits have been tried before the
  // loop looks at a result. Number 1 works for all four kinds because each store started empty and
  // gave its first record that number.
  const Case cases[] = {
      {"hours 0", SaveLessonEdit(io, 1, "A", "A", 0)},
      {"hours 61", SaveLessonEdit(io, 1, "A", "A", 61)},
      {"no short name", SaveLessonEdit(io, 1, "A", " ", 2)},
      {"unknown lesson", SaveLessonEdit(io, 99, "B", "B", 2)},
      {"class hours 0", SaveClassEdit(io, 1, "9A", 0)},
      {"no room name", SaveRoomEdit(io, 1, "", "SL")},
      {"no teacher name", SaveTeacherEdit(io, 1, " ", "X", "")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.saved) << c.what;
    // An invalid entry comes back unsaved with an empty message, which sets it apart from a name
    // clash, where the message is filled.
    EXPECT_TRUE(c.result.message.empty()) << c.what;
  }
  EXPECT_EQ(io.Lessons.items[0].Wl, 2);
  EXPECT_EQ(io.Classes.items[0].clc, 4);
}

TEST_F(SchoolEditTest, ClassRoomAndTeacherEditsAndTheirMessages) {
  SaveNewClass(io, "9A", 4);
  SaveNewClass(io, "9B", 4);
  // "9a" is upper-cased before the comparison and so meets class 9A.
  EXPECT_EQ(SaveClassEdit(io, 2, "9a", 6).message, kClassNotUnique);
  EXPECT_TRUE(SaveClassEdit(io, 2, "9c", 6).saved);
  EXPECT_EQ(io.Classes.Find(2)->Clss.get(), "9C");
  EXPECT_EQ(io.Classes.Find(2)->clc, 6);

  SaveNewRoom(io, "SALON", "SL");
  SaveNewRoom(io, "LAB", "LB");
  // LAB is the edited room's own name and does not clash; the refusal comes from "sl", the short
  // name of SALON.
  EXPECT_EQ(SaveRoomEdit(io, 2, "LAB", "sl").message, kRoomNotUnique);
  EXPECT_TRUE(SaveRoomEdit(io, 2, "LAB", "LB2").saved);

  SaveNewTeacher(io, "AHMET YILMAZ", "MATEMATİK");
  SaveNewTeacher(io, "ALİ KAYA", "FİZİK");
  // AHMET YILMAZ was saved without a short name and received the derived A.YIL, which "a.yıl"
  // matches once upper-cased.
  EXPECT_EQ(SaveTeacherEdit(io, 2, "ALİ KAYA", "a.yıl", "FİZİK").message, kTeacherNotUnique);
  EXPECT_TRUE(SaveTeacherEdit(io, 2, "ALİ KAYA", "ALİK", "fizik").saved);
  EXPECT_EQ(io.Teachers.Find(2)->SName.get(), "ALİK");
  EXPECT_EQ(io.Teachers.Find(2)->Branch.get(), "FİZİK");
  // An emptied short name is derived again, never stored empty (two empty ones would clash).
  EXPECT_TRUE(SaveTeacherEdit(io, 2, "ALİ KAYA", "", "FİZİK").saved);
  EXPECT_EQ(io.Teachers.Find(2)->SName.get(), "A.KAY");
}

TEST_F(SchoolEditTest, F5CopiesTheHoursOfTheClassAboveExceptOnTheFirst) {
  SaveNewClass(io, "9A", 4);
  SaveNewClass(io, "9B", 6);
  SaveNewClass(io, "9C", 2);
  // The first class has none above it and 77 is no class, so both calls return false and change
  // nothing.
  EXPECT_FALSE(CopyElectiveHoursFromAbove(io, io.Classes.items[0].No));
  EXPECT_FALSE(CopyElectiveHoursFromAbove(io, 77));
  // "Above" is the previous place in the list: 9C takes the 6 hours of 9B, not the 4 of 9A.
  EXPECT_TRUE(CopyElectiveHoursFromAbove(io, io.Classes.items[2].No));
  EXPECT_EQ(io.Classes.items[0].clc, 4);
  EXPECT_EQ(io.Classes.items[2].clc, 6);
}

TEST_F(SchoolEditTest, RoomsFromClassesOnceAndOnlyForNewNames) {
  SaveNewClass(io, "9A", 4);
  SaveNewClass(io, "FEN LİSESİ 12", 4);
  SaveNewClass(io, "10B", 4);
  SaveNewRoom(io, "10B", "X");
  // Three classes give two rooms, because a room called 10B already exists, whatever its short
  // name.
  EXPECT_EQ(AddRoomsFromClasses(io), 2);
  ASSERT_EQ(io.Rooms.items.size(), 3u);
  EXPECT_EQ(io.Rooms.items[1].Room.get(), "9A");
  // "FEN LİSESİ 12" has 13 characters, so the final 2 is dropped. The limit counts characters, not
  // UTF-8 bytes, since İ takes two bytes.
  EXPECT_EQ(io.Rooms.items[2].Room.get(), "FEN LİSESİ 1");  // the class name, at most 12
  EXPECT_EQ(io.Rooms.items[2].SRoom.get(), "FEN LİSESİ 1");
  // A second run adds nothing, even for the class whose room name had to be cut.
  EXPECT_EQ(AddRoomsFromClasses(io), 0);
  EXPECT_EQ(io.Rooms.items.size(), 3u);
}

}  // namespace
}  // namespace tabloria
