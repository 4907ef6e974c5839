/*
 * Checks moving choices from one lesson to another for a single student, for his class or for the
 * whole lesson list. The tests compare returned counts with the lists of both lessons, including
 * their order. A student who already has the target keeps his old choice, and a refused move must
 * leave the state unchanged. Where a placed group matters, PrepareWorkingTables comes before
 * PlaceGroup, and PlaceGroup before AddStudent.
 */
#include "engine/choice_transfer.h"

#include <gtest/gtest.h>

#include "data/invariant_checks.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// Two classes; students 0..2 in the first, 3..4 in the second, all of them chose lesson `from`;
// student 1 also chose `to`. `to` has one group.
class ChoiceTransfer : public ::testing::Test {
 protected:
  ChoiceTransfer() : e(b.io) {
    const int c1 = b.Class(10), c2 = b.Class(10);
    for (int i = 0; i < 5; ++i) s[i] = b.Student(i < 3 ? c1 : c2);
    from = b.Lesson(2), to = b.Lesson(2);
    for (int st : s) b.Choose(st, from);
    b.Choose(s[1], to);
    group = b.Group(to);
  }
  std::vector<int> List(int lesson) {
    // Only the first SX entries are in use, and the tests rely on begin() standing at the first
    // student, SN[1].
    const LessonType& l = b.L(lesson);
    return std::vector<int>(l.SN.begin(), l.SN.begin() + l.SX);
  }

  SchoolBuilder b;
  TEngine e;
  int s[5] = {}, from = 0, to = 0, group = 0;
};

TEST_F(ChoiceTransfer, SameClassMovesTheSelectedStudentsClassOnlyAndSkipsWhoHasTheTarget) {
  EXPECT_EQ(TransferStudents(e, from, to, s[0], true), 2);
  EXPECT_EQ(List(from), (std::vector<int>{s[1], s[3], s[4]})) << "s1 already had the target";
  // s[1] chose the target earlier and stays in front; the movers are added behind him in the order
  // of the old list.
  EXPECT_EQ(List(to), (std::vector<int>{s[1], s[0], s[2]}));
  // The target's only group takes all three students, so its quota follows the move.
  EXPECT_EQ(b.G(group).Quota, 3);
  EXPECT_TRUE(CheckChoices(b.io).empty());
  // Without the class rule only the selected student moves.
  EXPECT_EQ(TransferStudents(e, from, to, s[4], false), 1);
  EXPECT_EQ(List(from), (std::vector<int>{s[1], s[3]}));
}

TEST_F(ChoiceTransfer, ATargetWithAPlacedGroupRefusesAndEveryoneKeepsTheOldChoice) {
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, group));
  const std::string before = b.Snapshot();
  EXPECT_EQ(TransferStudents(e, from, to, s[0], true), 0);
  EXPECT_EQ(TransferLesson(e, from, to), 0);
  EXPECT_FALSE(TransferChoice(e, s[3], from, to));
  EXPECT_EQ(b.Snapshot(), before);
  EXPECT_EQ(b.S(s[3]).LX, 1);
  EXPECT_EQ(b.S(s[3]).LN[1], from);
}

TEST_F(ChoiceTransfer, AktarNeedsAnOpenedTargetAndMovesTheWholeList) {
  // This lesson gets no group, which is what makes it unopened.
  const int closed = b.Lesson(1);
  EXPECT_EQ(TransferLesson(e, from, closed), 0);
  EXPECT_EQ(b.L(from).SX, 5);
  // Five students less s[1], who already has the target.
  EXPECT_EQ(TransferLesson(e, from, to), 4);
  EXPECT_EQ(List(from), std::vector<int>{s[1]}) << "who had the target keeps the old lesson";
  EXPECT_EQ(b.L(to).SX, 5);
  EXPECT_TRUE(CheckChoices(b.io).empty());
}

TEST_F(ChoiceTransfer, ASeatedStudentLeavesHisGroupOfTheOldLesson) {
  const int g = b.Group(from);
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g) && AddStudent(e, g, s[0], SeatMode::List));
  EXPECT_TRUE(TransferChoice(e, s[0], from, to));
  // The seat must go from both records, the group's count and the lesson's PN entry below.
  EXPECT_EQ(b.G(g).StCount, 0);
  EXPECT_EQ(b.L(from).PN[s[0]], 0);
  EXPECT_TRUE(CheckOccupancy(b.io).empty());
}

}  // namespace
}  // namespace tabloria::testing
