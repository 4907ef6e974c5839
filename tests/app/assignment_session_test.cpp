// The assignment session as both front ends use it: every refusal with its reason and its
// sentence, a refusal changing nothing, giving and taking with the hours they mark, and what
// opening does for teachers and for rooms.
#include "app/assignment_session.h"

#include <gtest/gtest.h>

#include "app/placement_report.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"

namespace tabloria::testing {
namespace {

constexpr int kNoRecord = 777;
constexpr int kHeldElsewhere = 999;  // a teacher hour held by something that is not a group

// DERS0001 (two hours) placed at hours 3-4 in column 1, DERS0002 (one hour) at hour 4 in column 2
// with teacher AYŞE and room LAB, DERS0003 unplaced. BURAK is held elsewhere at hour 6.
// Public: the refusal table below names the fixture's records by member pointer.
class AssignmentSessionTest : public ::testing::Test {
 public:
  AssignmentSessionTest() {
    b.io.Table.HourCount = 6;
    b.io.Table.ClassCount = 2;
    two = b.Group(b.Lesson(2));
    one = b.Group(b.Lesson(1));
    loose = b.Group(b.Lesson(1));
    ayse = b.Teacher();
    burak = b.Teacher();
    b.T(ayse).Name.set("AYŞE");
    b.T(burak).Name.set("BURAK");
    lab = b.Room();
    salon = b.Room();
    b.io.Rooms.Find(lab)->Room.set("LAB");
    b.io.Rooms.Find(salon)->Room.set("SALON");
    EXPECT_TRUE(PlaceGroup(e, 3, 1, two));
    EXPECT_TRUE(PlaceGroup(e, 4, 2, one));
    EXPECT_TRUE(teachers.Assign(one, ayse).ok());
    EXPECT_TRUE(rooms.Assign(one, lab).ok());
    b.T(burak).TB[3] = kHeldElsewhere;
  }
  AssignmentSession& Session(WeekHolder kind) {
    return kind == WeekHolder::Teacher ? teachers : rooms;
  }
  std::string Title(int group) const { return GroupTitle(b.io, group); }

  SchoolBuilder b;
  TEngine e{b.io};
  AssignmentSession teachers{e, WeekHolder::Teacher};
  AssignmentSession rooms{e, WeekHolder::Room};
  int two = 0, one = 0, loose = 0, ayse = 0, burak = 0, lab = 0, salon = 0;
  int elsewhere = kHeldElsewhere;
};

struct RefusalCase {
  const char* name;
  WeekHolder kind;
  bool removal;
  int AssignmentSessionTest::*group;  // nullptr: a group number without a record
  int AssignmentSessionTest::*holder;
  AssignRefusal refusal;
  int AssignmentSessionTest::*held;  // AlreadyHeld: the holder the outcome names
  int hour;                          // Busy: the hour named, and what holds it then
  int AssignmentSessionTest::*taken_by;
  const char* words;
};

using F = AssignmentSessionTest;
constexpr WeekHolder kT = WeekHolder::Teacher;
constexpr WeekHolder kR = WeekHolder::Room;
const RefusalCase kRefusals[] = {
    {"UnknownGroup", kT, false, nullptr, &F::burak, AssignRefusal::UnknownGroup, nullptr, 0,
     nullptr, "Grup bulunamadı !"},
    {"UnknownTeacher", kT, false, &F::two, nullptr, AssignRefusal::UnknownHolder, nullptr, 0,
     nullptr, "Öğretmen bulunamadı !"},
    {"UnknownRoom", kR, false, &F::two, nullptr, AssignRefusal::UnknownHolder, nullptr, 0, nullptr,
     "Derslik bulunamadı !"},
    {"UnplacedGroup", kT, false, &F::loose, &F::burak, AssignRefusal::NotPlaced, nullptr, 0,
     nullptr, "yerleştirilmemiş"},
    {"UnplacedGroupRoom", kR, false, &F::loose, &F::salon, AssignRefusal::NotPlaced, nullptr, 0,
     nullptr, "yerleştirilmemiş"},
    // Even the same teacher again: the old assignment is removed first.
    {"GroupHasATeacher", kT, false, &F::one, &F::ayse, AssignRefusal::AlreadyHeld, &F::ayse, 0,
     nullptr, "öğretmeni zaten AYŞE; önce bu atamayı silin"},
    {"GroupHasARoom", kR, false, &F::one, &F::salon, AssignRefusal::AlreadyHeld, &F::lab, 0,
     nullptr, "dersliği zaten LAB"},
    // The two-hour group's second hour is AYŞE's (LAB's) hour with the one-hour group.
    {"TeacherBusyInSecondHour", kT, false, &F::two, &F::ayse, AssignRefusal::Busy, nullptr, 4,
     &F::one, "Öğretmen AYŞE S-4 saatinde "},
    {"RoomBusyInSecondHour", kR, false, &F::two, &F::lab, AssignRefusal::Busy, nullptr, 4, &F::one,
     "Derslik LAB S-4 saatinde "},
    {"TeacherHeldElsewhere", kT, false, &F::two, &F::burak, AssignRefusal::Busy, nullptr, 3,
     &F::elsewhere, "Öğretmen BURAK S-3 saatinde dolu; "},
    {"RemoveFromUnknownGroup", kR, true, nullptr, nullptr, AssignRefusal::UnknownGroup, nullptr, 0,
     nullptr, "Grup bulunamadı !"},
    {"RemoveWhatTheGroupLacks", kT, true, &F::two, nullptr, AssignRefusal::NotHeld, nullptr, 0,
     nullptr, " grubunun öğretmeni yok !"},
    {"RemoveWhatTheGroupLacksRoom", kR, true, &F::loose, nullptr, AssignRefusal::NotHeld, nullptr,
     0, nullptr, " grubunun dersliği yok !"},
};

class AssignmentRefusalTest : public AssignmentSessionTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AssignmentRefusalTest, SaysWhyAndChangesNothing) {
  const RefusalCase& c = GetParam();
  const int group = c.group != nullptr ? this->*c.group : kNoRecord;
  const int holder = c.holder != nullptr ? this->*c.holder : kNoRecord;
  const std::string before = b.Snapshot();
  AssignmentSession& s = Session(c.kind);
  const AssignOutcome o = c.removal ? s.Remove(group) : s.Assign(group, holder);
  EXPECT_EQ(o.refusal, c.refusal);
  EXPECT_FALSE(o.ok());
  EXPECT_EQ(o.kind, c.kind);
  EXPECT_EQ(o.group, group);
  if (c.held != nullptr) {
    EXPECT_EQ(o.holder, this->*c.held);
  }
  EXPECT_EQ(o.hour, c.hour);
  EXPECT_EQ(o.taken_by, c.taken_by != nullptr ? this->*c.taken_by : 0);
  const std::string text = AssignOutcomeText(b.io, o);
  EXPECT_NE(text.find(c.words), std::string::npos) << text;
  if (c.refusal == AssignRefusal::Busy) {
    const std::string where = c.taken_by == &F::one ? Title(one) + " grubunda; " : "dolu; ";
    EXPECT_NE(text.find(where + Title(two) + " grubuna atanamaz !"), std::string::npos) << text;
  }
  EXPECT_TRUE(b.Snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, AssignmentRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssignmentSessionTest, GivingAndTakingMarkAndFreeEveryHourOfTheGroup) {
  b.T(burak).TB[3] = 0;
  const AssignOutcome ok = teachers.Assign(two, burak);
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(b.G(two).Teacher, burak);
  EXPECT_EQ(b.T(burak).TB[3], two);
  EXPECT_EQ(b.T(burak).TB[4], two);
  EXPECT_EQ(teachers.HolderOf(two), burak);
  EXPECT_EQ(AssignOutcomeText(b.io, ok), Title(two) + " grubuna öğretmen BURAK atandı.");

  ASSERT_TRUE(rooms.Assign(two, salon).ok());
  const AssignOutcome taken = rooms.Remove(two);
  ASSERT_TRUE(taken.ok());
  EXPECT_EQ(taken.holder, salon);
  EXPECT_EQ(b.G(two).Room, 0);
  EXPECT_EQ(b.io.Rooms.Find(salon)->TB[3], 0);
  EXPECT_EQ(b.io.Rooms.Find(salon)->TB[4], 0);
  EXPECT_EQ(AssignOutcomeText(b.io, taken), Title(two) + " grubundan derslik SALON alındı.");

  // An unplaced group that holds a teacher (given from the timetable screen) gives it back
  // without touching the teacher's hours.
  b.G(loose).Teacher = ayse;
  ASSERT_TRUE(teachers.Remove(loose).ok());
  EXPECT_EQ(b.G(loose).Teacher, 0);
  EXPECT_EQ(b.T(ayse).TB[4], one);

  teachers.Clear();
  for (const CommonType& g : b.io.Groups.items) EXPECT_EQ(g.Teacher, 0) << g.No;
  EXPECT_EQ(b.T(ayse).TB[4], 0);
  EXPECT_EQ(b.G(one).Room, lab) << "clearing teachers keeps the rooms";
}

TEST_F(AssignmentSessionTest, ListsArePlacedRowsAndEveryHolderInListOrder) {
  EXPECT_EQ(teachers.PlacedRows(), (std::vector<int>{two, two, one}));
  EXPECT_EQ(teachers.Holders(), (std::vector<int>{ayse, burak}));
  EXPECT_EQ(rooms.Holders(), (std::vector<int>{lab, salon}));
  EXPECT_EQ(rooms.HolderOf(one), lab);
  EXPECT_EQ(rooms.HolderOf(kNoRecord), 0);
}

TEST_F(AssignmentSessionTest, OpeningRoomsLeavesASharedRoomWithTheFirstListedGroup) {
  // Both groups claim LAB at hour 4, and LAB's hours say nothing of the first one.
  b.G(two).Room = lab;
  rooms.Open();
  EXPECT_EQ(b.G(two).Room, lab);
  EXPECT_EQ(b.G(one).Room, 0);
  EXPECT_EQ(b.io.Rooms.Find(lab)->TB[3], two);
  EXPECT_EQ(b.io.Rooms.Find(lab)->TB[4], two);
  EXPECT_EQ(b.G(one).Teacher, ayse) << "teachers stay as they are";
}

TEST_F(AssignmentSessionTest, OpeningTeachersReadsTheSiblingHoursAfresh) {
  e.SetAvailable(ayse, 2, false);
  const std::string before = b.Snapshot();
  teachers.Open();  // no sibling program here: every teacher is available again
  EXPECT_EQ(e.Available(ayse, 2), 1);
  EXPECT_TRUE(b.Snapshot() == before) << "the records stay as they are";
}

}  // namespace
}  // namespace tabloria::testing
