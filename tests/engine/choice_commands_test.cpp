/*
 * Checks choosing, removing, history texts and copying of elective choices on a small built
 * school. The builder and the engine share one io object, so what an engine call changes can be
 * read back through b at once. Tests that need a timetable first add groups and choices, then call
 * PrepareWorkingTables, PlaceGroup and AddStudent in that order, because a student is seated in a
 * group that already stands in the grid. Results are read on the student's side and on the
 * lesson's or group's side, and the invariant checks must come back empty.
 */
#include "engine/choice_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/invariant_checks.h"
#include "data/school_builder.h"
#include "engine/copy_lessons.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {
namespace {

// A class with 4 elective hours, a student without a class, three 2-hour lessons and a 1-hour one.
class ChoiceCommands : public ::testing::Test {
 protected:
  ChoiceCommands() : e(b.io) {
    clss = b.Class(4);
    ali = b.Student(clss), veli = b.Student(clss), free = b.Student(0);
    // The hours are picked for the limit: two of these fill the class's 4 hours exactly (2 + 2),
    // after which even the 1-hour lesson is too much.
    for (int& l : two) l = b.Lesson(2);
    one = b.Lesson(1);
  }

  // The lessons given, in the order of the lesson list.
  std::vector<int> InListOrder(std::initializer_list<int> nos) {
    std::vector<int> out;
    // Walks the stored list, not the arguments, so an expected value does not depend on the order
    // in which the lessons are kept. A number missing from the list is dropped and a repeated one
    // comes out once.
    for (const LessonType& l : b.io.Lessons.items) {
      if (std::find(nos.begin(), nos.end(), l.No) != nos.end()) out.push_back(l.No);
    }
    return out;
  }

  // Must stay declared before e: members are built in declaration order, and e's constructor is
  // handed b.io.
  SchoolBuilder b;
  TEngine e;
  int clss = 0, ali = 0, veli = 0, free = 0, two[3] = {}, one = 0;
};

TEST_F(ChoiceCommands, ChoosingStopsAtTheClassHoursAndAtAChosenLesson) {
  EXPECT_EQ(ChooseLesson(b.io, ali, two[0]), "");
  EXPECT_EQ(ChooseLesson(b.io, ali, two[0]), "Öğrenci bu dersi zaten seçmiş.");
  EXPECT_EQ(ChooseLesson(b.io, ali, two[1]), "");
  // 6 hours would exceed clc 4.
  EXPECT_EQ(ChooseLesson(b.io, ali, two[2]),
            "Dersin 2 saati sınıfın seçmeli ders saatine sığmıyor: sınıfın 4 saatinin 4 saati "
            "dolu.");
  EXPECT_NE(ChooseLesson(b.io, ali, one), "");
  // The three refusals above added nothing; only two[0] and two[1] count.
  EXPECT_EQ(b.S(ali).LX, 2);
  // Without a class any lesson not chosen yet is allowed.
  for (int l : {two[0], two[1], two[2], one}) EXPECT_EQ(ChooseLesson(b.io, free, l), "");
  EXPECT_TRUE(CheckChoices(b.io).empty());
}

TEST_F(ChoiceCommands, ALessonWithAPlacedGroupCannotBeChosen) {
  const int g = b.Group(two[0]);
  // veli chooses, not ali, so the refusal below can only come from the placed group: ali has no
  // choices yet and 2 hours fit into his 4.
  b.Choose(veli, two[0]);
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g));
  EXPECT_TRUE(AnyGroupPlaced(b.io));
  // Comparing the whole state also catches a refusal that comes after one side of the choice was
  // already written.
  const std::string before = b.Snapshot();
  EXPECT_EQ(ChooseLesson(b.io, ali, two[0]),
            "Dersin bir grubu çizelgede yerleşmiş; önce yerleşimini kaldırın.");
  EXPECT_EQ(b.Snapshot(), before);
}

TEST_F(ChoiceCommands, RemovingByRowTakesThatLessonOnBothSides) {
  for (int l : {two[0], one}) b.Choose(ali, l);
  EXPECT_EQ(ChosenLessonAt(b.io, ali, 2), one);
  // Rows count from 1, so with LX 2 these are the row before the first, the row after the last and
  // a negative one.
  for (int outside : {0, 3, -1}) {
    RemoveChosenAt(e, ali, outside);
    EXPECT_EQ(b.S(ali).LX, 2) << outside;
  }
  RemoveChosenAt(e, ali, 1);
  EXPECT_EQ(b.S(ali).LX, 1);
  // The later entry moves up: `one` goes from row 2 to row 1, leaving no gap in the list.
  EXPECT_EQ(b.S(ali).LN[1], one);
  EXPECT_EQ(b.L(two[0]).SX, 0);
}

TEST_F(ChoiceCommands, ClearingHistoriesEmptiesEveryStudentAndTheGridTextsFollow) {
  StudentType& s = b.S(veli);
  s.OX = 2;
  s.OE[1].set("2024-2025"), s.OL[1].set("RESİM"), s.OH[1] = 2;
  // An entry with a lesson but 0 hours, to tell an empty hours text from a missing row.
  s.OE[2].set("2024-2025"), s.OL[2].set("SPOR"), s.OH[2] = 0;
  // A student without a class has a history too, so clearing must not go class by class.
  b.S(free).OX = 1;
  b.S(free).OL[1].set("MÜZİK");
  EXPECT_EQ(HistoryText(b.io, veli, 1, HistoryColumn::Lesson), "RESİM");
  EXPECT_EQ(HistoryText(b.io, veli, 1, HistoryColumn::Hours), "2");
  EXPECT_EQ(HistoryText(b.io, veli, 2, HistoryColumn::Hours), "") << "0 hours show empty";
  EXPECT_EQ(HistoryText(b.io, veli, 3, HistoryColumn::Lesson), "") << "beyond OX";
  ClearAllHistories(b.io);
  for (int st : {ali, veli, free}) {
    EXPECT_EQ(HistoryCount(b.io, st), 0);
    // The raw text is read here because HistoryText would already give an empty text once OX is 0,
    // even if the old entry were still stored.
    EXPECT_EQ(b.S(st).OL[1].get(), "");
  }
  EXPECT_EQ(b.S(veli).OH[1], 0);
}

TEST_F(ChoiceCommands, TheHistoryGridShowsCaptionsOverTheEntriesAsTheListGridsDo) {
  StudentType& s = b.S(veli);
  s.OX = 1;
  s.OE[1].set("2024-2025"), s.OL[1].set("RESİM"), s.OH[1] = 2;
  const char* captions[kHistoryColumns] = {"E.YILI", "DERSİN ADI", "H"};
  const char* texts[kHistoryColumns] = {"2024-2025", "RESİM", "2"};
  for (int c = 0; c < kHistoryColumns; ++c) {
    // Row 0 holds the captions and the entries start at row 1, while columns count from 0.
    const CellLook header = HistoryCellLook(b.io, veli, 0, c);
    EXPECT_EQ(header.text, captions[c]);
    EXPECT_TRUE(header.header);
    EXPECT_EQ(header.background, colours::kSkyBlue);
    const CellLook body = HistoryCellLook(b.io, veli, 1, c);
    EXPECT_EQ(body.text, texts[c]);
    EXPECT_FALSE(body.header);
    EXPECT_EQ(body.background, colours::kSilver);
    EXPECT_EQ(body.foreground, colours::kBlack);
    // Where the list grids put their body texts: the narrow hours column nearer its edge.
    EXPECT_EQ(body.x, c == 2 ? 2 : 5) << c;
    EXPECT_EQ(HistoryCellLook(b.io, free, 1, c).text, "") << "the blank row of an empty list";
  }
  EXPECT_EQ(HistoryCellLook(b.io, veli, 0, kHistoryColumns).text, "") << "beyond the columns";
}

TEST_F(ChoiceCommands, CandidatesShrinkWithTheFilterAndListTheOtherLessons) {
  // ali ends up with {two[0], one} and veli with {two[0], two[1]}: two[0] is common to both, and
  // the other two lessons tell them apart.
  b.Choose(ali, two[0]), b.Choose(ali, one);
  b.Choose(veli, two[0]), b.Choose(veli, two[1]);
  CopyFilter filter = CopyFilter::Of(b.io, free);  // no choices: everybody else
  CopyCandidates c = FindCopyCandidates(b.io, free, filter);
  EXPECT_EQ(c.students, (std::vector<int>{ali, veli}));
  EXPECT_EQ(c.lessons, InListOrder({two[0], two[1], one}));
  EXPECT_TRUE(filter.Add(one));
  EXPECT_FALSE(filter.Add(one)) << "once only";
  c = FindCopyCandidates(b.io, free, filter);
  EXPECT_EQ(c.students, (std::vector<int>{ali}));
  // A lesson in the filter is no longer offered: of ali's two lessons only two[0] is left.
  EXPECT_EQ(c.lessons, std::vector<int>{two[0]});
  // The filter is now {one, two[1]}. A candidate needs every lesson in it, and nobody has both.
  filter.Add(two[1]);
  EXPECT_TRUE(FindCopyCandidates(b.io, free, filter).students.empty());
  // A target's own choices are the starting set, and the target is never its own candidate.
  EXPECT_EQ(FindCopyCandidates(b.io, veli, CopyFilter::Of(b.io, veli)).students,
            std::vector<int>{});
  // ali's starting set is {two[0], one}; veli lacks `one`, so with ali himself left out nobody
  // remains.
  EXPECT_EQ(FindCopyCandidates(b.io, ali, CopyFilter::Of(b.io, ali)).students, std::vector<int>{});
}

TEST_F(ChoiceCommands, CopyingGivesTheLessonsAndSeatsAndSkipsEmptyHours) {
  const int g0 = b.Group(two[0]), g1 = b.Group(two[1]);
  b.Choose(ali, two[0]), b.Choose(ali, two[1]);
  PrepareWorkingTables(e);
  // The arguments after e are hour and column. A 2-hour group placed at hour 1 also covers hour 2,
  // which is why g0 appears twice in the list below.
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g0));
  ASSERT_TRUE(AddStudent(e, g0, ali, SeatMode::List));
  // two[1]'s group is not placed: ali's hours 3 and 4 hold no group.
  EXPECT_EQ(SourceGroupsByHour(e, ali), (std::vector<int>{g0, g0, 0, 0}));
  CopyLessons(e, ali, veli);
  EXPECT_EQ(b.S(veli).LX, 2);
  EXPECT_EQ(b.S(veli).TB[1], g0);
  EXPECT_EQ(b.S(veli).TB[3], 0);
  // ali keeps his seat and veli joins him; copying does not move the source.
  EXPECT_EQ(b.G(g0).StCount, 2);
  EXPECT_EQ(e.HighBound[g0], kMaxGroupStudents);
  // two[1] is chosen by both, but its group has no place in the grid, so the choice is copied
  // without a seat.
  EXPECT_EQ(b.G(g1).StCount, 0);
  EXPECT_TRUE(CheckChoices(b.io).empty());
  EXPECT_TRUE(CheckOccupancy(b.io).empty());
}

// veli already sits in the lesson's group of hours 1-2; ali, the source, in its group of hours 3-4.
TEST_F(ChoiceCommands, CopyingLeavesTheTargetInTheGroupHeSitsInOfALesson) {
  const int early = b.Group(two[0]), late = b.Group(two[0]);
  b.Choose(ali, two[0]), b.Choose(veli, two[0]);
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, early));
  // veli has nothing in hours 3-4, so no clash of hours keeps him out of this group. What must
  // hold him back is the seat he already has in the same lesson.
  ASSERT_TRUE(PlaceGroup(e, 3, 1, late));
  ASSERT_TRUE(AddStudent(e, early, veli, SeatMode::List));
  ASSERT_TRUE(AddStudent(e, late, ali, SeatMode::List));
  CopyLessons(e, ali, veli);
  // PN gives the student's group within the lesson; it must still name the old one and not be
  // overwritten by the source's.
  EXPECT_EQ(b.L(two[0]).PN[veli], early);
  EXPECT_EQ(b.G(early).StCount, 1);
  EXPECT_EQ(b.G(late).StCount, 1);
  EXPECT_EQ(b.S(veli).TB[3], 0);
  EXPECT_TRUE(CheckOccupancy(b.io).empty());
}

TEST_F(ChoiceCommands, CopyingSeatsNoOneInALessonHeCouldNotChoose) {
  const int g0 = b.Group(two[0]);
  b.Choose(ali, two[0]);
  for (int l : {two[1], two[2]}) b.Choose(veli, l);  // veli's 4 hours are taken
  PrepareWorkingTables(e);
  ASSERT_TRUE(PlaceGroup(e, 1, 1, g0));
  ASSERT_TRUE(AddStudent(e, g0, ali, SeatMode::List));
  // Neither two[1] nor two[2] has a group, so veli's hours 1-2 are free in the timetable. Seating
  // by free hours alone would put him into g0 without the choice.
  CopyLessons(e, ali, veli);
  EXPECT_EQ(b.S(veli).LX, 2);
  EXPECT_EQ(b.G(g0).StCount, 1);
  EXPECT_EQ(b.L(two[0]).PN[veli], 0);
  EXPECT_TRUE(CheckChoices(b.io).empty());
}

}  // namespace
}  // namespace tabloria::testing
