// The sibling product's class and teacher names and the teacher import, on sibling files written
// by the test.
#include "app/sibling_lists.h"

#include <gtest/gtest.h>

#include "data/sibling_records.h"
#include "data/school_entry.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

struct SiblingTeacher {
  const char* name;
  const char* short_name;
  const char* branch;
};

class SiblingListsTest : public ::testing::Test {
 protected:
  SiblingListsTest() : io(Folders::Under(dir.path())) {
    io.folders.CreateMissing();
    std::filesystem::create_directories(io.folders.SiblingRoot / "01");
  }

  void WriteTeachers(std::initializer_list<SiblingTeacher> teachers) {
    SiblingFile t(kSiblingTeacherSize, {});
    for (const SiblingTeacher& s : teachers) {
      const int r = t.Append();
      t.SetInt(r, sibling::kNo, r + 1);
      t.SetStr(r, sibling::kPersonName, 30, s.name);
      t.SetStr(r, sibling::kTeacherShort, 12, s.short_name);
      t.SetStr(r, sibling::kTeacherBranch, 40, s.branch);
    }
    t.Write(io.folders.SiblingRoot / "01" / "teacher.prg");
  }

  TempDir dir;
  TIOObj io;
};

TEST_F(SiblingListsTest, MissingOrDamagedFilesReadAsEmptyListsSoEveryRecordIsMarked) {
  EXPECT_TRUE(SiblingClassNames(io.folders).empty());
  EXPECT_EQ(SiblingMark(SiblingTeacherNames(io.folders), "ALİ"), 1);
  WriteFileBytes(io.folders.SiblingRoot / "01" / "clss.prg", std::string(100, '\1'));
  EXPECT_TRUE(SiblingClassNames(io.folders).empty());

  SiblingFile c(kSiblingClassSize, {});
  c.SetStr(c.Append(), sibling::kPersonName, 30, "9A");
  c.Write(io.folders.SiblingRoot / "01" / "clss.prg");
  const NameSet names = SiblingClassNames(io.folders);
  EXPECT_EQ(SiblingMark(names, "9A"), 0);
  EXPECT_EQ(SiblingMark(names, "9a"), 1);  // the comparison is exact
}

TEST_F(SiblingListsTest, ImportAddsTeachersNoNameHereBeginsWith) {
  SaveNewTeacher(io, "AHMET YILMAZ", "MATEMATİK");
  WriteTeachers({{"AHMET", "AHM", "X"},  // AHMET YILMAZ begins with it: skipped
                 {"ZEYNEP ŞAHİN", "Z.ŞAH", "TÜRK DİLİ VE EDEBİYATI"},
                 {"", "", ""},  // nameless: skipped
                 {"CAN ÖZ", "C.ÖZ", "FİZİK"}});
  EXPECT_EQ(ImportSiblingTeachers(io), 2);
  ASSERT_EQ(io.Teachers.items.size(), 3u);
  const TeacherType& z = io.Teachers.items[1];
  EXPECT_EQ(z.Name.get(), "ZEYNEP ŞAHİN");
  EXPECT_EQ(z.SName.get(), "Z.ŞAH");
  EXPECT_EQ(z.Branch.get(), "TÜRK DİLİ VE EDEBİYATI");
  EXPECT_EQ(io.Teachers.items[2].RecNo, 3);
  EXPECT_EQ(ImportSiblingTeachers(io), 0);  // a second import finds them all
  EXPECT_EQ(SiblingMark(SiblingTeacherNames(io.folders), "AHMET YILMAZ"), 1);
  EXPECT_EQ(SiblingMark(SiblingTeacherNames(io.folders), "CAN ÖZ"), 0);
}

}  // namespace
}  // namespace tabloria::testing
