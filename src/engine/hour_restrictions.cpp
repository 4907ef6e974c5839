#include "engine/hour_restrictions.h"

#include "data/school_records.h"

namespace tabloria {

bool GroupOccupiesHour(const TIOObj& io, int group, int hour) {
  const CommonType* g = io.Groups.Find(group);
  if (g == nullptr || g->Placed == 0 || hour < 1 || hour > kMaxHours) return false;
  if (g->Column < 1 || g->Column > kMaxHours) return false;
  return io.Table.Cell[hour][g->Column] == g->No;
}

bool ToggleHourOpen(TIOObj& io, int group, int hour, bool all_of_teacher) {
  CommonType* g = io.Groups.Find(group);
  if (g == nullptr || hour < 1 || hour > kMaxHours) return false;
  const uint8_t value = g->HourOpen[hour] != 0 ? 0 : 1;
  if (!all_of_teacher) {
    g->HourOpen[hour] = value;
    return true;
  }
  if (g->Teacher == 0) return false;
  const int teacher = g->Teacher;
  for (CommonType& other : io.Groups.items) {
    if (other.Teacher == teacher) other.HourOpen[hour] = value;
  }
  return true;
}

}  // namespace tabloria
