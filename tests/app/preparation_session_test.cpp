// The preparation session as both front ends use it: "Otomat" with its figures, unseated students
// and the reason of each unplaced group (one small school per reason), "Düzenle" and its refusal,
// and the step budget: a bounded run writes the files of the unbounded literal search wherever that
// search ends quickly, and the same program always gives the same files.
#include "app/preparation_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/demo_overflow.h"
#include "app/demo_school.h"
#include "app/exact_session.h"
#include "app/placement_report.h"
#include "data/quotas.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "support/session_probe.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

// A school of four elective hours (one class of four) and two elective classes; its lessons are
// one hour long, so the even-hours rule is off.
struct SmallSchool {
  SmallSchool() {
    b.io.Table.ClassCount = 2;
    b.io.Table.GroupMin = 0;
    clss = b.Class(4);
  }
  // A one-hour lesson with one group (teacher t) and n students of its own.
  int LessonWithStudents(int n, int teacher = 0) {
    const int l = b.Lesson(1);
    const int g = b.Group(l, teacher);
    for (int k = 0; k < n; ++k) b.Choose(b.Student(clss), l);
    return g;
  }
  void OnlyHour(int group, int hour) {
    b.G(group).HourOpen.fill(0);
    b.G(group).HourOpen[hour] = 1;
  }
  // A two-hour group without students in hours 3-4, so that the groups' spans differ.
  void DoubleBeside() {
    const int g = b.Group(b.Lesson(2));
    b.G(g).HourOpen.fill(0);
    b.G(g).HourOpen[3] = b.G(g).HourOpen[4] = 1;
  }
  SchoolBuilder b;
  int clss = 0;
};

struct ReasonCase {
  const char* name;
  // Builds the school and returns the group that must stay unplaced.
  std::function<int(SmallSchool&)> build;
  int64_t budget;
  UnplacedCause cause;
  const char* words;  // part of the printed reason
  int named_groups;   // groups the reason names
};

// Three one-hour groups that may only stand in hours 1 and 2 of elective class 1; the last
// walked is the first of the list.
int ThreeGroupsForTwoCells(SmallSchool& s) {
  const int g = s.LessonWithStudents(1);
  const int second = s.LessonWithStudents(1);
  const int third = s.LessonWithStudents(1);
  for (const int k : {g, second, third}) {
    s.b.G(k).HourOpen.fill(0);
    s.b.G(k).HourOpen[1] = s.b.G(k).HourOpen[2] = 1;
  }
  s.b.io.Table.ClassCount = 1;
  return g;
}

// Two two-hour groups that may stand only in hours 1-2, where elective class 1 alone has both
// cells open (classes 2 and 3 have one of them each), and a one-hour group beside in hour 4:
// counting cells, dealing out slots and counting every hour's cells all leave room, so only the
// search finds out that the group in the way cannot move. The last walked is the first of the
// list.
int TwoDoubleGroupsForOneClass(SmallSchool& s) {
  std::vector<int> doubles;
  for (int k = 0; k < 2; ++k) {
    const int l = s.b.Lesson(2);
    doubles.push_back(s.b.Group(l));
    s.b.Choose(s.b.Student(s.clss), l);
    s.b.G(doubles.back()).HourOpen.fill(0);
    s.b.G(doubles.back()).HourOpen[1] = s.b.G(doubles.back()).HourOpen[2] = 1;
  }
  s.OnlyHour(s.LessonWithStudents(1), 4);
  TableType& t = s.b.io.Table;
  t.ClassCount = 3;
  for (int h = 1; h <= kMaxHours; ++h) t.CellOpen[h].fill(0);
  t.CellOpen[1][1] = t.CellOpen[2][1] = t.CellOpen[1][2] = t.CellOpen[2][3] = t.CellOpen[4][1] = 1;
  return doubles.front();
}

std::vector<ReasonCase> ReasonCases() {
  return {
      {"closed hours",
       [](SmallSchool& s) {
         const int g = s.LessonWithStudents(2);
         s.b.G(g).HourOpen.fill(0);
         return g;
       },
       kDefaultStepBudget, UnplacedCause::NoOpenCell, "açık hücre yok", 0},
      {"open cells only past the class hours",
       [](SmallSchool& s) {
         // The students' class has one elective hour; another class makes the grid four long.
         s.b.Class(4);
         const int l = s.b.Lesson(1);
         const int g = s.b.Group(l);
         const int short_class = s.b.Class(1);
         for (int k = 0; k < 2; ++k) s.b.Choose(s.b.Student(short_class), l);
         for (int c = 1; c <= kMaxHours; ++c) s.b.io.Table.CellOpen[1][c] = 0;
         return g;
       },
       kDefaultStepBudget, UnplacedCause::NoOpenCell, "açık hücre yok", 0},
      {"no empty open cell",
       [](SmallSchool& s) {
         const int g = s.LessonWithStudents(1);
         s.LessonWithStudents(1);
         for (int h = 1; h <= kMaxHours; ++h) s.b.io.Table.CellOpen[h].fill(0);
         s.b.io.Table.CellOpen[3][2] = 1;
         return g;
       },
       kDefaultStepBudget, UnplacedCause::GridFull, "hepsi dolu", 0},
      {"teacher busy in its only hour",
       [](SmallSchool& s) {
         const int t = s.b.Teacher();
         const int g = s.LessonWithStudents(2, t);
         const int other = s.LessonWithStudents(2, t);  // walked first: it takes hour 1
         s.OnlyHour(g, 1);
         s.OnlyHour(other, 1);
         return g;
       },
       kDefaultStepBudget, UnplacedCause::TeacherBlocked, "Öğretmeni", 1},
      {"students sit elsewhere",
       [](SmallSchool& s) {
         const int g = s.LessonWithStudents(2);
         const int other = s.b.Group(s.b.Lesson(1));
         for (const StudentType& st : std::vector(s.b.io.Students.items))
           s.b.Choose(st.No, s.b.G(other).Lesson);
         s.OnlyHour(g, 1);
         s.OnlyHour(other, 1);
         return g;
       },
       kDefaultStepBudget, UnplacedCause::StudentsClash, "başka gruplarda", 0},
      {"lesson hour cap",
       [](SmallSchool& s) {
         const int g = s.LessonWithStudents(2);
         const int l = s.b.G(g).Lesson;
         const int second = s.b.Group(l);
         s.b.L(l).te_mx = 1;
         s.OnlyHour(g, 1);
         s.OnlyHour(second, 1);
         return g;
       },
       kDefaultStepBudget, UnplacedCause::LessonHourCap, "grup sayısı sınırı", 0},
      {"slots all needed", ThreeGroupsForTwoCells, kDefaultStepBudget, UnplacedCause::NoSlotLeft,
       "yerleşmiş gruplara gerekiyor", 0},
      {"hours all needed",
       [](SmallSchool& s) {
         // One open cell in each of hours 1 and 2 for three groups; free cells in hours 3-4.
         const int g = ThreeGroupsForTwoCells(s);
         s.b.io.Table.ClassCount = 2;
         s.b.io.Table.CellOpen[1][2] = s.b.io.Table.CellOpen[2][2] = 0;
         s.DoubleBeside();
         return g;
       },
       kDefaultStepBudget, UnplacedCause::NoSlotLeft, "yerleşmiş gruplara gerekiyor", 0},
      {"teacher's hours all needed",
       [](SmallSchool& s) {
         // Four cells in hours 1 and 2 for three groups, but one teacher teaches them all.
         const int t = s.b.Teacher();
         const int g = ThreeGroupsForTwoCells(s);
         s.b.io.Table.ClassCount = 2;
         for (CommonType& other : s.b.io.Groups.items) other.Teacher = t;
         s.DoubleBeside();
         return g;
       },
       kDefaultStepBudget, UnplacedCause::TeacherBlocked, "Öğretmeni", 2},
      {"budget spent", TwoDoubleGroupsForOneClass, 2, UnplacedCause::BudgetSpent,
       "Arama sınırı doldu", 1},
      {"every level tried", TwoDoubleGroupsForOneClass, kDefaultStepBudget, UnplacedCause::Crowded,
       "yerinden oynatılamadı", 1},
  };
}

TEST(PreparationSessionTest, OtomatNamesTheReasonOfEachUnplacedGroup) {
  for (const ReasonCase& c : ReasonCases()) {
    SCOPED_TRACE(c.name);
    SmallSchool s;
    const int g = c.build(s);
    RunHooks hooks;
    PreparationSession session(s.b.io, hooks);
    OtomatOptions options;
    options.budget = c.budget;
    const OtomatResult r = session.Otomat(options);
    ASSERT_EQ(r.figures.unplaced, 1);
    ASSERT_EQ(r.reasons.size(), 1u);
    EXPECT_EQ(r.reasons[0].group, g);
    EXPECT_EQ(r.reasons[0].cause, c.cause);
    EXPECT_EQ(static_cast<int>(r.reasons[0].groups.size()), c.named_groups);
    const std::string text = ReasonText(s.b.io, r.reasons[0]);
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    for (int named : r.reasons[0].groups) {
      EXPECT_NE(text.find(GroupTitle(s.b.io, named)), std::string::npos) << text;
    }
  }
}

// A group that cannot reach the least group size says so with the numbers and the setting to
// change: nine students split five and four under a least size of ten.
TEST(PreparationSessionTest, AGroupBelowTheLeastSizeSaysSoWithItsNumbers) {
  SmallSchool s;
  s.b.io.Table.GroupMin = 10;
  const int first = s.LessonWithStudents(9);
  const int second = s.b.Group(s.b.G(first).Lesson);
  RecomputeAllQuotas(s.b.io);
  ASSERT_EQ(s.b.G(first).Quota + s.b.G(second).Quota, 9);
  RunHooks hooks;
  PreparationSession session(s.b.io, hooks);
  const OtomatResult r = session.Otomat({});
  ASSERT_EQ(r.reasons.size(), 2u);
  for (const UnplacedReason& reason : r.reasons) {
    SCOPED_TRACE(GroupTitle(s.b.io, reason.group));
    EXPECT_EQ(reason.cause, UnplacedCause::GroupTooSmall);
    const std::string text = ReasonText(s.b.io, reason);
    const std::string share = std::to_string(s.b.G(reason.group).Quota);
    EXPECT_NE(
        text.find("En az 10 öğrenci gerekiyor; bu gruba en çok " + share + " öğrenci düşüyor"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("en az öğrenci sayısını ya da dersin grup sayısını"), std::string::npos);
  }
  // YERLEŞTİR gives the same reason for its group.
  const OtomatResult one = session.PlaceGroup(first);
  ASSERT_FALSE(one.reasons.empty());
  EXPECT_EQ(one.reasons.front().cause, UnplacedCause::GroupTooSmall);
  // So does "Kesin Çözüm", whose bound leaves such groups out without naming them.
  const ExactResult exact = RunExactPlacement(session, {.seconds = 20});
  std::string report;
  for (const std::string& line : ExactReportLines(s.b.io, exact, session.UnplacedReasons())) {
    report += line + "\n";
  }
  EXPECT_NE(report.find(GroupTitle(s.b.io, first)), std::string::npos) << report;
  EXPECT_NE(report.find("En az 10 öğrenci gerekiyor"), std::string::npos) << report;
}

// With a least size of 20 the demo school's groups that stay unplaced do so because of their
// size, and the reasons say that rather than blaming the groups in their way.
TEST(PreparationSessionTest, ALargeLeastSizeIsNamedAsTheCauseOnTheDemoSchool) {
  TIOObj io(Folders::Under("/nonexistent"));
  FillDemoSchool(io, {300, 1});
  io.Table.GroupMin = 20;
  RunHooks hooks;
  PreparationSession session(io, hooks);
  const OtomatResult r = session.Otomat({});
  ASSERT_GT(r.figures.unplaced, 0);
  for (const UnplacedReason& reason : r.reasons) {
    SCOPED_TRACE(GroupTitle(io, reason.group) + ": " + ReasonText(io, reason));
    EXPECT_EQ(reason.cause, UnplacedCause::GroupTooSmall);
  }
}

TEST(PreparationSessionTest, OtomatCountsAndListsUnseatedStudentsAndArrangeWaitsForAllGroups) {
  SmallSchool s;
  const int g = s.LessonWithStudents(3);
  const int blocked = s.LessonWithStudents(2);
  s.b.G(blocked).HourOpen.fill(0);
  RunHooks hooks;
  int placed_seen = 0;
  hooks.placed = [&](int) { ++placed_seen; };
  PreparationSession session(s.b.io, hooks);
  const OtomatResult r = session.Otomat({});
  EXPECT_EQ(r.figures.total, 2);
  EXPECT_EQ(r.figures.placed, 1);
  EXPECT_EQ(r.figures.unplaced, 1);
  EXPECT_EQ(placed_seen, 1);
  EXPECT_EQ(s.b.G(g).StCount, 3);
  const std::vector<UnseatedStudent> unseated = session.Unseated();
  ASSERT_EQ(unseated.size(), 2u);
  EXPECT_EQ(unseated[0].lesson, s.b.G(blocked).Lesson);

  const std::string before = s.b.Snapshot();
  EXPECT_TRUE(session.Arrange(1).refused);
  EXPECT_EQ(s.b.Snapshot(), before);

  s.b.G(blocked).HourOpen.fill(1);
  const OtomatResult one = session.PlaceGroup(blocked);
  EXPECT_EQ(one.figures.unplaced, 0);
  EXPECT_TRUE(one.reasons.empty());
  EXPECT_EQ(s.b.G(blocked).StCount, 2);
  const ArrangeResult a = session.Arrange(1);
  EXPECT_FALSE(a.refused);
  EXPECT_EQ(a.irregularity, 0);
}

TEST(PreparationSessionTest, FillGroupPlacesTheGroupWithTheStudentsItCanSeat) {
  SmallSchool s;
  const int g = s.LessonWithStudents(2);
  // A third student whose class has no elective hour can never sit.
  s.b.Choose(s.b.Student(s.b.Class(0)), s.b.G(g).Lesson);
  RunHooks hooks;
  PreparationSession session(s.b.io, hooks);
  EXPECT_TRUE(session.FillGroup(g, 1));
  EXPECT_EQ(s.b.G(g).StCount, 2);
  EXPECT_EQ(session.Figures().unplaced, 0);
}

TEST(PreparationSessionTest, StopFromThePumpKeepsWhatWasPlaced) {
  TIOObj io(Folders::Under("/nonexistent"));
  FillDemoSchool(io, {300, 2});
  RunHooks hooks;
  int placed_seen = 0;
  hooks.placed = [&](int) { ++placed_seen; };
  hooks.pump = [&](RunProgress& run) {
    if (placed_seen == 3) run.RequestStop();
  };
  PreparationSession session(io, hooks);
  const OtomatResult r = session.Otomat({});
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.figures.placed, 3);
  EXPECT_EQ(SessionProbe::Search(session).place_depth, 0);

  // Every later run starts with the stop request cleared: YERLEŞTİR, the fill run and Otomat
  // each place again.
  hooks.pump = nullptr;
  auto first_unplaced = [&io] {
    for (const CommonType& g : io.Groups.items) {
      if (g.Placed == 0) return g.No;
    }
    return 0;
  };
  const int one = first_unplaced();
  const OtomatResult placed_one = session.PlaceGroup(one);
  EXPECT_FALSE(placed_one.stopped);
  EXPECT_NE(io.Groups.Find(one)->Placed, 0);
  EXPECT_EQ(placed_one.figures.placed, 4);
  const int two = first_unplaced();
  EXPECT_TRUE(session.FillGroup(two, 1));
  const OtomatResult rest = session.Otomat({});
  EXPECT_FALSE(rest.stopped);
  EXPECT_GT(rest.figures.placed, placed_one.figures.placed + 1);
}

// Every run leaves the rooms marked for the placements it made, as the room assignment screen
// would mark them: a room given to a group follows it wherever the run put it.
TEST(PreparationSessionTest, EveryRunLeavesTheRoomsOfItsPlacementsMarked) {
  TIOObj io(Folders::Under("/nonexistent"));
  FillDemoSchool(io, {120, 3});
  ASSERT_FALSE(io.Rooms.items.empty());
  const int room = io.Rooms.items.front().No;
  for (CommonType& other : io.Groups.items) other.Room = 0;
  CommonType& g = io.Groups.items.front();
  g.Room = room;
  RunHooks hooks;
  PreparationSession session(io, hooks);
  session.Otomat({});
  ASSERT_NE(g.Placed, 0);
  const RoomType& r = *io.Rooms.Find(room);
  EXPECT_EQ(r.TB[g.Hour], g.No) << "the room is marked at the hour its group took";
  for (int h = 1; h <= kMaxHours; ++h) {
    if (r.TB[h] != 0) EXPECT_EQ(r.TB[h], g.No) << "hour " << h;
  }
}

// A demo school in its own home, saved and read back as the program would open it.
struct DemoHome {
  // teachers > 0: that many teachers teach every group in turn.
  DemoHome(int students, uint64_t seed, int extra, int teachers = 0)
      : io(Folders::Under(dir.path())) {
    io.folders.CreateMissing();
    io.LoadAll();
    FillDemoSchool(io, {students, seed});
    if (extra >= 0) CloseCellsForOverflow(io, extra);
    for (CommonType& g : io.Groups.items) {
      if (teachers > 0) g.Teacher = io.Teachers.items[static_cast<size_t>(g.No % teachers)].No;
    }
    io.SaveAll();
    io.LoadAll();
  }
  // Otomat with the options, then the program's files.
  std::string Run(const OtomatOptions& options) {
    RunHooks hooks;
    PreparationSession session(io, hooks);
    session.Otomat(options);
    io.SaveAll();
    return SnapshotTree(io.ProgramFolder);
  }
  TempDir dir;
  TIOObj io;
};

// Programs on which the unbounded search ends quickly, several with groups that cannot all fit.
TEST(PreparationSessionTest, BoundedOtomatWritesTheFilesOfTheLiteralSearchAndRepeatsItself) {
  struct Program {
    int students;
    uint64_t seed;
    int extra;         // groups more than open cells; -1 = the demo school as it is
    int teachers = 0;  // > 0: so few teachers that some of their groups cannot all be placed
  };
  for (const Program p :
       {Program{40, 1, -1}, Program{300, 2, -1}, Program{40, 1, 1}, Program{40, 3, 1},
        Program{60, 2, 1}, Program{40, 4, 5}, Program{40, 1, -1, 2}, Program{60, 2, -1, 3}}) {
    SCOPED_TRACE(::testing::Message() << p.students << " students, seed " << p.seed << ", extra "
                                      << p.extra << ", teachers " << p.teachers);
    OtomatOptions literal;
    literal.literal = true;
    const std::string expected = DemoHome(p.students, p.seed, p.extra, p.teachers).Run(literal);
    const std::string bounded = DemoHome(p.students, p.seed, p.extra, p.teachers).Run({});
    EXPECT_TRUE(bounded == expected);
    EXPECT_TRUE(DemoHome(p.students, p.seed, p.extra, p.teachers).Run({}) == bounded);
  }
}

}  // namespace
}  // namespace tabloria::testing
