/*
 * Moves students from one lesson's list to another's and cancels whole lists. TransferChoice is
 * the step that both bulk transfers repeat and count; a refusal skips that student alone and the
 * loop goes on, so part of a list may move.
 */
#include "engine/choice_transfer.h"

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/lesson_lists.h"
#include "engine/deletions.h"

namespace tabloria {

bool TransferChoice(TEngine& e, int student, int from, int to) {
  if (from == to || HasChoice(e.io, student, to) || !HasChoice(e.io, student, from)) return false;
  if (!AddChoice(e.io, student, to)) return false;
  // Besides the choice, this gives up the student's seat in from and empties the placement
  // journal.
  RemoveChoice(e, student, from);
  return true;
}

int TransferStudents(TEngine& e, int from, int to, int student, bool same_class) {
  const StudentType* selected = e.io.Students.Find(student);
  if (selected == nullptr || e.io.Lessons.Find(to) == nullptr) return 0;
  if (!same_class) return TransferChoice(e, student, from, to) ? 1 : 0;
  const int clss = selected->Clss;
  int moved = 0;
  // Each transfer shortens from's SN, so the numbers walked here must not be a view of that list.
  for (int s : StudentsOfLesson(e.io, from)) {
    const StudentType* st = e.io.Students.Find(s);
    if (st != nullptr && st->Clss == clss && TransferChoice(e, s, from, to)) ++moved;
  }
  return moved;
}

int TransferLesson(TEngine& e, int from, int to) {
  if (FirstGroupOfLesson(e.io, to) == 0) return 0;
  int moved = 0;
  for (int s : StudentsOfLesson(e.io, from)) moved += TransferChoice(e, s, from, to) ? 1 : 0;
  return moved;
}

void RemoveLessonChoices(TEngine& e, int lesson) {
  for (int s : StudentsOfLesson(e.io, lesson)) RemoveChoice(e, s, lesson);
}

}  // namespace tabloria
