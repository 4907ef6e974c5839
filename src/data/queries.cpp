/*
 * Answers read-only questions about the loaded program: names behind record numbers, numbers
 * behind names, weekly loads, and who sits where in an hour. Relations are followed by number
 * through Find, for example from a table cell to its group and on to the group's lesson. A number
 * without a record ends quietly in an empty text, a 0 or a skipped item, so callers need not check
 * it first. Stored counts are clamped before they bound a loop over a fixed array.
 */
#include "data/queries.h"

#include <algorithm>

#include "common/text.h"

namespace tabloria {
namespace {

// Searches in list order and returns the record's No, not its position. With equal names the
// earlier record wins, so reordering a list can change the answer; 0 means no match.
template <class R, class F>
int FirstWhere(const RecordList<R>& list, F pred) {
  for (const R& r : list.items) {
    if (pred(r)) return r.No;
  }
  return 0;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // A text shorter than the prefix compares unequal, and an empty prefix matches everything, which
  // makes the prefix searches return the first record.
  return s.substr(0, prefix.size()) == prefix;
}

// Column bound of the grid as stored; never past the table.
int Columns(const TIOObj& io) {
  // A negative stored count becomes 0, so the hour queries then see no columns at all.
  return std::clamp(io.Table.ClassCount, 0, kMaxHours);
}

}  // namespace

std::string ClassName(const TIOObj& io, int no) {
  const ClssType* c = io.Classes.Find(no);
  return c != nullptr ? c->Clss.get() : std::string();
}

std::string RoomName(const TIOObj& io, int no) {
  const RoomType* r = io.Rooms.Find(no);
  return r != nullptr ? r->Room.get() : std::string();
}

std::string TeacherName(const TIOObj& io, int no) {
  const TeacherType* t = io.Teachers.Find(no);
  return t != nullptr ? t->Name.get() : std::string();
}

std::string TeacherShortName(const TIOObj& io, int no) {
  const TeacherType* t = io.Teachers.Find(no);
  return t != nullptr ? t->SName.get() : std::string();
}

std::string LessonOfGroup(const TIOObj& io, int group_no) {
  const CommonType* g = io.Groups.Find(group_no);
  if (g == nullptr) return {};
  const LessonType* l = io.Lessons.Find(g->Lesson);
  return l != nullptr ? l->Lesson.get() : std::string();
}

std::string LessonDisplayText(std::string_view lesson_name) {
  // Cuts the name at its first '+': "Resim+2" becomes "Resim". Without a '+', find returns npos
  // and substr keeps the whole name.
  return std::string(lesson_name.substr(0, lesson_name.find('+')));
}

std::string LessonDisplayName(const TIOObj& io, int no) {
  const LessonType* l = io.Lessons.Find(no);
  return l != nullptr ? LessonDisplayText(l->Lesson.get()) : std::string();
}

int ClassNoByName(const TIOObj& io, std::string_view name) {
  return FirstWhere(io.Classes, [&](const ClssType& c) { return c.Clss.get() == name; });
}

int RoomNoByName(const TIOObj& io, std::string_view name) {
  return FirstWhere(io.Rooms, [&](const RoomType& r) { return r.Room.get() == name; });
}

int LessonNoByName(const TIOObj& io, std::string_view name) {
  return FirstWhere(io.Lessons, [&](const LessonType& l) { return l.Lesson.get() == name; });
}

int LessonByPrefix(const TIOObj& io, std::string_view prefix) {
  return FirstWhere(io.Lessons,
                    [&](const LessonType& l) { return StartsWith(l.Lesson.get(), prefix); });
}

int TeacherByPrefix(const TIOObj& io, std::string_view prefix) {
  return FirstWhere(io.Teachers,
                    [&](const TeacherType& t) { return StartsWith(t.Name.get(), prefix); });
}

int StudentByKey(const TIOObj& io, std::string_view key) {
  // A key of digits must equal the whole Id, so "12" does not find student 123. Any other key is
  // taken as the beginning of a name.
  if (IsDigits(key)) {
    return FirstWhere(io.Students, [&](const StudentType& s) { return s.Id.get() == key; });
  }
  return FirstWhere(io.Students,
                    [&](const StudentType& s) { return StartsWith(s.Student.get(), key); });
}

int StudentByNumberAndName(const TIOObj& io, std::string_view number, std::string_view name) {
  return FirstWhere(io.Students, [&](const StudentType& s) {
    return s.Id.get() == number && s.Student.get() == name;
  });
}

int StudentLoad(const TIOObj& io, int student_no) {
  const StudentType* s = io.Students.Find(student_no);
  if (s == nullptr) return 0;
  int load = 0;
  const int n = std::clamp(s->LX, 0, kMaxChoices);
  for (int i = 1; i <= n; ++i) {
    // Adds the weekly hours of each chosen lesson; a choice whose lesson does not exist adds
    // nothing. Lessons of 2 and 3 hours give a load of 5.
    if (const LessonType* l = io.Lessons.Find(s->LN[i])) load += l->Wl;
  }
  return load;
}

namespace {

// Adds a lesson's weekly hours once for each matching group, not once per lesson: a teacher with
// two groups of a 3-hour lesson has a load of 6. Whether a group is placed in the table makes no
// difference.
template <class F>
int GroupLoad(const TIOObj& io, F belongs) {
  int load = 0;
  for (const CommonType& g : io.Groups.items) {
    if (!belongs(g)) continue;
    if (const LessonType* l = io.Lessons.Find(g.Lesson)) load += l->Wl;
  }
  return load;
}

}  // namespace

int TeacherLoad(const TIOObj& io, int teacher_no) {
  return GroupLoad(io, [&](const CommonType& g) { return g.Teacher == teacher_no; });
}

int RoomLoad(const TIOObj& io, int room_no) {
  return GroupLoad(io, [&](const CommonType& g) { return g.Room == room_no; });
}

// The group itself is counted, so an existing group gives at least 1 and 0 means there is no such
// group.
int GroupsOfSameLesson(const TIOObj& io, int group_no) {
  const CommonType* g = io.Groups.Find(group_no);
  if (g == nullptr) return 0;
  return static_cast<int>(
      std::count_if(io.Groups.items.begin(), io.Groups.items.end(),
                    [&](const CommonType& o) { return o.Lesson == g->Lesson; }));
}

GroupCounts CountGroups(const TIOObj& io) {
  GroupCounts c;
  c.total = static_cast<int>(io.Groups.items.size());
  for (const CommonType& g : io.Groups.items) c.placed += g.Placed != 0 ? 1 : 0;
  c.unplaced = c.total - c.placed;
  return c;
}

int StudentsInHour(const TIOObj& io, int hour) {
  if (hour < 1 || hour > kMaxHours) return 0;
  int sum = 0;
  for (int c = 1; c <= Columns(io); ++c) {
    // Cells are indexed by hour first, then column. Empty cells find no group and add nothing.
    if (const CommonType* g = io.Groups.Find(io.Table.Cell[hour][c])) sum += g->StCount;
  }
  return sum;
}

bool GroupHoldsStudent(const CommonType& group, int student_no) {
  const int n = std::clamp(group.StCount, 0, kMaxGroupStudents);
  // Only the first StCount slots count as members; a number left in a later slot is ignored.
  for (int i = 1; i <= n; ++i) {
    if (group.St[i] == student_no) return true;
  }
  return false;
}

int GroupOfStudentInHour(const TIOObj& io, int student_no, int hour) {
  if (hour < 1 || hour > kMaxHours) return 0;
  for (int c = 1; c <= Columns(io); ++c) {
    const CommonType* g = io.Groups.Find(io.Table.Cell[hour][c]);
    // The leftmost column wins if the student sits in more than one group of this hour.
    if (g != nullptr && GroupHoldsStudent(*g, student_no)) return g->No;
  }
  return 0;
}

// Works in two modes. With over above 0 it lists students whose load exceeds that number: for 6, a
// load of 7 is listed and 6 is not. Otherwise it lists those whose load differs from their class's
// clc in either direction, so with a clc of 6 both 4 and 8 are listed.
std::vector<int> IncompleteStudents(const TIOObj& io, int over) {
  std::vector<int> out;
  for (const StudentType& s : io.Students.items) {
    const ClssType* c = s.Clss > 0 ? io.Classes.Find(s.Clss) : nullptr;
    // Students without an existing class are left out in both modes, even when only over is
    // compared.
    if (c == nullptr) continue;
    const int load = StudentLoad(io, s.No);
    if (over > 0 ? load > over : load != c->clc) out.push_back(s.No);
  }
  return out;
}

}  // namespace tabloria
