// The "Tamam" of the lesson, class, room, teacher and student edit dialogs, and the two list-screen
// commands that build records from others ("Sınıfları Al", F5 on classes). The entry rules are
// those of school_entry.h; typed texts are upper-cased the Turkish way and cut here.
#pragma once

#include <string_view>

#include "data/io_obj.h"
#include "data/school_entry.h"

namespace tabloria {

// Each replaces the fields of record no when the entry rule holds and no other record clashes
// (the record never clashes with itself); otherwise nothing changes and message says why. A
// failed entry rule or a missing record gives saved = false with an empty message.
// Lessons are sorted by name afterwards, so a renamed lesson takes its alphabetical place.
EntryResult SaveLessonEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name,
                           int hours);
EntryResult SaveClassEdit(TIOObj& io, int no, std::string_view name, int elective_hours);
EntryResult SaveRoomEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name);
// The typed short name is kept as typed (cut to its capacity); an empty one is derived from the
// name as on the list screen.
EntryResult SaveTeacherEdit(TIOObj& io, int no, std::string_view name, std::string_view short_name,
                            std::string_view branch);

// The students dialog's "Tamam": a valid number, a name, an existing class, and no other student
// with exactly this number and name (so a change of the class alone can be saved).
bool StudentEditValid(const TIOObj& io, int no, std::string_view number, std::string_view name,
                      std::string_view class_name);
// Keeps the student's place in the list, his choices and his groups.
EntryResult SaveStudentEdit(TIOObj& io, int no, std::string_view number, std::string_view name,
                            std::string_view class_name);

// F5: class no takes the elective hours of the class in the row above. False (nothing changes)
// for the first class or an unknown number.
bool CopyElectiveHoursFromAbove(TIOObj& io, int no);

// "Sınıfları Al": a room for every class, in list order, whose name is not exactly a room's name;
// the short name is the name cut to 12 characters. Stops quietly when the room list is full.
// Returns how many rooms were added.
int AddRoomsFromClasses(TIOObj& io);

}  // namespace tabloria
