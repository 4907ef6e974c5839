/*
 * Turns typed texts into new school records in one fixed path. The entry rule is tested first and
 * throws when it fails, then NewRecord gives a blank record its number, the texts are upper-cased
 * and stored, and AddIfUnique either adds the record or returns the clash message. Bad input and a
 * full list therefore arrive as DataError, while a clash is an ordinary result with saved = false.
 * Nothing is added to a list before both tests have passed.
 */
#include "data/school_entry.h"

#include "common/text.h"
#include "data/data_error.h"
#include "data/queries.h"
#include "data/store_ops.h"

namespace tabloria {
namespace {

void Require(bool valid, const char* what) {
  if (!valid) throw DataError(ErrorKind::Invalid, {}, what);
}

// Adds r when it is unique, otherwise reports the screen's message.
template <class List, class R, class Add>
EntryResult AddIfUnique(const List& list, const R& r, const char* clash, Add add) {
  EntryResult result;
  if (!IsUnique(list, r)) {
    result.message = clash;
    return result;
  }
  add();
  result.saved = true;
  result.no = r.No;
  return result;
}

}  // namespace

bool LessonEntryValid(std::string_view name, std::string_view short_name, int hours) {
  return !Trim(name).empty() && !Trim(short_name).empty() && hours >= 1 && hours <= kMaxHours;
}

bool ClassEntryValid(std::string_view name, int elective_hours) {
  return !Trim(name).empty() && elective_hours > 0 && elective_hours <= 255;
}

bool RoomEntryValid(std::string_view name, std::string_view short_name) {
  return !Trim(name).empty() && !Trim(short_name).empty();
}

bool TeacherEntryValid(std::string_view name) {
  return !Trim(name).empty();
}

// Leading zeros are accepted and kept, so "007" passes; the last test refuses "000" and also an
// empty text.
bool ValidStudentNumber(std::string_view number) {
  return IsDigits(number) &&
         number.size() <= static_cast<size_t>(decltype(StudentType::Id)::kCapacity) &&
         number.find_first_not_of('0') != std::string_view::npos;
}

// The class and name are upper-cased before the lookups because the records hold them that way;
// the number is compared as typed.
bool StudentEntryValid(const TIOObj& io, std::string_view number, std::string_view name,
                       std::string_view class_name) {
  const std::string upper_name = TurkishUpper(name);
  const std::string upper_class = TurkishUpper(class_name);
  return ValidStudentNumber(number) && !Trim(name).empty() && ClassNoByName(io, upper_class) != 0 &&
         StudentByNumberAndName(io, number, upper_name) == 0;
}

EntryResult SaveNewLesson(TIOObj& io, std::string_view name, std::string_view short_name,
                          int hours) {
  Require(LessonEntryValid(name, short_name, hours),
          "Bir dersin adı, kısa adı ve 1-60 arası haftalık saati olmalı.");
  LessonType l;
  NewRecord(io.Lessons, l);
  l.Lesson.set(TurkishUpper(name));
  l.SLesson.set(TurkishUpper(short_name));
  // The rule above limits hours to 1..60, so the cast to one byte loses nothing.
  l.Wl = static_cast<uint8_t>(hours);
  return AddIfUnique(io.Lessons, l, kLessonNotUnique, [&] { AddRecord(io.Lessons, l); });
}

EntryResult SaveNewClass(TIOObj& io, std::string_view name, int elective_hours) {
  Require(ClassEntryValid(name, elective_hours),
          "Bir sınıfın adı ve 1-255 arası seçmeli ders saati olmalı.");
  ClssType c;
  NewRecord(io.Classes, c);
  c.Clss.set(TurkishUpper(name));
  // The upper limit of 255 in the entry rule protects this cast; 256 would be stored as 0.
  c.clc = static_cast<uint8_t>(elective_hours);
  return AddIfUnique(io.Classes, c, kClassNotUnique, [&] { AddRecord(io.Classes, c); });
}

EntryResult SaveNewRoom(TIOObj& io, std::string_view name, std::string_view short_name) {
  Require(RoomEntryValid(name, short_name), "Bir dersliğin adı ve kısa adı olmalı.");
  RoomType r;
  NewRecord(io.Rooms, r);
  r.Room.set(TurkishUpper(name));
  r.SRoom.set(TurkishUpper(short_name));
  return AddIfUnique(io.Rooms, r, kRoomNotUnique, [&] { AddRecord(io.Rooms, r); });
}

EntryResult SaveNewTeacher(TIOObj& io, std::string_view name, std::string_view branch) {
  Require(TeacherEntryValid(name), "Bir öğretmenin adı olmalı.");
  TeacherType t;
  NewRecord(io.Teachers, t);
  t.Name.set(TurkishUpper(name));
  t.Branch.set(TurkishUpper(branch));
  // Name has to be set first: the short name is derived from the stored name, already upper-cased
  // and cut to 30 characters.
  t.SName.set(MakeShortName("", t.Name.get()));
  return AddIfUnique(io.Teachers, t, kTeacherNotUnique, [&] { AddRecord(io.Teachers, t); });
}

EntryResult SaveNewStudent(TIOObj& io, std::string_view number, std::string_view name,
                           std::string_view class_name) {
  Require(ValidStudentNumber(number),
          "Öğrenci numarası 0 dışında, en çok 20 haneli bir sayı olmalı.");
  Require(!Trim(name).empty(), "Öğrencinin adı boş olamaz.");
  Require(ClassNoByName(io, TurkishUpper(class_name)) != 0,
          "Bu adla bir sınıf yok; önce sınıfı ekleyin.");
  // The three tests before this one cover the other parts of the rule and give each its own
  // message, so only an existing pair of number and name can fail here.
  Require(StudentEntryValid(io, number, name, class_name),
          "Bu numara ve adla bir öğrenci zaten var.");
  StudentType s;
  NewRecord(io.Students, s);
  s.Id.set(number);
  s.Student.set(TurkishUpper(name));
  s.Clss = ClassNoByName(io, TurkishUpper(class_name));
  // IsUnique compares students by name alone, so a namesake with another number passes the entry
  // rule but is refused here with a message.
  return AddIfUnique(io.Students, s, kStudentNotUnique,
                     [&] { AddRecord(io.Students, io.Classes, s); });
}

}  // namespace tabloria
