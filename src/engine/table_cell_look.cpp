/*
 * Works out the look of one cell at a time from the engine's tables and the current selection,
 * keeping nothing between calls. TableGridLook turns a body row into an hour and a class, then the
 * column decides whether the cell shows the hour, the class number or a detail of the group placed
 * there. Group cells are coloured in layers, a later assignment overwriting an earlier one, so the
 * order of the tests is part of the result. WeekMapLook stands apart and needs only the table.
 */
#include "engine/table_cell_look.h"

#include "data/queries.h"
#include "engine/conflict_tests.h"
#include "engine/group_times.h"
#include "engine/hand_actions.h"

namespace tabloria {
namespace {

using colours::kBlack;
using colours::kGray;
using colours::kRed;
using colours::kSkyBlue;
using colours::kWhite;

// The header row stays in view while the grid scrolls, so it also names the hour of the current
// row, whose own "S-" cell may have scrolled away.
CellLook HeaderLook(const TableSelection& sel, int column) {
  static const char* const kCaptions[kTableColumns] = {"", "", "DERSİN ADI", "H", "GS", "ÖĞRETMEN"};
  CellLook c;
  c.header = true;
  if (column < 2) {
    c.background = kWhite;
    // A current_hour of 0 leaves the corner without text.
    if (column == 0 && sel.current_hour > 0) c.text = "S-" + std::to_string(sel.current_hour);
    return c;
  }
  c.text = kCaptions[column];
  c.background = kSkyBlue;
  c.foreground = colours::kMaroon;
  return c;
}

// Column 0: the hour ("S-" h) in the second class row, its seated students in the fourth.
CellLook HourCellLook(const TEngine& e, const TableSelection& sel, GridPlace p) {
  CellLook c;
  // Only the hour is compared, so all class rows of the current hour turn fuchsia, not just the
  // current row.
  c.background = p.hour == sel.current_hour ? colours::kFuchsia : kSkyBlue;
  if (p.column == 2) c.text = "S-" + std::to_string(p.hour);
  if (p.column == 4) c.text = std::to_string(StudentsInHour(e.io, p.hour));
  return c;
}

std::string GroupText(const TEngine& e, const CommonType& g, int column) {
  // A group whose lesson has no record shows an empty name and no hours, but still its student
  // count and teacher.
  const LessonType* l = e.io.Lessons.Find(g.Lesson);
  switch (column) {
    case 2:
      return l != nullptr ? l->Lesson.get() : "";
    case 3:
      return l != nullptr ? std::to_string(l->Wl) : "";
    case 4:
      return std::to_string(g.StCount);
    default:
      return TeacherName(e.io, g.Teacher);
  }
}

// Text colour of an occupied cell, the later rule winning. The selected group itself is shown
// selected (GroupCellLook).
Rgb GroupForeground(const TEngine& e, const TableSelection& sel, const CommonType& g, Rgb base) {
  // The shared lesson is tested before the waiting students, so another group of the chosen lesson
  // is white even where GroupHasWaitingStudent would make it red, and even in a closed cell, where
  // base is red.
  const CommonType* chosen = e.io.Groups.Find(sel.group);
  if (chosen == nullptr || g.No == chosen->No) return base;
  if (g.Lesson == chosen->Lesson) return kWhite;
  if (GroupHasWaitingStudent(e, chosen->No, g.No)) return kRed;
  return base;
}

CellLook GroupCellLook(TEngine& e, const TableSelection& sel, GridPlace p, int column) {
  CellLook c;
  const TableType& t = e.io.Table;
  const bool open = t.CellOpen[p.hour][p.column] != 0;
  const CommonType* g = e.io.Groups.Find(t.Cell[p.hour][p.column]);
  // A red background means closed and empty. A group in a closed cell keeps the gray one and gets
  // red as its base text colour instead.
  c.background = open || g != nullptr ? kGray : kRed;
  if (g == nullptr) return c;
  c.text = GroupText(e, *g, column);
  if (GroupHoldsStudent(*g, sel.student)) c.background = colours::kLilac;
  // Tested after the lilac rule, so silver wins where both hold.
  if (CanSeatByHand(e, sel.student, g->No)) c.background = colours::kSilver;
  c.foreground = GroupForeground(e, sel, *g, open ? kBlack : kRed);
  c.selected = g->No == sel.group;
  return c;
}

}  // namespace

int TableBodyRows(const TEngine& e) {
  return e.Hours() * e.Columns();
}

GridPlace TableRowPlace(const TEngine& e, int row) {
  const int columns = e.Columns();
  if (row < 1 || row > TableBodyRows(e) || columns < 1) return {};
  // Rows run through all classes of an hour before the next hour starts: with 4 classes, row 6
  // gives 5 / 4 + 1 = hour 2 and 5 % 4 + 1 = class 2.
  return {(row - 1) / columns + 1, (row - 1) % columns + 1};
}

int TableRowGroup(const TEngine& e, int row) {
  const GridPlace p = TableRowPlace(e, row);
  // Hour 0 is how TableRowPlace reports a row outside the grid, so it is tested before Cell is
  // read.
  return p.hour == 0 ? 0 : e.io.Table.Cell[p.hour][p.column];
}

TableCellLook TableGridLook(TEngine& e, const TableSelection& sel, int row, int column) {
  TableCellLook out;
  // The header has to be taken out first, because TableRowPlace counts body rows from 1 and would
  // report row 0 as outside.
  if (row == 0) {
    out.look = HeaderLook(sel, column);
    return out;
  }
  const GridPlace p = TableRowPlace(e, row);
  if (p.hour == 0 || column < 0 || column >= kTableColumns) return out;
  // Set before the column is looked at, so the line runs across the whole row.
  out.hour_line = p.column == 1;
  if (column == 0) {
    out.look = HourCellLook(e, sel, p);
  } else if (column == 1) {
    out.look.background = kSkyBlue;
    out.look.foreground = kRed;
    out.look.text = std::to_string(p.column);
  } else {
    out.look = GroupCellLook(e, sel, p, column);
  }
  return out;
}

CellLook WeekMapLook(const TableType& table, int row, int column) {
  CellLook c;
  if (row == 0 || column == 0) {
    c.header = true;
    c.background = kSkyBlue;
    if (row == 0 && column == 0) {
      c.background = kWhite;
      c.text = "[ " + std::to_string(table.PeriodUnit) + " ]";
    } else if (row == 0) {
      c.text = std::to_string(column);
    } else if (row <= 7) {
      // The names count from 0, so row 1 takes the first; a row past 7 keeps the header colours
      // without text.
      c.text = kDayNames[row - 1];
    }
    return c;
  }
  // A position past row 7 or column 15 counts as hour 0 and looks like a period with no hour
  // assigned, instead of being read from the map.
  const int hour = row <= 7 && column <= 15 ? table.WeekMap[row][column] : 0;
  if (hour == 0) {
    c.background = colours::kMoneyGreen;
    return c;
  }
  c.text = "S-" + std::to_string(hour);
  c.background = kBlack;
  c.foreground = kWhite;
  return c;
}

}  // namespace tabloria
