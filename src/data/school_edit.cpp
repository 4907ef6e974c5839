/*
 * Applies edits from entry forms to the records of the open program. Each Save function finds the
 * record by No, validates the input, changes a copy and hands it to ReplaceIfUnique, which alone
 * writes to the list. An unknown No or invalid input returns a default EntryResult without a
 * message, whereas a clash returns one. Two further helpers fill in data in bulk: one copies hours
 * from the class above, the other creates rooms named after classes.
 */
#include "data/school_edit.h"

#include "common/text.h"
#include "data/queries.h"
#include "data/store_ops.h"

namespace tabloria {
namespace {

// Replaces *stored with edited when edited clashes with no other record of the list.
template <class List, class R>
EntryResult ReplaceIfUnique(const List& list, R* stored, const R& edited, const char* clash) {
  EntryResult result;
  // The test comes before the assignment, so a clash leaves the stored record as it was.
  if (!IsUnique(list, edited)) {
    result.message = clash;
    return result;
  }
  *stored = edited;
  result.saved = true;
  result.no = edited.No;
  return result;
}

}  // namespace

EntryResult SaveLessonEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name,
                           int hours) {
  LessonType* stored = io.Lessons.Find(no);
  if (stored == nullptr || !LessonEntryValid(name, short_name, hours)) return {};
  LessonType edited = *stored;
  edited.Lesson.set(TurkishUpper(name));
  edited.SLesson.set(TurkishUpper(short_name));
  // Hours must already be in range here: the cast keeps one byte, so 256 would be stored as 0.
  edited.Wl = static_cast<uint8_t>(hours);
  EntryResult result = ReplaceIfUnique(io.Lessons, stored, edited, kLessonNotUnique);
  // Sorting after the change keeps the list alphabetical and every RecNo its list position.
  if (result.saved) SortByName(io.Lessons);
  // The sort may have moved another lesson to where stored points, so the edited one is identified
  // by result.no from here on.
  return result;
}

EntryResult SaveClassEdit(TIOObj& io, int no, std::string_view name, int elective_hours) {
  ClssType* stored = io.Classes.Find(no);
  if (stored == nullptr || !ClassEntryValid(name, elective_hours)) return {};
  ClssType edited = *stored;
  edited.Clss.set(TurkishUpper(name));
  edited.clc = static_cast<uint8_t>(elective_hours);
  return ReplaceIfUnique(io.Classes, stored, edited, kClassNotUnique);
}

EntryResult SaveRoomEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name) {
  RoomType* stored = io.Rooms.Find(no);
  if (stored == nullptr || !RoomEntryValid(name, short_name)) return {};
  RoomType edited = *stored;
  edited.Room.set(TurkishUpper(name));
  edited.SRoom.set(TurkishUpper(short_name));
  return ReplaceIfUnique(io.Rooms, stored, edited, kRoomNotUnique);
}

EntryResult SaveTeacherEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name,
                            std::string_view branch) {
  TeacherType* stored = io.Teachers.Find(no);
  if (stored == nullptr || !TeacherEntryValid(name)) return {};
  TeacherType edited = *stored;
  edited.Name.set(TurkishUpper(name));
  edited.Branch.set(TurkishUpper(branch));
  // Reads edited.Name back, so Name has to be set before this line.
  edited.SName.set(MakeShortName(Trim(TurkishUpper(short_name)), edited.Name.get()));
  return ReplaceIfUnique(io.Teachers, stored, edited, kTeacherNotUnique);
}

bool StudentEditValid(const TIOObj& io, int no, std::string_view number, std::string_view name,
                      std::string_view class_name) {
  if (!ValidStudentNumber(number) || Trim(name).empty()) return false;
  if (ClassNoByName(io, TurkishUpper(class_name)) == 0) return false;
  const std::string upper_name = TurkishUpper(name);
  for (const StudentType& s : io.Students.items) {
    // Only number and name together count as a duplicate: two students may share a number under
    // different names. Skipping no lets a student be saved unchanged.
    if (s.No != no && s.Id.get() == number && s.Student.get() == upper_name) return false;
  }
  return true;
}

EntryResult SaveStudentEdit(TIOObj& io, int no, std::string_view number, std::string_view name,
                            std::string_view class_name) {
  StudentType* stored = io.Students.Find(no);
  if (stored == nullptr || !StudentEditValid(io, no, number, name, class_name)) return {};
  StudentType edited = *stored;
  edited.Id.set(number);
  edited.Student.set(TurkishUpper(name));
  // The student keeps the class's No, not its name. It cannot be 0 here, because StudentEditValid
  // has already found the class.
  edited.Clss = ClassNoByName(io, TurkishUpper(class_name));
  return ReplaceIfUnique(io.Students, stored, edited, kStudentNotUnique);
}

bool CopyElectiveHoursFromAbove(TIOObj& io, int no) {
  const int pos = io.Classes.PositionOf(no);
  // Covers two cases: -1 for an unknown No, and 0 for the first class, which has none above it.
  // Position 3 would copy from position 2.
  if (pos < 1) return false;
  io.Classes.items[pos].clc = io.Classes.items[pos - 1].clc;
  return true;
}

int AddRoomsFromClasses(TIOObj& io) {
  int added = 0;
  for (const ClssType& c : io.Classes.items) {
    const std::string name = c.Clss.get();
    // Rooms added earlier in this loop are compared too; the match is exact, including case.
    const bool taken = std::any_of(io.Rooms.items.begin(), io.Rooms.items.end(),
                                   [&](const RoomType& r) { return r.Room.get() == name; });
    if (taken) continue;
    // No later class could be added either, so the loop ends and the rooms added so far stay.
    if (io.Rooms.Full()) break;
    RoomType r;
    // Has to precede the names, since filling in the defaults zeroes the whole record.
    NewRecord(io.Rooms, r);
    r.Room.set(name);
    r.SRoom.set(Utf8Left(name, decltype(r.SRoom)::kCapacity));
    AddRecord(io.Rooms, r);
    ++added;
  }
  return added;
}

}  // namespace tabloria
