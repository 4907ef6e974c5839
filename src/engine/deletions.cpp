/*
 * Removes records together with the references to them. RemoveChoice is the base step:
 * DeleteStudent and DeleteLesson repeat it for each choice, and DeleteClass goes through
 * DeleteStudent. Loops first gather the numbers they need, because the lists shrink under them,
 * and the record itself goes after its dependants.
 */
#include "engine/deletions.h"

#include <algorithm>
#include <vector>

#include "data/group_ops.h"
#include "data/quotas.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria {
namespace {

// Removes every occurrence of value from arr[1..count], keeping the order of the others.
template <class A>
void RemoveFromList(A& arr, int32_t& count, int value) {
  const int n = std::clamp(count, 0, A::size());
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    // Compacts in place; kept never passes i, so no unread entry is overwritten. Removing 4 from
    // 4, 7, 4, 9 leaves 7, 9, 0, 0 and a count of 2.
    if (arr[i] != value) arr[++kept] = arr[i];
  }
  for (int i = kept + 1; i <= n; ++i) arr[i] = 0;
  count = kept;
}

}  // namespace

void RemoveChoice(TEngine& e, int student, int lesson) {
  LessonType* l = e.io.Lessons.Find(lesson);
  if (l != nullptr) {
    if (student >= 1 && student <= kMaxStudents) {
      // Read before PN is cleared, since it is what names the group to leave.
      const int g = l->PN[student];
      if (e.io.Groups.Exists(g)) RemoveStudent(e, g, student, SeatMode::List);
      // Also reached when g names no existing group, so a leftover number is cleared too.
      l->PN[student] = 0;
    }
    RemoveFromList(l->SN, l->SX, student);
  }
  if (StudentType* s = e.io.Students.Find(student)) RemoveFromList(s->LN, s->LX, lesson);
  RecomputeAllQuotas(e.io);
  // Comes last, so anything noted while the student was unseated goes as well.
  e.journal.Clear();
}

void DeleteStudent(TEngine& e, int student) {
  const StudentType* s = e.io.Students.Find(student);
  if (s == nullptr) return;
  // A copy, because RemoveChoice closes the gaps in LN. With 3, 5, 8 in the live list, removing 3
  // would put 8 in slot 2 and the loop would miss 5.
  const ANType choices = s->LN;
  const int n = std::clamp(s->LX, 0, kMaxChoices);
  for (int i = 1; i <= n; ++i) RemoveChoice(e, student, choices[i]);
  e.io.Students.DeleteRecord(student);
  e.io.Published.Forget(PersonKind::Students, student);
}

void DeleteClass(TEngine& e, int clss) {
  std::vector<int> members;
  for (const StudentType& s : e.io.Students.items) {
    if (s.Clss == clss) members.push_back(s.No);
  }
  for (int s : members) DeleteStudent(e, s);
  e.io.Classes.DeleteRecord(clss);
}

void DeleteRoom(TEngine& e, int room) {
  for (CommonType& g : e.io.Groups.items) {
    if (g.Room == room) g.Room = 0;
  }
  e.io.Rooms.DeleteRecord(room);
}

void DeleteTeacher(TEngine& e, int teacher) {
  for (CommonType& g : e.io.Groups.items) {
    if (g.Teacher == teacher) g.Teacher = 0;
  }
  e.io.Teachers.DeleteRecord(teacher);
  e.io.Published.Forget(PersonKind::Teachers, teacher);
}

void DeleteLesson(TEngine& e, int lesson) {
  const LessonType* l = e.io.Lessons.Find(lesson);
  if (l == nullptr) return;
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  const std::vector<int32_t> students(l->SN.begin(), l->SN.begin() + sx);
  for (int s : students) RemoveChoice(e, s, lesson);
  // The groups go only after the students have left them: RemoveChoice unseats a student only from
  // a group that still exists.
  std::vector<int> groups;
  for (const CommonType& g : e.io.Groups.items) {
    if (g.Lesson == lesson) groups.push_back(g.No);
  }
  for (int g : groups) e.io.Groups.DeleteRecord(g);
  RecomputeAllQuotas(e.io);
  RenumberAllGroups(e.io);
  FitClassCount(e);
  RecountGroups(e);
  ClearTimetable(e, false);
  // RemoveChoice looks the lesson up to clear PN and SN, so this record has to outlast the loop
  // above.
  e.io.Lessons.DeleteRecord(lesson);
}

}  // namespace tabloria
