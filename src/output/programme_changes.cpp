/*
 * Compares the programmes people have now with the ones last handed out and words the differences
 * in Turkish. CurrentProgramme takes a snapshot of a person's hours, the Publish functions store
 * such snapshots in io.Published, and ChangedProgrammes later sets each stored one against a fresh
 * one through DescribeChange. PagesToReprint and SummaryOfChanges both build on that result, so
 * the pages and the counts agree. Changes made before a snapshot is stored are no longer reported
 * once it is, so publishing belongs after the comparison.
 */
#include "output/programme_changes.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/queries.h"

namespace tabloria {
namespace {

// Entries come out in ascending hour order, which ByLesson relies on. An hour whose group no
// longer exists is kept with zeros: TB[3] = 12 without a group 12 gives hour 3 with lesson, group,
// room and teacher 0.
template <class Person>
Programme ProgrammeFrom(const TIOObj& io, const Person& p) {
  Programme out;
  for (int h = 1; h <= kMaxHours; ++h) {
    if (p.TB[h] <= 0) continue;
    ProgrammeHour entry{h, 0, 0, 0, 0};
    if (const CommonType* g = io.Groups.Find(p.TB[h])) {
      entry.lesson = g->Lesson;
      entry.group_no = g->GroupNo;
      entry.room = g->Room;
      entry.teacher = g->Teacher;
    }
    out.push_back(entry);
  }
  return out;
}

// What one lesson takes in a programme.
struct LessonPart {
  int first_hour = 0;
  std::set<int> hours, groups, rooms, teachers;
};

std::map<int, LessonPart> ByLesson(const Programme& p) {
  std::map<int, LessonPart> out;
  for (const ProgrammeHour& h : p) {
    LessonPart& part = out[h.lesson];
    // Must run before the insert below: an empty hours set marks the lesson's first entry, and
    // because entries are ascending that entry has its lowest hour.
    if (part.hours.empty()) part.first_hour = h.hour;
    part.hours.insert(h.hour);
    part.groups.insert(h.group_no);
    part.rooms.insert(h.room);
    part.teachers.insert(h.teacher);
  }
  return out;
}

std::string LessonName(const TIOObj& io, int lesson) {
  const std::string name = LessonDisplayName(io, lesson);
  return name.empty() ? "silinmiş ders" : name;
}

// "2." or "2., 3." for the hours of a.
std::string Hours(const std::set<int>& hours) {
  std::string out;
  for (int h : hours) out += (out.empty() ? "" : ", ") + std::to_string(h) + ".";
  return out;
}

std::set<int> Minus(const std::set<int>& a, const std::set<int>& b) {
  std::set<int> out;
  // set_difference needs both ranges sorted, which std::set guarantees. {2, 3} minus {3, 4} gives
  // {2}.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

// Numbers of 0 or less mean nothing assigned and become "yok" without calling name; a number whose
// name is empty reads the same. The set {0, 4} with room 4 called LAB1 gives "yok, LAB1".
template <class Name>
std::string Names(const std::set<int>& nos, Name name) {
  std::string out;
  for (int no : nos) {
    const std::string n = no > 0 ? name(no) : std::string();
    out += (out.empty() ? "" : ", ") + (n.empty() ? std::string("yok") : n);
  }
  return out.empty() ? "yok" : out;
}

// "FİZİK dersliği: LAB1 yerine LAB2" when the set differs.
template <class Name>
void Replaced(std::vector<std::string>& parts, const std::string& what, const std::set<int>& before,
              const std::set<int>& now, Name name) {
  if (before == now) return;
  parts.push_back(what + ": " + Names(before, name) + " yerine " + Names(now, name));
}

// Same test as ProgrammeFrom, TB above 0, so it is true exactly when the teacher's current
// programme has an entry. An unknown number counts as not teaching.
bool Teaches(const TIOObj& io, int teacher) {
  const TeacherType* t = io.Teachers.Find(teacher);
  if (t == nullptr) return false;
  for (int h = 1; h <= kMaxHours; ++h) {
    if (t->TB[h] > 0) return true;
  }
  return false;
}

}  // namespace

Programme CurrentProgramme(const TIOObj& io, PersonKind kind, int no) {
  if (kind == PersonKind::Students) {
    const StudentType* s = io.Students.Find(no);
    return s != nullptr ? ProgrammeFrom(io, *s) : Programme{};
  }
  const TeacherType* t = io.Teachers.Find(no);
  return t != nullptr ? ProgrammeFrom(io, *t) : Programme{};
}

std::string ProgrammeChange::Text() const {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// Lessons are matched by number, not hour by hour, so a lesson that moves is worded as a move
// instead of one removal and one addition. Each lesson can add several parts: its hours, group,
// room and teacher are worded separately.
std::vector<std::string> DescribeChange(const TIOObj& io, const Programme& before,
                                        const Programme& now) {
  std::vector<std::string> parts;
  if (before == now) return parts;
  const std::map<int, LessonPart> old_parts = ByLesson(before), new_parts = ByLesson(now);
  // Lessons in the order of their first hour, now's first, then the ones dropped.
  std::vector<std::pair<int, int>> order;  // (first hour, lesson)
  for (const auto& [lesson, part] : new_parts) order.push_back({part.first_hour, lesson});
  for (const auto& [lesson, part] : old_parts) {
    // No hour exceeds kMaxHours, so adding it places every dropped lesson after all current ones,
    // while the dropped ones keep their order among themselves.
    if (!new_parts.count(lesson)) order.push_back({kMaxHours + part.first_hour, lesson});
  }
  std::sort(order.begin(), order.end());
  const auto room = [&](int no) { return RoomName(io, no); };
  const auto teacher = [&](int no) { return TeacherName(io, no); };
  const auto group = [](int no) { return std::to_string(no); };
  for (const auto& [first, lesson] : order) {
    const std::string name = LessonName(io, lesson);
    const auto o = old_parts.find(lesson);
    const auto n = new_parts.find(lesson);
    // Each lesson in order came from one of the two maps, so when it is missing from one the other
    // iterator is valid. The continue keeps the comparison below to lessons found in both.
    if (o == old_parts.end()) {
      parts.push_back(name + " eklendi (" + Hours(n->second.hours) + " saat)");
      continue;
    }
    if (n == new_parts.end()) {
      parts.push_back(name + " çıkarıldı");
      continue;
    }
    const std::set<int> gone = Minus(o->second.hours, n->second.hours);
    const std::set<int> came = Minus(n->second.hours, o->second.hours);
    // Hours common to both sides are left out: from {2, 3} to {3, 4} the text reads "2. saatten 4.
    // saate".
    if (!gone.empty() && !came.empty()) {
      parts.push_back(name + " " + Hours(gone) + " saatten " + Hours(came) + " saate");
    } else if (!came.empty()) {
      parts.push_back(name + " " + Hours(came) + " saat eklendi");
    } else if (!gone.empty()) {
      parts.push_back(name + " " + Hours(gone) + " saat çıkarıldı");
    }
    // Checked independently of the hours, so a lesson that keeps its hours but changes room still
    // gets a part.
    Replaced(parts, name + " grubu", o->second.groups, n->second.groups, group);
    Replaced(parts, name + " dersliği", o->second.rooms, n->second.rooms, room);
    Replaced(parts, name + " öğretmeni", o->second.teachers, n->second.teachers, teacher);
  }
  return parts;
}

std::vector<ProgrammeChange> ChangedProgrammes(const TIOObj& io, PersonKind kind) {
  std::vector<ProgrammeChange> out;
  // When nothing of this kind was handed out there is nothing to compare with; without this exit
  // everybody with an hour would be listed as never having received a programme.
  if (!io.Published.AnyOf(kind)) return out;
  const auto consider = [&](int no) {
    const Programme now = CurrentProgramme(io, kind, no);
    const Programme* handed = io.Published.Find(kind, no);
    if (handed == nullptr) {
      // Somebody with neither a stored nor a current programme has no change to report.
      if (!now.empty()) {
        out.push_back({kind, no, {"programı daha önce dağıtılmadı"}});
      }
      return;
    }
    std::vector<std::string> parts = DescribeChange(io, *handed, now);
    if (!parts.empty()) out.push_back({kind, no, std::move(parts)});
  };
  if (kind == PersonKind::Students) {
    for (const StudentType& s : io.Students.items) consider(s.No);
  } else {
    for (const TeacherType& t : io.Teachers.items) {
      // A teacher who lost all hours is still considered if a programme was handed out, and each
      // lesson in it is then reported as dropped.
      if (Teaches(io, t.No) || io.Published.Find(kind, t.No) != nullptr) consider(t.No);
    }
  }
  return out;
}

ChangedPages PagesToReprint(const TIOObj& io, PersonKind kind) {
  ChangedPages out;
  for (ProgrammeChange& c : ChangedProgrammes(io, kind)) {
    out.people.push_back(c.no);
    // Notes are keyed by person number while people keeps the list order, so a page finds its note
    // whatever its row.
    out.notes[c.no] = c.Text();
  }
  return out;
}

std::string ChangeSummary(size_t students, size_t teachers) {
  if (students == 0 && teachers == 0) {
    return "Son dağıtımdan beri hiçbir program değişmedi.";
  }
  std::string who;
  // For 2 students and 1 teacher, who becomes "2 öğrencinin ve 1 öğretmenin"; a count of 0 leaves
  // its half and the "ve" out.
  if (students > 0) who = std::to_string(students) + " öğrencinin";
  if (teachers > 0) {
    who += (who.empty() ? "" : " ve ") + std::to_string(teachers) + " öğretmenin";
  }
  return "Son dağıtımdan beri " + who + " programı değişti.";
}

std::string SummaryOfChanges(const TIOObj& io) {
  // Tested first, because with nothing handed out both counts below would be 0 and the answer
  // would wrongly read as no changes.
  if (io.Published.Empty()) {
    return kMsgNothingPublished;
  }
  const size_t students = ChangedProgrammes(io, PersonKind::Students).size();
  const size_t teachers = ChangedProgrammes(io, PersonKind::Teachers).size();
  return students + teachers == 0 ? kMsgNoChanges : ChangeSummary(students, teachers);
}

// One entry reads like "3. saat FİZİK-2 (LAB1)", and entries are joined by "; ". Room and teacher
// appear only when their numbers are above 0, and the brackets vanish when neither gives a text.
std::string ProgrammeText(const TIOObj& io, const Programme& programme) {
  std::string out;
  for (const ProgrammeHour& h : programme) {
    std::string line = std::to_string(h.hour) + ". saat " + LessonName(io, h.lesson) + "-" +
                       std::to_string(h.group_no);
    std::string where;
    if (h.room > 0) where = RoomName(io, h.room);
    if (h.teacher > 0) where += (where.empty() ? "" : ", ") + TeacherName(io, h.teacher);
    if (!where.empty()) line += " (" + where + ")";
    out += (out.empty() ? "" : "; ") + line;
  }
  return out;
}

// The stored programme is the one at the time of this call, so it must run before further edits to
// the program if it is to match the printed pages.
void PublishProgrammes(TIOObj& io, PersonKind kind, const std::vector<int>& people) {
  for (int no : people) io.Published.Set(kind, no, CurrentProgramme(io, kind, no));
}

// Students are recorded with or without hours, teachers only when they have at least one.
void PublishEveryone(TIOObj& io) {
  for (const StudentType& s : io.Students.items) {
    io.Published.Set(PersonKind::Students, s.No, CurrentProgramme(io, PersonKind::Students, s.No));
  }
  for (const TeacherType& t : io.Teachers.items) {
    if (Teaches(io, t.No)) {
      io.Published.Set(PersonKind::Teachers, t.No,
                       CurrentProgramme(io, PersonKind::Teachers, t.No));
    }
  }
}

}  // namespace tabloria
