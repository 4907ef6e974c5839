/*
 * The session's kind picks between the engine's teacher and room functions, so one set of steps
 * serves both. Assign and Remove test the request, note the reason for a refusal in an
 * AssignOutcome, and call the engine only when no test objects. The outcome carries numbers, not
 * names; AssignOutcomeText looks the names up later in the TIOObj it is given.
 */
#include "app/assignment_session.h"

#include "app/placement_report.h"
#include "app/sibling_exchange.h"
#include "data/queries.h"
#include "engine/assignments.h"
#include "engine/resource_marks.h"

namespace tabloria {
namespace {

// Whatever is not Teacher is handled as a room, so a further WeekHolder value would silently take
// the room branches.
bool IsTeacher(WeekHolder kind) {
  return kind == WeekHolder::Teacher;
}

std::string HolderName(const TIOObj& io, WeekHolder kind, int no) {
  return IsTeacher(kind) ? TeacherName(io, no) : RoomName(io, no);
}

// "Öğretmen AYŞE" / "derslik LAB" with the given first word.
std::string Named(const TIOObj& io, const AssignOutcome& o, const char* teacher, const char* room) {
  // The caller supplies the words because their case differs: DoneText has the holder in
  // mid-sentence, BusyText opens with it.
  return std::string(IsTeacher(o.kind) ? teacher : room) + " " + HolderName(io, o.kind, o.holder);
}

std::string DoneText(const TIOObj& io, const AssignOutcome& o) {
  const std::string holder = Named(io, o, "öğretmen", "derslik");
  if (o.removal) return GroupTitle(io, o.group) + " grubundan " + holder + " alındı.";
  return GroupTitle(io, o.group) + " grubuna " + holder + " atandı.";
}

// The hour may hold a value that is no existing group's number; the text then says only "dolu".
// Hour 3 shows as "S-3".
std::string BusyText(const TIOObj& io, const AssignOutcome& o) {
  std::string where = "S-" + std::to_string(o.hour) + " saatinde ";
  where += io.Groups.Exists(o.taken_by) ? GroupTitle(io, o.taken_by) + " grubunda" : "dolu";
  return Named(io, o, "Öğretmen", "Derslik") + " " + where + "; " + GroupTitle(io, o.group) +
         " grubuna atanamaz !";
}

}  // namespace

void AssignmentSession::Open() {
  if (IsTeacher(kind_)) {
    LoadSiblingAvailability(e_);
  } else {
    RebuildRoomAssignments(e_);
  }
}

std::vector<int> AssignmentSession::PlacedRows() const {
  return PlacedGroupRows(e_);
}

std::vector<int> AssignmentSession::Holders() const {
  std::vector<int> out;
  if (IsTeacher(kind_)) {
    for (const TeacherType& t : e_.io.Teachers.items) out.push_back(t.No);
  } else {
    for (const RoomType& r : e_.io.Rooms.items) out.push_back(r.No);
  }
  return out;
}

int AssignmentSession::HolderOf(int group) const {
  const CommonType* g = e_.io.Groups.Find(group);
  // Remove asks for the holder before it tests the group, so an unknown number must give 0 here.
  if (g == nullptr) return 0;
  return IsTeacher(kind_) ? g->Teacher : g->Room;
}

bool AssignmentSession::HolderExists(int no) const {
  return IsTeacher(kind_) ? e_.io.Teachers.Exists(no) : e_.io.Rooms.Exists(no);
}

int AssignmentSession::BusyHour(int group, int holder) const {
  return IsTeacher(kind_) ? TeacherBusyHour(e_, group, holder) : RoomBusyHour(e_, group, holder);
}

// The order of the tests matters: a 0 from HolderOf means "none held" only once the group is known
// to exist, and the Busy branch looks the holder up without a null test, relying on HolderExists.
AssignOutcome AssignmentSession::Assign(int group, int holder) {
  AssignOutcome o{kind_, false, AssignRefusal::None, group, holder};
  if (!e_.io.Groups.Exists(group)) {
    o.refusal = AssignRefusal::UnknownGroup;
  } else if (!HolderExists(holder)) {
    o.refusal = AssignRefusal::UnknownHolder;
  } else if (const int held = HolderOf(group); held != 0) {
    o.refusal = AssignRefusal::AlreadyHeld;
    // The outcome now names the holder kept, not the one asked for: if teacher 4 is requested for
    // a group that has 7, the text names 7.
    o.holder = held;
  } else if (!PlacedInGrid(e_, group)) {
    o.refusal = AssignRefusal::NotPlaced;
  } else if (const int hour = BusyHour(group, holder); hour != 0) {
    o.refusal = AssignRefusal::Busy;
    o.hour = hour;
    o.taken_by = IsTeacher(kind_) ? e_.io.Teachers.Find(holder)->TB[hour]
                                  : e_.io.Rooms.Find(holder)->TB[hour];
  } else if (!(IsTeacher(kind_) ? AssignTeacher(e_, group, holder)
                                : AssignRoom(e_, group, holder))) {
    // Not reached: the tests above are the engine's own, in words. Never report a refusal as done.
    o.refusal = AssignRefusal::Busy;
  }
  return o;
}

AssignOutcome AssignmentSession::Remove(int group) {
  // The holder is read before the removal, so that the outcome can still name it afterwards.
  AssignOutcome o{kind_, true, AssignRefusal::None, group, HolderOf(group)};
  if (!e_.io.Groups.Exists(group)) {
    o.refusal = AssignRefusal::UnknownGroup;
  } else if (o.holder == 0) {
    o.refusal = AssignRefusal::NotHeld;
  } else if (IsTeacher(kind_)) {
    RemoveTeacher(e_, group);
  } else {
    RemoveRoom(e_, group);
  }
  return o;
}

void AssignmentSession::Clear() {
  IsTeacher(kind_) ? ClearTeacherAssignments(e_) : ClearRoomAssignments(e_);
}

std::string AssignOutcomeText(const TIOObj& io, const AssignOutcome& o) {
  const std::string group = GroupTitle(io, o.group);
  const char* of = IsTeacher(o.kind) ? " grubunun öğretmeni" : " grubunun dersliği";
  switch (o.refusal) {
    case AssignRefusal::None:
      return DoneText(io, o);
    case AssignRefusal::UnknownGroup:
      return "Grup bulunamadı !";
    case AssignRefusal::UnknownHolder:
      return IsTeacher(o.kind) ? "Öğretmen bulunamadı !" : "Derslik bulunamadı !";
    case AssignRefusal::NotPlaced:
      return group + " grubu programa yerleştirilmemiş; atama yalnız yerleşmiş gruplara yapılır !";
    case AssignRefusal::AlreadyHeld:
      return group + of + " zaten " + HolderName(io, o.kind, o.holder) +
             "; önce bu atamayı silin !";
    case AssignRefusal::Busy:
      return BusyText(io, o);
    case AssignRefusal::NotHeld:
      return group + of + " yok !";
  }
  // Reached only with a value outside the enumerators; leaving out a default lets compilers warn
  // when a new one is not handled.
  return {};
}

}  // namespace tabloria
