// Look-ups over the open program's lists that screens, the engine and the outputs share.
// A result of 0 or the empty text means none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/io_obj.h"

namespace tabloria {

std::string ClassName(const TIOObj& io, int no);
std::string RoomName(const TIOObj& io, int no);
std::string TeacherName(const TIOObj& io, int no);
std::string TeacherShortName(const TIOObj& io, int no);
// Name of the group's lesson.
std::string LessonOfGroup(const TIOObj& io, int group_no);
// The lesson's name up to its first "+".
std::string LessonDisplayName(const TIOObj& io, int no);
std::string LessonDisplayText(std::string_view lesson_name);

// First record (list order) whose name equals the text exactly.
int ClassNoByName(const TIOObj& io, std::string_view name);
int RoomNoByName(const TIOObj& io, std::string_view name);
int LessonNoByName(const TIOObj& io, std::string_view name);
// First record whose name begins with the text.
int LessonByPrefix(const TIOObj& io, std::string_view prefix);
int TeacherByPrefix(const TIOObj& io, std::string_view prefix);
// Digits only: first student with that number; otherwise first whose name begins with the text.
int StudentByKey(const TIOObj& io, std::string_view key);
int StudentByNumberAndName(const TIOObj& io, std::string_view number, std::string_view name);

// Weekly hours of the student's chosen lessons; of the lessons of a teacher's or room's groups.
int StudentLoad(const TIOObj& io, int student_no);

// The students with incomplete assignments, in list order, among those with a class: with over 0
// those whose weekly load differs from the class's elective hours, otherwise those whose load is
// greater than over.
std::vector<int> IncompleteStudents(const TIOObj& io, int over);
int TeacherLoad(const TIOObj& io, int teacher_no);
int RoomLoad(const TIOObj& io, int room_no);

int GroupsOfSameLesson(const TIOObj& io, int group_no);

struct GroupCounts {
  int total = 0;
  int placed = 0;
  int unplaced = 0;
};
GroupCounts CountGroups(const TIOObj& io);

// Sum of StCount of the groups in the cells of hour h.
int StudentsInHour(const TIOObj& io, int hour);
// First group in the cells of hour h that holds the student.
int GroupOfStudentInHour(const TIOObj& io, int student_no, int hour);
bool GroupHoldsStudent(const CommonType& group, int student_no);

}  // namespace tabloria
