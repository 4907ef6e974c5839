// What changed since programmes were handed out: the words for each change, who is concerned by a
// moved group, and published.tbr as a file of the program.
#include "output/programme_changes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_error.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"
#include "print_school.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

class ProgrammeChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    io.folders.CreateMissing();
    io.LoadAll();
    school = std::make_unique<PrintSchool>(io);
    // A student of the art group only: a change of the math group is none of his business.
    artist = school->NewStudent(io, "1003", "SANATÇI ÖĞRENCİ");
    AddChoiceAlways(io, artist, school->art);
    RecomputeAllQuotas(io);
    TEngine e(io);
    PrepareWorkingTables(e);
    ASSERT_TRUE(tabloria::AddStudent(e, school->art_group, artist, SeatMode::List));
    io.SaveAll();
  }
  std::vector<int> Changed(PersonKind kind) const {
    std::vector<int> out;
    for (const ProgrammeChange& c : ChangedProgrammes(io, kind)) out.push_back(c.no);
    return out;
  }

  TempDir tmp;
  TIOObj io{Folders::Under(tmp.path())};
  std::unique_ptr<PrintSchool> school;
  int artist = 0;
};

TEST_F(ProgrammeChanges, NothingIsToldBeforeAnythingWasHandedOut) {
  EXPECT_TRUE(ChangedProgrammes(io, PersonKind::Students).empty());
  EXPECT_TRUE(ChangedProgrammes(io, PersonKind::Teachers).empty());
}

// A group moved by hand to other hours concerns its seated students and its teacher, nobody else.
TEST_F(ProgrammeChanges, AMovedGroupConcernsItsSeatedStudentsAndTeacherOnly) {
  PublishEveryone(io);
  EXPECT_TRUE(Changed(PersonKind::Students).empty());
  EXPECT_TRUE(Changed(PersonKind::Teachers).empty());

  TEngine e(io);
  PrepareWorkingTables(e);
  const CommonType& math = *io.Groups.Find(school->math_group);
  std::vector<int> seated;
  for (int i = 1; i <= math.StCount; ++i) seated.push_back(math.St[i]);
  ASSERT_TRUE(UnplaceGroup(e, school->math_group, SeatMode::List));
  ASSERT_TRUE(PlaceGroup(e, 3, 1, school->math_group));
  for (int s : seated) ASSERT_TRUE(tabloria::AddStudent(e, school->math_group, s, SeatMode::List));

  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(Changed(PersonKind::Students), seated);
  EXPECT_EQ(Changed(PersonKind::Teachers), std::vector<int>{school->ayse});
  const std::vector<ProgrammeChange> changes = ChangedProgrammes(io, PersonKind::Students);
  EXPECT_EQ(changes.front().Text(), "MATEMATİK 1. saatten 3. saate");

  // Handing the changed pages out ends the story for them.
  PublishProgrammes(io, PersonKind::Students, seated);
  PublishProgrammes(io, PersonKind::Teachers, {school->ayse});
  EXPECT_TRUE(Changed(PersonKind::Students).empty());
  EXPECT_TRUE(Changed(PersonKind::Teachers).empty());
}

TEST_F(ProgrammeChanges, EachKindOfChangeHasItsWords) {
  const int lab = school->lab, ayse = school->ayse, ali = school->ali;
  const int math = school->math, art = school->art;
  struct Case {
    const char* what;
    Programme before, now;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"equal", {{1, math, 1, lab, ayse}}, {{1, math, 1, lab, ayse}}, {}},
      {"moved",
       {{1, math, 1, lab, ayse}},
       {{4, math, 1, lab, ayse}},
       {"MATEMATİK 1. saatten 4. saate"}},
      {"added",
       {{1, math, 1, lab, ayse}},
       {{1, math, 1, lab, ayse}, {2, art, 1, 0, ali}},
       {"RESİM eklendi (2. saat)"}},
      {"removed",
       {{1, math, 1, lab, ayse}, {2, art, 1, 0, ali}},
       {{1, math, 1, lab, ayse}},
       {"RESİM çıkarıldı"}},
      {"other room, teacher and group",
       {{1, math, 1, lab, ayse}},
       {{1, math, 2, 0, ali}},
       {"MATEMATİK grubu: 1 yerine 2", "MATEMATİK dersliği: LAB-İ yerine yok",
        "MATEMATİK öğretmeni: AYŞE ÇELİK yerine ALİ ŞAHİN"}},
      {"one more hour",
       {{1, math, 1, lab, ayse}},
       {{1, math, 1, lab, ayse}, {5, math, 1, lab, ayse}},
       {"MATEMATİK 5. saat eklendi"}},
      {"a deleted lesson", {{1, 99, 1, 0, 0}}, {}, {"silinmiş ders çıkarıldı"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeChange(io, c.before, c.now), c.parts) << c.what;
  }
  EXPECT_EQ(ChangeSummary(12, 2),
            "Son dağıtımdan beri 12 öğrencinin ve 2 öğretmenin programı değişti.");
  EXPECT_EQ(ChangeSummary(0, 1), "Son dağıtımdan beri 1 öğretmenin programı değişti.");
}

// published.tbr is saved with the program and read back equal; a damaged one is kept aside and
// the program opens without a published version.
TEST_F(ProgrammeChanges, ThePublishedFileTravelsWithTheProgramAndADamagedOneIsSetAside) {
  PublishEveryone(io);
  io.SaveAll();
  const fs::path file = io.ProgramFolder / kPublishedFile;
  {
    TIOObj again(io.folders);
    again.LoadAll();
    EXPECT_EQ(again.Published.Bytes(), io.Published.Bytes());
    EXPECT_TRUE(ChangedProgrammes(again, PersonKind::Students).empty());
  }
  const std::string sound = ReadFileBytes(file);
  const std::string damaged[] = {
      sound + "x",                               // not whole records
      std::string("\x03", 1) + sound.substr(1),  // a third kind of person
      sound.substr(12),                          // an hour before its person
  };
  for (const std::string& bytes : damaged) {
    EXPECT_THROW(PublishedProgrammes::FromBytes(bytes), std::invalid_argument);
    WriteFileBytes(file, bytes);
    TIOObj again(io.folders);
    ASSERT_NO_THROW(again.LoadAll());
    EXPECT_TRUE(again.Published.Empty());
    ASSERT_EQ(again.LoadNotes.size(), 1u);
    EXPECT_NE(again.LoadNotes[0].find("dağıtılan programların kaydı okunamadı"), std::string::npos);
    fs::remove(file.string() + ".damaged");
  }
  // A program saved before programmes were tracked has none, and opens.
  fs::remove(file);
  TIOObj old(io.folders);
  ASSERT_NO_THROW(old.LoadAll());
  EXPECT_TRUE(old.Published.Empty());
}

}  // namespace
}  // namespace tabloria::testing
