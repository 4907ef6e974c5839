/*
 * Holds the engine's teacher availability in one flat array, a row of hours per teacher, and
 * limits the table's stored sizes to the grid. Everything starts as available, and numbers outside
 * the array read as available while writes to them are ignored.
 */
#include "engine/engine.h"

#include <algorithm>

namespace tabloria {
namespace {

// Slot 0 of each row is unused: teacher 2, hour 3 lies at 2 * 61 + 3 = 125.
constexpr size_t kHourStride = kMaxHours + 1;

bool TeacherInTable(int teacher) {
  return teacher >= 1 && teacher <= kMaxRecords;
}

}  // namespace

TEngine::TEngine(TIOObj& program)
    : io(program),
      LowBound(kMaxRecords + 1, 0),
      HighBound(kMaxRecords + 1, 0),
      availability_((kMaxRecords + 1) * kHourStride, 1) {}

uint8_t TEngine::Available(int teacher, int hour) const {
  if (!TeacherInTable(teacher) || hour < 1 || hour > kMaxHours) return 1;
  return availability_[teacher * kHourStride + hour];
}

void TEngine::SetAvailable(int teacher, int hour, bool available) {
  if (!TeacherInTable(teacher) || hour < 1 || hour > kMaxHours) return;
  availability_[teacher * kHourStride + hour] = available ? 1 : 0;
}

void TEngine::ResetTeacherAvailability() {
  std::fill(availability_.begin(), availability_.end(), uint8_t{1});
}

int TEngine::Columns() const {
  return std::clamp(io.Table.ClassCount, 0, kMaxHours);
}

int TEngine::Hours() const {
  return std::clamp(io.Table.HourCount, 0, kMaxHours);
}

}  // namespace tabloria
