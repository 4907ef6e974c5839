// Moving students' choices from one lesson to another (the transfer dialog and the not-opened
// lessons' "Aktar"), and cancelling a lesson's choices. A student is moved only when the target
// lesson records the new choice, so a refused transfer never costs the student the choice he had.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include "engine/engine.h"

namespace tabloria {

// Moves the student's choice of from to to: the new choice is recorded first (AddChoice), and only
// then is the old one removed (RemoveChoice). False, changing nothing, when the student already has
// to, has not chosen from, or to refuses the choice (a group of it is placed, a list is full).
bool TransferChoice(TEngine& e, int student, int from, int to);

// The transfer dialog's double click: the selected student, or with same_class every student of
// from's list (in list order) whose class is the selected student's class. Returns how many moved.
int TransferStudents(TEngine& e, int from, int to, int student, bool same_class);

// "Aktar" of the not-opened lessons: every student of from's list, in order, when to has a group.
// Returns how many moved.
int TransferLesson(TEngine& e, int from, int to);

// "Öğrencilerin Bu Seçimlerini İptal Et": every student of the lesson's list loses the choice.
void RemoveLessonChoices(TEngine& e, int lesson);

}  // namespace tabloria
