// A long random sequence of placement, seating, choice and deletion operations on a generated
// school. After every step an independent checker rebuilds what the grid, the TL lists, the
// teachers' and students' hours and the group counts must be from the groups and the lessons' PN,
// and compares; rolling back to a mark with nothing unjournaled in between must restore every
// byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "data/school_builder.h"
#include "engine/conflict_tests.h"
#include "engine/deletions.h"
#include "engine/hand_actions.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// Returns the first broken rule, or "" when the data are consistent.
std::string Violation(const TIOObj& io) {
  using Hours = std::array<int, kMaxHours + 1>;
  // Hours and columns count from 1; index 0 stays unused. Everything starts at 0, so a nonzero
  // value met while filling means a double booking.
  std::array<Hours, kMaxHours + 1> cells{};
  std::map<int, Hours> teacher_hours, student_hours;
  // A multiset, so that a student listed twice in St does not compare equal to one seated once.
  std::map<int, std::multiset<int>> seated;  // group -> students whose PN names it
  std::set<std::pair<int, int>> by_student, by_lesson;
  for (const CommonType& g : io.Groups.items) {
    if (g.Placed == 0) continue;
    const LessonType* l = io.Lessons.Find(g.Lesson);
    if (l == nullptr) return "placed group without lesson";
    // Has to come before the loop below, which indexes cells without a check. With two hours, a
    // start in 59 ends in 60 and passes; a start in 60 ends in 61 and fails.
    if (g.Hour < 1 || g.Hour + l->Wl - 1 > kMaxHours || g.Column < 1 || g.Column > kMaxHours) {
      return "placed group outside the grid";
    }
    for (int h = g.Hour; h < g.Hour + l->Wl; ++h) {
      if (cells[h][g.Column] != 0) return "two groups in one cell";
      cells[h][g.Column] = g.No;
      // A group without a teacher, or naming one who no longer exists, occupies no teacher's
      // hours.
      if (io.Teachers.Find(g.Teacher) != nullptr) {
        if (teacher_hours[g.Teacher][h] != 0) return "teacher in two groups";
        teacher_hours[g.Teacher][h] = g.No;
      }
    }
    if (l->TL[g.GroupNo] != g.No) return "TL misses a placed group";
  }
  for (const LessonType& l : io.Lessons.items) {
    for (int k = 1; k <= l.SX; ++k) by_lesson.insert({l.SN[k], l.No});
    for (int j = 1; j <= kMaxHours; ++j) {
      const CommonType* g = io.Groups.Find(l.TL[j]);
      // The reverse of the TL check above: each placed group must be in its slot, and each filled
      // slot must name a placed group with that number.
      if (l.TL[j] != 0 && (g == nullptr || g->Placed == 0 || g->GroupNo != j)) return "stale TL";
    }
    for (int s = 1; s <= kMaxStudents; ++s) {
      if (l.PN[s] == 0) continue;
      const CommonType* g = io.Groups.Find(l.PN[s]);
      if (g == nullptr || g->Lesson != l.No || g->Placed == 0) return "PN names no placed group";
      // Seats are valid only for students in the lesson's choice list, so a removed choice must
      // also have freed the seat.
      if (!std::count(l.SN.begin(), l.SN.begin() + l.SX, s)) return "seated without choice";
      seated[g->No].insert(s);
      for (int h = g->Hour; h < g->Hour + l.Wl; ++h) {
        if (student_hours[s][h] != 0) return "student in two groups";
        student_hours[s][h] = g->No;
      }
    }
  }
  for (const StudentType& s : io.Students.items) {
    for (int i = 1; i <= s.LX; ++i) by_student.insert({s.No, s.LN[i]});
    // A student seated nowhere has no map entry and must have an all-zero TB; this catches hours
    // left behind by an unplacing.
    const Hours want = student_hours.count(s.No) ? student_hours[s.No] : Hours{};
    for (int h = 1; h <= kMaxHours; ++h) {
      if (s.TB[h] != want[h]) return "student TB differs";
    }
  }
  // Each choice is stored with the student and with the lesson. A deleted student still present in
  // some SN shows up here, since his own side is gone.
  if (by_student != by_lesson) return "choice lists disagree";
  for (const TeacherType& t : io.Teachers.items) {
    const Hours want = teacher_hours.count(t.No) ? teacher_hours[t.No] : Hours{};
    for (int h = 1; h <= kMaxHours; ++h) {
      if (t.TB[h] != want[h]) return "teacher TB differs";
    }
  }
  for (int h = 1; h <= kMaxHours; ++h) {
    for (int c = 1; c <= kMaxHours; ++c) {
      if (io.Table.Cell[h][c] != cells[h][c]) return "grid cell differs";
    }
  }
  // Unplaced groups are included: no PN may name them, so their lists must be empty. Order is not
  // compared here, only by the snapshots.
  for (const CommonType& g : io.Groups.items) {
    const std::multiset<int> list(g.St.begin(), g.St.begin() + g.StCount);
    if (list != seated[g.No]) return "St differs from PN";
  }
  return "";
}

struct Mark {
  // Journal length when the mark was taken, the position RollbackTo returns to.
  size_t at;
  std::string snapshot;
  int group_deficit, student_deficit;
  bool exact;  // nothing unjournaled happened since
};

class RandomSchool {
 public:
  explicit RandomSchool(unsigned seed) : rng(seed), e(b.io) {
    // Classes of 6, 8 and 10 hours, and below them lessons of 1, 2, 3, 1, 2 and 3 hours, so that
    // some choices and seats run into the limits.
    for (int i = 0; i < 3; ++i) classes.push_back(b.Class(6 + 2 * i));
    for (int i = 0; i < 40; ++i) b.Student(Pick(classes));
    for (int i = 0; i < 6; ++i) lessons.push_back(b.Lesson(1 + i % 3));
    for (int i = 0; i < 4; ++i) teachers.push_back(b.Teacher());
    // These are attempts: a pair that CanChoose refuses is skipped, so the number of choices is at
    // most 200.
    for (int i = 0; i < 200; ++i) {
      const int s = b.io.Students.items[Below(40)].No, l = Pick(lessons);
      if (CanChoose(b.io, s, l)) AddChoice(b.io, s, l);
    }
    for (int l : lessons) {
      // One to three groups for each lesson, about half of them without a teacher.
      for (int k = 0, n = 1 + Below(3); k < n; ++k) b.Group(l, Below(2) ? Pick(teachers) : 0);
    }
    b.io.Table.ClassCount = 4;
    PrepareWorkingTables(e);
    // Journaling runs from the first step, so a mark can be taken at any time.
    BeginJournal(e);
  }

  // Gives 0 to n - 1, so n must be at least 1. Pick therefore needs a container that is not empty.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  template <class V>
  const typename V::value_type& Pick(const V& v) {
    return v[Below(static_cast<int>(v.size()))];
  }
  std::vector<int> Groups(bool placed) {
    std::vector<int> out;
    for (const CommonType& g : b.io.Groups.items) {
      if ((g.Placed != 0) == placed) out.push_back(g.No);
    }
    return out;
  }
  // Called before changes the journal does not record. Older marks can still be rolled back to,
  // but their snapshots no longer tell what the result must be.
  void Unjournaled() {
    for (Mark& m : marks) m.exact = false;
  }

  // One random step; returns its name for the failure message.
  const char* Step() {
    const std::vector<int> placed = Groups(true), unplaced = Groups(false);
    // A percentage that picks the operation. A branch with no candidate passes the draw on: a 10
    // with every group placed falls through to the unplacing below.
    const int op = Below(100);
    if (op < 25 && !unplaced.empty()) {
      const int g = Pick(unplaced), h = 1 + Below(e.Hours()), c = 1 + Below(e.Columns());
      const LessonType& l = *b.io.Lessons.Find(b.G(g).Lesson);
      // The hour limit is tested first, so the two checks after it see only hours inside the grid.
      // Once all three pass, PlaceGroup has no reason to refuse.
      if (h + l.Wl - 1 <= e.Hours() && CellsFree(e, g, h, c) && TeacherFreeAt(e, g, h)) {
        EXPECT_TRUE(PlaceGroup(e, h, c, g));
      }
      return "place";
    }
    if (op < 33 && !placed.empty()) {
      EXPECT_TRUE(UnplaceGroup(e, Pick(placed), SeatMode::List));
      return "unplace";
    }
    if (op < 60 && !placed.empty()) {
      const int g = Pick(placed);
      const LessonType& l = *b.io.Lessons.Find(b.G(g).Lesson);
      if (l.SX == 0) return "seat";
      const int s = l.SN[1 + Below(l.SX)];
      // AddStudent takes a student into one group of a lesson only, so one already seated is left
      // out before success is demanded.
      if (l.PN[s] == 0 && StudentFits(e, s, g)) {
        EXPECT_TRUE(AddStudent(e, g, s, SeatMode::List));
      }
      return "seat";
    }
    if (op < 70) {
      const int g = b.io.Groups.items[Below(static_cast<int>(b.io.Groups.items.size()))].No;
      if (b.G(g).StCount > 0) RemoveStudent(e, g, b.G(g).St[1 + Below(b.G(g).StCount)]);
      return "remove";
    }
    if (op < 80) {
      marks.push_back(Mark{JournalMark(e), b.Snapshot(), e.group_deficit, e.student_deficit, true});
      return "mark";
    }
    if (op < 88) {
      while (!marks.empty() && marks.back().at > JournalMark(e)) marks.pop_back();
      if (marks.empty()) return "rollback";
      const size_t k = static_cast<size_t>(Below(static_cast<int>(marks.size())));
      const Mark m = marks[k];
      // Marks newer than the target describe states that this rollback undoes. The target itself
      // stays and may be used again.
      marks.resize(k + 1);
      RollbackTo(e, m.at, SeatMode::List);
      // After an unjournaled change the bytes may rightly differ, so only the consistency check
      // that follows each step applies.
      if (m.exact) {
        EXPECT_TRUE(b.Snapshot() == m.snapshot) << "rollback is not exact";
        EXPECT_EQ(e.group_deficit, m.group_deficit);
        EXPECT_EQ(e.student_deficit, m.student_deficit);
      }
      return "rollback";
    }
    // From here on the operations can change data outside the journal. Marks are downgraded even
    // if the chosen step then finds nothing to do, which costs some exact comparisons but never
    // demands a wrong one.
    Unjournaled();
    // Steps can delete every student; 0 then stands for nobody, and the branches that need a
    // student test for it.
    const int s = b.io.Students.items.empty() ? 0 : Pick(b.io.Students.items).No;
    if (op < 91 && s != 0 && b.S(s).LX > 0) {
      RemoveChoice(e, s, b.S(s).LN[1 + Below(b.S(s).LX)]);
      return "remove choice";
    }
    if (op < 93 && s != 0) {
      const int l = Pick(lessons);
      if (b.io.Lessons.Find(l) != nullptr && CanChoose(b.io, s, l)) AddChoice(b.io, s, l);
      return "choose";
    }
    if (op < 95 && s != 0 && !placed.empty()) {
      // The result is ignored because a refusal is a normal outcome for a random pair; what
      // matters is that the tables still agree.
      SeatByHand(e, s, Pick(placed));
      return "seat by hand";
    }
    if (op < 97 && !placed.empty()) {
      DropTeacher(e, Pick(placed));
      return "drop teacher";
    }
    if (op < 98 && s != 0) {
      DeleteStudent(e, s);
      return "delete student";
    }
    if (op < 99 && b.io.Teachers.Count() > 0) {
      DeleteTeacher(e, Pick(b.io.Teachers.items).No);
      return "delete teacher";
    }
    // Reached by a draw of 99, and by lower draws whose branches found no candidate, such as 98
    // once the last teacher is deleted.
    ClearTimetable(e, Below(2) == 0);
    return "clear";
  }

  std::mt19937 rng;
  SchoolBuilder b;
  // Built from b.io, so it must stay declared after b.
  TEngine e;
  std::vector<int> classes, lessons, teachers;
  std::vector<Mark> marks;
};

TEST(PlacementProperty, RandomOperationsKeepOccupancyAndChoicesConsistent) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    RandomSchool school(seed);
    // Checks the generated school first, so that a fault in building it is not blamed on step 0.
    ASSERT_EQ(Violation(school.b.io), "");
    for (int step = 0; step < 1500; ++step) {
      const char* op = school.Step();
      const std::string broken = Violation(school.b.io);
      ASSERT_EQ(broken, "") << "seed " << seed << ", step " << step << " (" << op << ")";
      // The EXPECT checks inside Step record a failure and carry on; this stops at the first one
      // and names the seed and step needed to repeat it.
      ASSERT_FALSE(::testing::Test::HasFailure())
          << "seed " << seed << ", step " << step << " " << op;
    }
  }
}

}  // namespace
}  // namespace tabloria::testing
