/*
 * Prepares, adds, compares and sorts the records of the in-memory lists. A new record is made in
 * two steps: NewRecord fills and numbers it without touching the list, and AddRecord appends it
 * and rebuilds the index. Callers can run IsUnique between the two. No identifies a record, while
 * RecNo starts as its place in the list, so code that reorders items must call Reindex before
 * records are looked up by No again.
 */
#include "data/store_ops.h"

#include <string>

#include "common/failure_text.h"
#include "common/text.h"
#include "data/data_error.h"
#include "data/io_obj.h"
#include "data/record_defaults.h"

namespace tabloria {
namespace {

// Tests both the record count and the supply of free numbers, since a new record needs a place and
// a No. It runs when a record is numbered and again when it is appended, because the list may have
// filled up in between.
template <class R>
void CheckRoom(const RecordList<R>& list) {
  if (list.Full() || list.FreeNo() == 0) {
    throw DataError(ErrorKind::Full, RecordFile<R>::kName,
                    Explain(Failure::ListFull,
                            "en çok " + std::to_string(RecordList<R>::kCapacity) + " kayıt"));
  }
}

// Reserves nothing: two records numbered before either is added get the same No.
template <class R>
void Number(const RecordList<R>& list, R& r) {
  CheckRoom(list);
  r.No = list.FreeNo();
  r.RecNo = static_cast<int32_t>(list.items.size()) + 1;
}

template <class R>
void AppendAndIndex(RecordList<R>& list, const R& r) {
  CheckRoom(list);
  list.AppendRecord(r);
  list.Reindex();
}

// True when another record than r matches it on one of the given key fields.
template <class R, class... Fields>
bool UniqueOn(const RecordList<R>& list, const R& r, Fields... fields) {
  for (const R& other : list.items) {
    if (other.No == r.No) continue;
    if ((SameTextAsciiCase((other.*fields).bytes(), (r.*fields).bytes()) || ...)) return false;
  }
  return true;
}

}  // namespace

void NewRecord(const ProgList& list, ProgType& r, const Date& today) {
  InitRecord(r, today);
  Number(list, r);
}
// Numbering follows InitRecord so that the new No and RecNo are the values that remain.
void NewRecord(const LessonList& list, LessonType& r) {
  InitRecord(r), Number(list, r);
}
void NewRecord(const ClssList& list, ClssType& r) {
  InitRecord(r), Number(list, r);
}
void NewRecord(const StudentList& list, StudentType& r) {
  InitRecord(r), Number(list, r);
}
void NewRecord(const RoomList& list, RoomType& r) {
  InitRecord(r), Number(list, r);
}
void NewRecord(const TeacherList& list, TeacherType& r) {
  InitRecord(r), Number(list, r);
}
void NewRecord(const GroupList& list, CommonType& r) {
  InitRecord(r), Number(list, r);
}

void AddRecord(ProgList& list, const ProgType& r) {
  AppendAndIndex(list, r);
}
void AddRecord(ClssList& list, const ClssType& r) {
  AppendAndIndex(list, r);
}
void AddRecord(RoomList& list, const RoomType& r) {
  AppendAndIndex(list, r);
}
void AddRecord(TeacherList& list, const TeacherType& r) {
  AppendAndIndex(list, r);
}
void AddRecord(GroupList& list, const CommonType& r) {
  AppendAndIndex(list, r);
}

// Sorting moves records, so positions in the list taken before this call may no longer fit; the No
// of the added lesson still finds it.
void AddRecord(LessonList& list, const LessonType& r) {
  AppendAndIndex(list, r);
  SortByName(list);
}

// Orders students by the place of their class in the class list, then by student number: class
// RecNo 2 and number 45 give "002000045". An unknown class counts as place 0 and comes first.
std::string StudentKey(const ClssList& classes, const StudentType& s) {
  const ClssType* c = classes.Find(s.Clss);
  const int class_pos = c != nullptr ? c->RecNo : 0;
  return PadZero(class_pos, 3) + PadZero(TextToIntOr(s.Id.get(), 0), 6);
}

// Stores the name as given and makes no uniqueness test, unlike the list screen's save; both are
// left to the caller. Returns the student's No, not the position.
int AddNewStudent(TIOObj& io, std::string_view number, std::string_view name, int clss) {
  StudentType s;
  NewRecord(io.Students, s);
  s.Id.set(number);
  s.Student.set(name);
  s.Clss = clss;
  AddRecord(io.Students, io.Classes, s);
  return s.No;
}

void AddRecord(StudentList& list, const ClssList& classes, const StudentType& r) {
  AppendAndIndex(list, r);
  const std::string key = StudentKey(classes, r);
  const size_t last = list.items.size() - 1;
  for (size_t p = 0; p < last; ++p) {
    // Only a strictly greater key stops the search, so a student with an equal key goes behind
    // those already there. With keys 001000005 and 002000001, a new 001000009 lands between them.
    // If no key is greater, the record stays last.
    if (StudentKey(classes, list.items[p]) > key) {
      // Move the new record to position p; the others shift down keeping their RecNo.
      StudentType moving = list.items[last];
      for (size_t i = last; i > p; --i) list.items[i] = list.items[i - 1];
      list.items[p] = moving;
      list.Reindex();
      return;
    }
  }
}

// Compares code page bytes and folds only a to z, so "ab" equals "AB" but "ç" differs from "Ç".
// Two empty texts are equal.
bool SameTextAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool IsUnique(const LessonList& list, const LessonType& r) {
  return UniqueOn(list, r, &LessonType::Lesson, &LessonType::SLesson);
}
bool IsUnique(const ClssList& list, const ClssType& r) {
  return UniqueOn(list, r, &ClssType::Clss);
}
bool IsUnique(const StudentList& list, const StudentType& r) {
  return UniqueOn(list, r, &StudentType::Student);
}
bool IsUnique(const RoomList& list, const RoomType& r) {
  return UniqueOn(list, r, &RoomType::Room, &RoomType::SRoom);
}
bool IsUnique(const TeacherList& list, const TeacherType& r) {
  return UniqueOn(list, r, &TeacherType::Name, &TeacherType::SName);
}

// Keys are built in list order, one for each record, as SortByKeys pairs them by position.
void SortByName(LessonList& list) {
  std::vector<std::string> keys;
  keys.reserve(list.items.size());
  for (const LessonType& l : list.items) keys.push_back(TurkishSortKey(l.Lesson.get()));
  list.SortByKeys(keys);
  list.Renumber();
  list.Reindex();
}

// Class names are ordered by their raw bytes, not by the Turkish alphabet: "10A" comes before
// "9A", and "Ç" after "Z".
void SortByName(ClssList& list) {
  std::vector<std::vector<unsigned char>> keys;
  keys.reserve(list.items.size());
  for (const ClssType& c : list.items) {
    const std::string_view b = c.Clss.bytes();
    keys.emplace_back(b.begin(), b.end());
  }
  list.SortByKeys(keys);
  list.Renumber();
  list.Reindex();
}

void SortGroups(GroupList& groups, const LessonList& lessons) {
  std::vector<std::string> keys;
  keys.reserve(groups.items.size());
  for (const CommonType& g : groups.items) {
    const LessonType* l = lessons.Find(g.Lesson);
    const int wl = l != nullptr ? l->Wl : 0;
    const int sx = l != nullptr ? l->SX : 0;
    // Subtracting from 99 puts lessons with more weekly hours first in an ascending sort: 4 hours
    // give "95", 2 hours "97".
    keys.push_back(PadZero(99 - wl, 2) + PadZero(1000 - sx, 2) +
                   (l != nullptr ? l->Lesson.get() : std::string()));
  }
  groups.SortByKeys(keys);
  groups.Reindex();
}

}  // namespace tabloria
