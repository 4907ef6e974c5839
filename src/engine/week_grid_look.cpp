/*
 * Works out what one cell of the week grid shows, reading the engine without changing it.
 * WeekGridLook drops coordinates outside the grid, hands row 0 and column 0 to Header, and colours
 * the other cells from the week map, the holder's busy hours and the teacher's availability.
 */
#include "engine/week_grid_look.h"

#include <string>

namespace tabloria {
namespace {

constexpr const char* kDayShort[7] = {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pa"};

CellLook Header(int row, int column) {
  CellLook look;
  look.background = colours::kSkyBlue;
  look.x = 1;
  look.y = 1;
  // Row 1 takes entry 0 of kDayShort; the corner cell (0, 0) meets neither condition and keeps the
  // default text.
  if (column == 0 && row >= 1) look.text = kDayShort[row - 1];
  if (row == 0 && column >= 1) look.text = std::to_string(column);
  return look;
}

// The hour's busy mark in the holder's TB; false for a number without a record.
bool HolderBusy(const TEngine& e, const WeekGridSubject& s, int hour) {
  if (s.holder == WeekHolder::Teacher) {
    const TeacherType* t = e.io.Teachers.Find(s.holder_no);
    return t != nullptr && t->TB[hour] > 0;
  }
  const RoomType* r = e.io.Rooms.Find(s.holder_no);
  return r != nullptr && r->TB[hour] > 0;
}

}  // namespace

CellLook WeekGridLook(const TEngine& e, const WeekGridSubject& subject, int row, int column) {
  if (row < 0 || row >= kWeekGridRows || column < 0 || column >= kWeekGridColumns) return {};
  if (row == 0 || column == 0) return Header(row, column);
  CellLook look;
  const int hour = e.io.Table.WeekMap[row][column];
  // An unmapped cell stops here, so hour is within 1..kMaxHours when it indexes TB below.
  if (hour < 1 || hour > kMaxHours) {
    look.background = colours::kMoneyGreen;
    return look;
  }
  look.text = "S-" + std::to_string(hour);
  look.background = colours::kBlack;
  look.foreground = colours::kWhite;
  look.x = 2;
  look.y = 2;
  const CommonType* g = e.io.Groups.Find(subject.group);
  if (g != nullptr && g->Hour == hour) look.foreground = colours::kYellow;
  if (HolderBusy(e, subject, hour)) look.background = colours::kPurple;
  // Tested after the busy mark, so an hour both busy and unavailable ends red, not purple.
  if (subject.holder == WeekHolder::Teacher && subject.holder_no > 0 &&
      e.Available(subject.holder_no, hour) == 0) {
    look.background = colours::kRed;
  }
  return look;
}

}  // namespace tabloria
