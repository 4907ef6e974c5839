#include "data/quotas.h"

#include <array>

#include "data/group_ops.h"

namespace tabloria {
namespace {

int StudentsOf(const TIOObj& io, int lesson) {
  const LessonType* l = io.Lessons.Find(lesson);
  return l != nullptr ? l->SX : 0;
}

}  // namespace

void RecomputeQuotas(TIOObj& io, int group) {
  const CommonType* g = io.Groups.Find(group);
  if (g == nullptr) return;
  const int lesson = g->Lesson;
  const int total = StudentsOf(io, lesson);
  const int k = GroupCountOfLesson(io, lesson);
  int position = 0;
  for (CommonType& o : io.Groups.items) {
    if (o.Lesson == lesson) o.Quota = QuotaShare(total, k, position++);
  }
}

void RecomputeAllQuotas(TIOObj& io) {
  // Per-lesson counts in one pass instead of one walk per group: this runs after every change of
  // a choice, so it must stay linear in the number of groups.
  std::array<int32_t, kMaxRecords + 1> count{}, position{};
  auto in_index = [](int lesson) { return lesson >= 0 && lesson <= kMaxRecords; };
  for (const CommonType& g : io.Groups.items) {
    if (in_index(g.Lesson)) ++count[g.Lesson];
  }
  for (CommonType& g : io.Groups.items) {
    if (!in_index(g.Lesson)) {
      g.Quota = 0;  // no such lesson
      continue;
    }
    g.Quota = QuotaShare(StudentsOf(io, g.Lesson), count[g.Lesson], position[g.Lesson]++);
  }
}

}  // namespace tabloria
