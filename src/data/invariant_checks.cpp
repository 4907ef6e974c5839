/*
 * Compares records that describe the same fact from two sides and reports each disagreement as a
 * Problem naming file, record and field. CheckChoices turns both sides of the choice relation into
 * sorted pairs and looks up each entry of one side in the other. CheckOccupancy goes from placed
 * groups to the cells and hours they should fill, then from occupied cells back to groups, and
 * last looks for students seated twice in a lesson. The records are only read, and the passes of
 * one check share a Sink that caps the findings.
 */
#include "data/invariant_checks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/io_obj.h"

namespace tabloria {
namespace {

using std::to_string;

// Writes into the caller's vector. Add drops whatever exceeds limit, so testing Done() in the
// loops only saves work and is not needed for a correct result.
struct Sink {
  std::vector<Problem>& out;
  size_t limit;
  bool Done() const { return out.size() >= limit; }
  void Add(const char* file, int record, std::string field, std::string message) {
    if (!Done()) out.push_back(Problem{file, record, std::move(field), std::move(message)});
  }
};

// (lesson, student) pairs named on one side of the choice relation, sorted and unique.
using Pairs = std::vector<uint64_t>;
uint64_t Pair(int lesson, int student) {
  // Lesson fills the high 32 bits and student the low ones, so Pair(2, 3) is 0x200000003. Going
  // through uint32_t keeps a negative damaged number from spreading its sign bits into the other
  // half.
  return (static_cast<uint64_t>(static_cast<uint32_t>(lesson)) << 32) |
         static_cast<uint32_t>(student);
}
void SortUnique(Pairs& p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
}
bool Contains(const Pairs& p, uint64_t x) {
  return std::binary_search(p.begin(), p.end(), x);
}

int Span(const TIOObj& io, const LessonType& l) {
  // Consecutive hours one group of the lesson covers: Wl 4 with PeriodUnit 2 gives 2. The max
  // keeps a zero PeriodUnit from dividing by zero.
  return l.Wl / std::max(1, io.Table.PeriodUnit);
}

// 1-based position of a record in its file.
template <class R>
int Pos(const RecordList<R>& list, int no) {
  return list.PositionOf(no) + 1;
}

bool InHours(int h) {
  return h >= 1 && h <= kMaxHours;
}

void CheckPlacedGroup(const TIOObj& io, const CommonType& g, int rec, Sink& sink) {
  const char* f = "common.tbr";
  const LessonType* l = io.Lessons.Find(g.Lesson);
  if (l == nullptr) {
    sink.Add(f, rec, "Lesson", "yerleşmiş grup " + to_string(g.No) + " için ders kaydı yok");
    return;
  }
  const int h = g.Hour, c = g.Column, span = Span(io, *l);
  // Must come before the lookups below, which index by h + i and c. The last hour counts too: with
  // span 3 a group may start no later than kMaxHours - 2.
  if (!InHours(h) || !InHours(c) || h + span - 1 > kMaxHours) {
    sink.Add(f, rec, "Hour", "yerleşmiş grup " + to_string(g.No) + " çizelgenin içinde değil");
    return;
  }
  for (int i = 0; i < span; ++i) {
    if (io.Table.Cell[h + i][c] != g.No) {
      sink.Add("table.tbr", 1, "Cell[" + to_string(h + i) + "," + to_string(c) + "]",
               "yerleşmiş grup " + to_string(g.No) + " burada değil");
    }
  }
  // A group without a teacher, or with an unknown one, has no hours to compare and is passed over.
  if (const TeacherType* t = io.Teachers.Find(g.Teacher)) {
    for (int i = 0; i < span; ++i) {
      if (t->TB[h + i] != g.No) {
        sink.Add("teacher.tbr", Pos(io.Teachers, t->No), "TB[" + to_string(h + i) + "]",
                 "öğretmenin grubu " + to_string(g.No) + " burada değil");
      }
    }
  }
  if (InHours(g.GroupNo) && l->TL[g.GroupNo] != g.No) {
    sink.Add("lesson.tbr", Pos(io.Lessons, l->No), "TL[" + to_string(g.GroupNo) + "]",
             "yerleşmiş grup " + to_string(g.No) + " burada değil");
  }
  // A damaged SX may exceed the array, so the count is cut to what SN can hold.
  const int sx = std::clamp(l->SX, 0, IntegerType::size());
  for (int k = 1; k <= sx && !sink.Done(); ++k) {
    const int s = l->SN[k];
    // The range test comes first because s indexes PN. PN[s] names the group the student sits in
    // for this lesson, so students seated in its other groups are skipped.
    if (s < 1 || s > kMaxStudents || l->PN[s] != g.No) continue;
    const StudentType* st = io.Students.Find(s);
    if (st == nullptr) continue;
    for (int i = 0; i < span; ++i) {
      if (st->TB[h + i] != g.No) {
        sink.Add("student.tbr", Pos(io.Students, st->No), "TB[" + to_string(h + i) + "]",
                 "öğrencinin oturduğu grup " + to_string(g.No) + " burada değil");
      }
    }
  }
}

// Every occupied cell names a group that is placed over it.
void CheckCells(const TIOObj& io, Sink& sink) {
  for (int h = 1; h <= kMaxHours && !sink.Done(); ++h) {
    for (int c = 1; c <= kMaxHours; ++c) {
      const int no = io.Table.Cell[h][c];
      if (no == 0) continue;
      const CommonType* g = io.Groups.Find(no);
      const LessonType* l = g != nullptr ? io.Lessons.Find(g->Lesson) : nullptr;
      // The hour range is half-open: a group at hour 3 with span 2 covers 3 and 4, not 5. An
      // unknown group or lesson leaves l null, and the cell is reported.
      const bool covers = l != nullptr && g->Placed != 0 && g->Column == c && g->Hour <= h &&
                          h < g->Hour + Span(io, *l);
      if (!covers) {
        sink.Add("table.tbr", 1, "Cell[" + to_string(h) + "," + to_string(c) + "]",
                 "burada grup " + to_string(no) + " var, ama grup buraya yerleşmemiş");
      }
    }
  }
}

// A seat is one group per lesson: a student listed by two groups of one lesson is counted twice.
void CheckOneGroupPerLesson(const TIOObj& io, Sink& sink) {
  struct Seat {
    uint64_t lesson_student;
    int group_pos;  // 0-based position of the group record
    int slot;       // the student's place in its St list
  };
  std::vector<Seat> seats;
  const auto& groups = io.Groups.items;
  for (size_t i = 0; i < groups.size(); ++i) {
    const CommonType& g = groups[i];
    const int n = std::clamp(g.StCount, 0, kMaxGroupStudents);
    for (int k = 1; k <= n; ++k) {
      if (g.St[k] < 1 || g.St[k] > kMaxStudents) continue;
      seats.push_back({Pair(g.Lesson, g.St[k]), static_cast<int>(i), k});
    }
  }
  // Sorting brings seats of the same lesson and student together. Stability keeps them in group
  // list order, so the problem is reported at the later group and names the earlier one first.
  std::stable_sort(seats.begin(), seats.end(), [](const Seat& a, const Seat& b) {
    return a.lesson_student < b.lesson_student;
  });
  for (size_t i = 1; i < seats.size() && !sink.Done(); ++i) {
    const Seat& first = seats[i - 1];
    const Seat& again = seats[i];
    // Only neighbours are compared, so a student in three different groups of a lesson gives two
    // problems, not three.
    if (again.lesson_student != first.lesson_student) continue;
    const CommonType& g1 = groups[first.group_pos];
    const CommonType& g2 = groups[again.group_pos];
    // A student listed twice inside one group is not a second seat in this sense.
    if (g1.No == g2.No) continue;
    sink.Add("common.tbr", again.group_pos + 1, "St[" + to_string(again.slot) + "]",
             "öğrenci " + to_string(g2.St[again.slot]) +
                 " aynı dersin iki grubunda oturuyor (grup " + to_string(g1.No) + " ve " +
                 to_string(g2.No) + ")");
  }
}

}  // namespace

std::vector<Problem> CheckChoices(const TIOObj& io, size_t limit) {
  std::vector<Problem> out;
  Sink sink{out, limit};
  Pairs by_student, by_lesson;
  for (const StudentType& s : io.Students.items) {
    const int lx = std::clamp(s.LX, 0, kMaxChoices);
    for (int i = 1; i <= lx; ++i) by_student.push_back(Pair(s.LN[i], s.No));
  }
  for (const LessonType& l : io.Lessons.items) {
    const int sx = std::clamp(l.SX, 0, IntegerType::size());
    for (int i = 1; i <= sx; ++i) by_lesson.push_back(Pair(l.No, l.SN[i]));
  }
  SortUnique(by_student);
  SortUnique(by_lesson);
  // Walks the original lists again instead of the sorted pairs, which no longer know the slot i
  // that the field name needs.
  for (const StudentType& s : io.Students.items) {
    const int lx = std::clamp(s.LX, 0, kMaxChoices);
    for (int i = 1; i <= lx; ++i) {
      if (!Contains(by_lesson, Pair(s.LN[i], s.No))) {
        sink.Add("student.tbr", Pos(io.Students, s.No), "LN[" + to_string(i) + "]",
                 "öğrenci " + to_string(s.No) + " ders " + to_string(s.LN[i]) +
                     " seçmiş, ama dersin öğrenci listesinde yok");
      }
    }
  }
  // The opposite direction: a student in SN whose own LN lacks the lesson is found only here.
  for (const LessonType& l : io.Lessons.items) {
    const int sx = std::clamp(l.SX, 0, IntegerType::size());
    for (int i = 1; i <= sx; ++i) {
      if (!Contains(by_student, Pair(l.No, l.SN[i]))) {
        sink.Add("lesson.tbr", Pos(io.Lessons, l.No), "SN[" + to_string(i) + "]",
                 "ders " + to_string(l.No) + " listesinde öğrenci " + to_string(l.SN[i]) +
                     " var, ama öğrenci bu dersi seçmemiş");
      }
    }
  }
  return out;
}

std::vector<Problem> CheckOccupancy(const TIOObj& io, size_t limit) {
  std::vector<Problem> out;
  Sink sink{out, limit};
  int rec = 0;
  for (const CommonType& g : io.Groups.items) {
    // Counts unplaced groups as well, since rec is the record's position in the file.
    ++rec;
    if (g.Placed != 0 && !sink.Done()) CheckPlacedGroup(io, g, rec, sink);
  }
  CheckCells(io, sink);
  CheckOneGroupPerLesson(io, sink);
  return out;
}

}  // namespace tabloria
