// A small school built in memory for tests: records made with the stores' own defaults, no files.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "common/text.h"
#include "data/choices.h"
#include "data/group_ops.h"
#include "data/io_obj.h"
#include "data/quotas.h"
#include "data/record_defaults.h"
#include "data/store_ops.h"

namespace tabloria::testing {

// Each adder fills a record with NewRecord, overrides the few fields the tests need, stores it and
// returns its number. Tests keep these numbers and reach the records through the one-letter
// accessors or through io, which refers to the object held by owned_.
class SchoolBuilder {
 public:
  // Members are initialised in declaration order, so owned_ must stay declared above io. Otherwise
  // io would be bound through a pointer that has not been set yet.
  SchoolBuilder() : owned_(std::make_unique<TIOObj>(Folders::Under("/nonexistent"))), io(*owned_) {
    InitTable(io.Table);
  }

  int Lesson(int wl) {
    LessonType l;
    NewRecord(io.Lessons, l);
    l.Lesson.set("DERS" + PadZero(l.No, 4));
    l.Wl = static_cast<uint8_t>(wl);
    AddRecord(io.Lessons, l);
    return l.No;
  }
  int Class(int clc) {
    ClssType c;
    NewRecord(io.Classes, c);
    c.Clss.set("S" + PadZero(c.No, 4));
    c.clc = static_cast<uint8_t>(clc);
    AddRecord(io.Classes, c);
    return c.No;
  }
  int Student(int clss) {
    StudentType s;
    NewRecord(io.Students, s);
    s.Id.set(std::to_string(100 + s.No));
    s.Student.set("OGRENCI" + PadZero(s.No, 4));
    s.Clss = clss;
    // The class list goes in as well because a student's position depends on the class, so create
    // the class first.
    AddRecord(io.Students, io.Classes, s);
    return s.No;
  }
  int Teacher() {
    TeacherType t;
    NewRecord(io.Teachers, t);
    t.Name.set("OGRETMEN" + PadZero(t.No, 4));
    AddRecord(io.Teachers, t);
    return t.No;
  }
  int Room() {
    RoomType r;
    NewRecord(io.Rooms, r);
    AddRecord(io.Rooms, r);
    return r.No;
  }
  // The lesson's next group, numbered and with quotas shared out.
  int Group(int lesson, int teacher = 0) {
    const int g = AddGroup(io, lesson);
    // The teacher is written to the group record alone, and no hours are marked here in the
    // teacher's timetable. The default 0 means no teacher.
    io.Groups.Find(g)->Teacher = teacher;
    RenumberAllGroups(io);
    RecomputeAllQuotas(io);
    return g;
  }
  void Choose(int student, int lesson) { AddChoiceAlways(io, student, lesson); }

  // The result of Find is dereferenced unchecked, so the number must belong to a stored record.
  // The reference points at the stored element itself, so fetch it again after adding or deleting
  // records, which may shift the others.
  LessonType& L(int no) { return *io.Lessons.Find(no); }
  StudentType& S(int no) { return *io.Students.Find(no); }
  CommonType& G(int no) { return *io.Groups.Find(no); }
  TeacherType& T(int no) { return *io.Teachers.Find(no); }

  // Every byte of every record: two equal snapshots mean equal data.
  std::string Snapshot() const {
    // The stores are appended in a fixed order and each in list order, so the same records in
    // another order give a different snapshot.
    std::string out;
    Append(out, io.Lessons);
    Append(out, io.Classes);
    Append(out, io.Students);
    Append(out, io.Rooms);
    Append(out, io.Teachers);
    Append(out, io.Groups);
    out.append(reinterpret_cast<const char*>(&io.Table), sizeof(io.Table));
    return out;
  }

 private:
  template <class R>
  static void Append(std::string& out, const RecordList<R>& list) {
    // Copies the raw object bytes, padding included, so a record type must keep its data inline. A
    // pointer member would be compared by address and not by content.
    for (const R& r : list.items) out.append(reinterpret_cast<const char*>(&r), sizeof(R));
  }

  std::unique_ptr<TIOObj> owned_;

 public:
  TIOObj& io;
};

}  // namespace tabloria::testing
