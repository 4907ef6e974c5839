// The save command of the lesson, class, room, teacher and student list screens: the entry rules,
// the uniqueness test with its message, and the adding of the new record. Screens and the CLI call
// these; typed texts are upper-cased the Turkish way and cut to the field's capacity here.
#pragma once

#include <string>
#include <string_view>

#include "data/io_obj.h"

namespace tabloria {

struct EntryResult {
  bool saved = false;
  int no = 0;           // No of the new record when saved
  std::string message;  // the screen's warning when the uniqueness test failed
};

// A student number as the Id field keeps it: 1 to 20 decimal digits, not all of them 0 (a longer
// number would be cut into another student's, a sign or 0 is no number at all).
bool ValidStudentNumber(std::string_view number);

// The save command's enable rules.
bool LessonEntryValid(std::string_view name, std::string_view short_name, int hours);
bool ClassEntryValid(std::string_view name, int elective_hours);
bool RoomEntryValid(std::string_view name, std::string_view short_name);
bool TeacherEntryValid(std::string_view name);
bool StudentEntryValid(const TIOObj& io, std::string_view number, std::string_view name,
                       std::string_view class_name);

// Each call requires its Valid rule to hold (otherwise DataError(Invalid) is raised) and a list
// that is not full (otherwise DataError(Full)).
EntryResult SaveNewLesson(TIOObj& io, std::string_view name, std::string_view short_name,
                          int hours);
EntryResult SaveNewClass(TIOObj& io, std::string_view name, int elective_hours);
EntryResult SaveNewRoom(TIOObj& io, std::string_view name, std::string_view short_name);
EntryResult SaveNewTeacher(TIOObj& io, std::string_view name, std::string_view branch);
EntryResult SaveNewStudent(TIOObj& io, std::string_view number, std::string_view name,
                           std::string_view class_name);

inline constexpr const char* kLessonNotUnique =
    "Aynı \"İsim\" veya \"Kısa İsim\"'e sahip bir başka Ders olduğundan kaydedilemedi!";
inline constexpr const char* kClassNotUnique =
    "Aynı \"İsim\"'e sahip bir başka Sınıf olduğundan kaydedilemedi!";
inline constexpr const char* kRoomNotUnique =
    "Aynı \"İsim\" veya \"Kısa İsim\"'e sahip bir başka Derslik olduğundan kaydedilemedi!";
inline constexpr const char* kTeacherNotUnique =
    "Aynı \"İsim\" veya \"Kısa İsim\"'e sahip bir başka Öğretmen olduğundan kaydedilemedi!";
inline constexpr const char* kStudentNotUnique =
    "Aynı \"İsim\"'e sahip bir başka öğrenci olduğundan kaydedilemedi!";

}  // namespace tabloria
