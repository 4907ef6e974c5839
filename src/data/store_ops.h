// The store operations whose rules differ per record kind: new records, adding, uniqueness and
// the name and group orders.
#pragma once

#include <string_view>

#include "common/dates.h"
#include "data/record_list.h"

namespace tabloria {

class TIOObj;

// Fill r with the defaults of its kind, No = FreeNo and RecNo = count + 1. Throws
// DataError(Full) when the list is at its capacity.
void NewRecord(const ProgList& list, ProgType& r, const Date& today);
void NewRecord(const LessonList& list, LessonType& r);
void NewRecord(const ClssList& list, ClssType& r);
void NewRecord(const StudentList& list, StudentType& r);
void NewRecord(const RoomList& list, RoomType& r);
void NewRecord(const TeacherList& list, TeacherType& r);
void NewRecord(const GroupList& list, CommonType& r);

// Append and reindex; lessons then sort by name; students move to their key position. Throws
// DataError(Full) when the list is at its capacity.
void AddRecord(ProgList& list, const ProgType& r);
void AddRecord(LessonList& list, const LessonType& r);
void AddRecord(ClssList& list, const ClssType& r);
void AddRecord(StudentList& list, const ClssList& classes, const StudentType& r);
void AddRecord(RoomList& list, const RoomType& r);
void AddRecord(TeacherList& list, const TeacherType& r);
void AddRecord(GroupList& list, const CommonType& r);

// A new student of the class (No 0: none) with the number and the name, appended as AddRecord
// does; returns its No. The importers' way of adding a student they read.
int AddNewStudent(TIOObj& io, std::string_view number, std::string_view name, int clss);

// Key of the student order: class RecNo (3 digits) + numeric student number (6 digits). A number
// that is not decimal counts as 0.
std::string StudentKey(const ClssList& classes, const StudentType& s);

// True unless another record (different No) has an equal name (or short name), texts compared
// with a..z folded to A..Z.
bool IsUnique(const LessonList& list, const LessonType& r);
bool IsUnique(const ClssList& list, const ClssType& r);
bool IsUnique(const StudentList& list, const StudentType& r);
bool IsUnique(const RoomList& list, const RoomType& r);
bool IsUnique(const TeacherList& list, const TeacherType& r);

// Two stored texts equal with only the ASCII letters compared without case.
bool SameTextAsciiCase(std::string_view a, std::string_view b);

// Lessons by TurkishSortKey of the name; classes by the name's bytes. Then RecNo = 1..n, Reindex.
void SortByName(LessonList& list);
void SortByName(ClssList& list);

// Groups by weekly hours (descending), then student count (descending), then lesson name. RecNo is
// not renumbered.
void SortGroups(GroupList& groups, const LessonList& lessons);

}  // namespace tabloria
