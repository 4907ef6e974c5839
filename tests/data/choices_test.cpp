/*
 * Checks the rules that tie students' choices to lessons and groups, and the checks that report
 * broken ties. Each test fills its own SchoolBuilder, whose calls return the numbers that later
 * calls take. A choice is kept on both sides, in the student's list and the lesson's list, and the
 * lesson's groups share its students out as quotas. The last tests damage records directly, since
 * the normal calls keep both sides in step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/invariant_checks.h"
#include "data/school_builder.h"

namespace tabloria::testing {
namespace {

// Keeps the order of the group list, so a test can see which group got the extra student.
std::vector<int> QuotasOf(SchoolBuilder& b, int lesson) {
  std::vector<int> q;
  for (const CommonType& g : b.io.Groups.items) {
    if (g.Lesson == lesson) q.push_back(g.Quota);
  }
  return q;
}

TEST(Quotas, DealStudentsOutInListOrder) {
  struct Case {
    int students, groups;
    std::vector<int> quotas;
  };
  // 23 students in 3 groups make 7 each with 2 left over, which go to the first two groups: 8, 8,
  // 7. With fewer students than groups the last ones get 0.
  for (const Case& c : {Case{7, 3, {3, 2, 2}}, Case{23, 3, {8, 8, 7}}, Case{0, 3, {0, 0, 0}},
                        Case{2, 3, {1, 1, 0}}, Case{5, 1, {5}}}) {
    SchoolBuilder b;
    const int cls = b.Class(60);
    const int l = b.Lesson(1);
    for (int i = 0; i < c.students; ++i) b.Choose(b.Student(cls), l);
    // The groups come after the choices and no recount is called here, so adding a group must
    // itself deal the lesson's students out again.
    for (int i = 0; i < c.groups; ++i) b.Group(l);
    EXPECT_EQ(QuotasOf(b, l), c.quotas) << c.students << " students, " << c.groups << " groups";
  }
}

TEST(Quotas, OtherLessonsKeepTheirOwnShare) {
  SchoolBuilder b;
  const int cls = b.Class(60);
  const int a = b.Lesson(1), c = b.Lesson(2);
  for (int i = 0; i < 4; ++i) b.Choose(b.Student(cls), a);
  // The 4 students of a split 2 and 2 although the group of c stands between; c has a group but no
  // students, hence 0.
  b.Group(a), b.Group(c), b.Group(a);  // interleaved in the group list
  EXPECT_EQ(QuotasOf(b, a), (std::vector<int>{2, 2}));
  EXPECT_EQ(QuotasOf(b, c), (std::vector<int>{0}));
}

TEST(Choices, CanChooseFollowsTheClassHours) {
  SchoolBuilder b;
  const int cls = b.Class(4);
  const int three = b.Lesson(3), one = b.Lesson(1), two = b.Lesson(2);
  const int s = b.Student(cls);
  // Class 0 means no class, so no class hours limit this student; a lesson already chosen is still
  // refused.
  const int classless = b.Student(0);
  // 3 of the class's 4 hours are now used: one more hour fits exactly, while two would make 5.
  b.Choose(s, three);
  EXPECT_TRUE(CanChoose(b.io, s, one));
  EXPECT_FALSE(CanChoose(b.io, s, two));
  EXPECT_FALSE(CanChoose(b.io, s, three)) << "already chosen";
  EXPECT_TRUE(CanChoose(b.io, classless, two));
  b.Choose(classless, two);
  EXPECT_FALSE(CanChoose(b.io, classless, two));
}

TEST(Choices, AddChoiceRecordsBothSidesUnlessAGroupIsPlaced) {
  SchoolBuilder b;
  const int cls = b.Class(10);
  const int l = b.Lesson(2);
  const int s1 = b.Student(cls), s2 = b.Student(cls);
  const int g = b.Group(l);
  EXPECT_TRUE(AddChoice(b.io, s1, l));
  EXPECT_TRUE(HasChoice(b.io, s1, l));
  EXPECT_EQ(b.L(l).SX, 1);
  // SN is filled from index 1, so SX is both the count and the index of the last student.
  EXPECT_EQ(b.L(l).SN[1], s1);
  EXPECT_EQ(b.G(g).Quota, 1);

  // One placed group is enough for AddChoice to refuse and leave both sides untouched;
  // AddChoiceAlways passes over this rule and still updates the quota.
  b.G(g).Placed = 1;
  EXPECT_FALSE(AddChoice(b.io, s2, l));
  EXPECT_FALSE(HasChoice(b.io, s2, l));
  EXPECT_EQ(b.L(l).SX, 1);
  EXPECT_TRUE(AddChoiceAlways(b.io, s2, l));
  EXPECT_EQ(b.L(l).SX, 2);
  EXPECT_EQ(b.G(g).Quota, 2);
}

TEST(Choices, TheFiftyFirstChoiceIsRefused) {
  SchoolBuilder b;
  // Without a class no hour limit applies, so only the number of choices can cause the refusal.
  const int s = b.Student(0);
  std::vector<int> lessons;
  for (int i = 0; i < kMaxChoices + 1; ++i) lessons.push_back(b.Lesson(1));
  for (int i = 0; i < kMaxChoices; ++i) ASSERT_TRUE(AddChoice(b.io, s, lessons[i]));
  EXPECT_FALSE(CanChoose(b.io, s, lessons.back()));
  EXPECT_FALSE(AddChoice(b.io, s, lessons.back()));
  // The limit on the list's length binds even the call that ignores placed groups.
  EXPECT_FALSE(AddChoiceAlways(b.io, s, lessons.back()));
  EXPECT_EQ(b.S(s).LX, kMaxChoices);
  EXPECT_EQ(b.L(lessons.back()).SX, 0) << "neither side may be written alone";
}

TEST(Groups, RaiseGroupCountAddsUnnumberedGroupsUntilRenumbered) {
  SchoolBuilder b;
  const int cls = b.Class(10);
  const int l = b.Lesson(1);
  for (int i = 0; i < 10; ++i) b.Choose(b.Student(cls), l);
  const int g = b.Group(l);
  b.Group(l);
  // The two added groups both start with GroupNo 1, and the fourth holds all 10 students as its
  // quota, until RenumberGroups and RecomputeQuotas put the lesson in order.
  RaiseGroupCount(b.io, g, 4);
  std::vector<int> numbers, quotas;
  for (const CommonType& x : b.io.Groups.items) numbers.push_back(x.GroupNo);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1, 1}));
  EXPECT_EQ(b.io.Groups.items[3].Quota, 10);
  RaiseGroupCount(b.io, g, 2);
  EXPECT_EQ(GroupCountOfLesson(b.io, l), 4) << "groups are never removed";

  RenumberGroups(b.io, g);
  RecomputeQuotas(b.io, g);
  numbers.clear();
  for (const CommonType& x : b.io.Groups.items) numbers.push_back(x.GroupNo);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  // 10 students over 4 groups make 2 each, and the 2 left over go to the first two.
  EXPECT_EQ(QuotasOf(b, l), (std::vector<int>{3, 3, 2, 2}));
}

TEST(Groups, ALessonHasAtMostFiftyGroups) {
  SchoolBuilder b;
  const int l = b.Lesson(1);
  const int first = AddGroup(b.io, l);
  // Asking for 60 stops at the limit without an error.
  RaiseGroupCount(b.io, first, 60);
  EXPECT_EQ(GroupCountOfLesson(b.io, l), kMaxGroupsPerLesson);
  // 0 stands for no group, both when the lesson is full and when FirstGroupOfLesson finds none.
  EXPECT_EQ(AddGroup(b.io, l), 0);
  EXPECT_EQ(FirstGroupOfLesson(b.io, l), first);
  EXPECT_EQ(FirstGroupOfLesson(b.io, b.Lesson(1)), 0);
}

TEST(InvariantChecks, ReportOneSidedChoicesAndStrayPlacements) {
  SchoolBuilder b;
  const int cls = b.Class(10);
  const int l = b.Lesson(2);
  const int s = b.Student(cls);
  b.Choose(s, l);
  const int t = b.Teacher();
  const int g = b.Group(l, t);
  EXPECT_TRUE(CheckChoices(b.io).empty());
  EXPECT_TRUE(CheckOccupancy(b.io).empty());

  // Setting the count to 0 empties the student's list, so the entry left in the lesson is the one
  // reported.
  b.S(s).LX = 0;  // the lesson still lists the student
  ASSERT_EQ(CheckChoices(b.io).size(), 1u);
  EXPECT_EQ(CheckChoices(b.io)[0].field, "SN[1]");

  // Placed on paper, but the grid and the teacher know nothing of it.
  b.G(g).Placed = 1, b.G(g).Hour = 3, b.G(g).Column = 2;
  EXPECT_EQ(CheckOccupancy(b.io).size(), 2u + 2u + 1u);  // two cells, two teacher hours, TL
  // A cell filled where no group is placed is reported too, after the problems of the group
  // itself.
  b.io.Table.Cell[60][60] = 99;
  EXPECT_EQ(CheckOccupancy(b.io).back().field, "Cell[60,60]");
  b.G(g).Hour = 60;  // would run past the grid: reported, never indexed
  EXPECT_EQ(CheckOccupancy(b.io)[0].field, "Hour");
}

TEST(InvariantChecks, ReportAStudentListedByTwoGroupsOfOneLesson) {
  SchoolBuilder b;
  const int cls = b.Class(10);
  const int l = b.Lesson(1), other = b.Lesson(1);
  const int s = b.Student(cls), t = b.Student(cls);
  for (int st : {s, t}) b.Choose(st, l), b.Choose(st, other);
  const int g1 = b.Group(l), g2 = b.Group(l), g3 = b.Group(other);
  // StCount is raised before it is used as the index, so the first student lands in St[1]. Nothing
  // here stops a student from being seated twice, which the test relies on.
  auto list = [&](int g, std::initializer_list<int> students) {
    for (int st : students) b.G(g).St[++b.G(g).StCount] = st;
  };
  // One group of each lesson is no fault, whatever the groups' places.
  list(g1, {s});
  list(g2, {t});
  list(g3, {s, t});
  EXPECT_TRUE(CheckOccupancy(b.io).empty());

  // g2 already holds t in St[1], so s lands in St[2] while also sitting in g1. Sitting in g3 as
  // well is allowed, as that is another lesson.
  list(g2, {s});
  const std::vector<Problem> found = CheckOccupancy(b.io);
  // The double seat is reported once, at the later group, and the message names both.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "common.tbr");
  // Reported records count from 1, list positions from 0.
  EXPECT_EQ(found[0].record, b.io.Groups.PositionOf(g2) + 1);
  EXPECT_EQ(found[0].field, "St[2]");
  EXPECT_EQ(found[0].message, "öğrenci " + std::to_string(s) +
                                  " aynı dersin iki grubunda oturuyor (grup " + std::to_string(g1) +
                                  " ve " + std::to_string(g2) + ")");
}

}  // namespace
}  // namespace tabloria::testing
