/*
 * Works out what one grid cell shows: its text, colours, weight, left offset and selection.
 * ListCellLook turns the column into a kind, answers the header row itself and passes other rows
 * to the builder for the view's entity. Each builder looks the record up by number and returns a
 * Body, which is then copied into the CellLook. The builders only read the program, so a cell can
 * be asked for in any order. HeaderTextX and ContrastRatio are plain calculations that stand apart
 * from this path.
 */
#include "data/list_cell.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "data/queries.h"

namespace tabloria {
namespace {

using colours::kBlack;
using colours::kMaroon;
using colours::kRed;

// Text of a body cell and the colour its kind insists on (kept when the row is selected).
struct Body {
  Body() = default;
  // Left implicit on purpose of use: the builders return a braced text, with or without a colour,
  // and it becomes a Body.
  Body(std::string t, std::optional<Rgb> c = std::nullopt) : text(std::move(t)), colour(c) {}
  std::string text;
  std::optional<Rgb> colour;
  bool bold = false;
  bool selected = false;
  int x = 5;
};

std::string Num(long long v) {
  return IntToTextBlank(v);
}

Body ProgramCell(const TIOObj& io, int no, int row, ProgramColumn kind) {
  using enum ProgramColumn;
  const ProgType* p = io.Progs.Find(no);
  // The row number comes from the grid, not the record, so it is answered before the null check
  // and shows even when the record is not found.
  if (kind == Row) return {std::to_string(row)};
  if (p == nullptr) return {};
  if (kind == Name) return {p->Name.get()};
  if (kind == EduYear) return {p->EduYear.get()};
  return {};
}

Body LessonCell(const TIOObj& io, int no, int row, LessonColumn kind, int mark) {
  using enum LessonColumn;
  Body b;
  const LessonType* l = io.Lessons.Find(no);
  // A positive mark reddens whatever column of the row is drawn, unlike ClassCell, where just the
  // row number turns red and only for mark 1.
  if (mark > 0) b.colour = kRed;
  if (kind == Row) {
    b.text = std::to_string(row);
    return b;
  }
  if (l == nullptr) return b;
  switch (kind) {
    case Name:
      b.text = l->Lesson.get();
      break;
    case ShortName:
      b.text = l->SLesson.get();
      break;
    case WeeklyHours:
      b.text = Num(l->Wl);
      break;
    case GroupText:
      b.text = l->Group.get();
      break;
    case Students:
      b.text = Num(l->SX);
      break;
    case Lock1:
      b.text = Num(l->lock1);
      break;
    case Lock2:
      b.text = Num(l->lock2);
      break;
    case GroupCount:
      b.text = Num(l->grc);
      break;
    default:
      break;
  }
  return b;
}

Body ClassCell(const TIOObj& io, int no, int row, ClassColumn kind, int mark) {
  using enum ClassColumn;
  const ClssType* c = io.Classes.Find(no);
  if (kind == Row) return {std::to_string(row), mark == 1 ? std::optional(kRed) : std::nullopt};
  if (c == nullptr) return {};
  if (kind == Name) return {c->Clss.get()};
  if (kind == ElectiveHours) return {Num(c->clc)};
  if (kind == Workbook) return {c->filepathstr.get()};
  return {};
}

// The meaning of mark depends on the column: a class number for MarkClass, a lesson number for
// MarkLesson and MarkLessonHours. Those columns do not use the student record, so they are handled
// before the check for a missing student.
Body StudentCell(const TIOObj& io, int no, int row, StudentColumn kind, int mark) {
  using enum StudentColumn;
  const StudentType* s = io.Students.Find(no);
  switch (kind) {
    case Row:
      return {std::to_string(row)};
    case MarkClass:
      return {tabloria::ClassName(io, mark)};
    case MarkLesson: {
      const LessonType* l = io.Lessons.Find(mark);
      return {l != nullptr ? l->Lesson.get() : std::string()};
    }
    case MarkLessonHours: {
      const LessonType* l = io.Lessons.Find(mark);
      // Uses to_string rather than Num, so an unknown lesson shows the digit 0.
      return {std::to_string(l != nullptr ? l->Wl : 0)};
    }
    default:
      break;
  }
  if (s == nullptr) return {};
  if (kind == Number) return {s->Id.get()};
  if (kind == Name) return {s->Student.get()};
  // The qualifier is needed because using enum brings in an enumerator ClassName that hides the
  // function of that name. A class number below 1 gives an empty text without a lookup.
  if (kind == ClassName) return {s->Clss < 1 ? std::string() : tabloria::ClassName(io, s->Clss)};
  if (kind == Load) return {Num(StudentLoad(io, no))};
  return {};
}

Body RoomCell(const TIOObj& io, int no, int row, RoomColumn kind) {
  using enum RoomColumn;
  const RoomType* r = io.Rooms.Find(no);
  if (kind == Row) return {std::to_string(row)};
  if (r == nullptr) return {};
  if (kind == Name) return {r->Room.get()};
  if (kind == ShortName) return {r->SRoom.get()};
  if (kind == Load) return {Num(RoomLoad(io, no))};
  return {};
}

// Takes two numbers from the view beside the record: mark and extra can be shown singly or added,
// so 4 and 3 give 7 under MarkPlusExtra. Columns built from them do not need the teacher to exist.
Body TeacherCell(const TIOObj& io, int no, int row, TeacherColumn kind, int mark, int extra) {
  using enum TeacherColumn;
  Body b;
  b.colour = kBlack;  // the teacher view sets black before every column
  const TeacherType* t = io.Teachers.Find(no);
  switch (kind) {
    case Row:
      b.text = std::to_string(row);
      if (mark == 1) b.colour = kRed;
      return b;
    case Branch:
      b.text = t != nullptr ? t->Branch.get() : "";
      return b;
    case Name:
      b.text = t != nullptr ? t->Name.get() : "";
      return b;
    case Load:
      b.text = Num(TeacherLoad(io, no));
      return b;
    case Extra:
      b.text = Num(extra);
      return b;
    case Mark:
      b.text = Num(mark);
      return b;
    case ExtraMaroon:
      b.text = Num(extra);
      b.colour = kMaroon;
      return b;
    case MarkPlusExtra:
      b.text = Num(mark + extra);
      return b;
    default:
      return b;
  }
}

Body GroupCell(const TIOObj& io, int no, int row, GroupColumn kind, int column, int highlight) {
  using enum GroupColumn;
  Body b;
  const CommonType* g = io.Groups.Find(no);
  // The lesson is reached through the group, so l is null when either record is missing. Every
  // later use of l tests for that.
  const LessonType* l = g != nullptr ? io.Lessons.Find(g->Lesson) : nullptr;
  if (kind == WeeklyHours || kind == Status || kind == Hours) b.x = 2;
  if (kind == TeacherShort || kind == GroupCount) b.x = 3;
  // The fifth grid column, whatever it shows, is bold for a lesson with one group.
  b.bold = column == 4 && l != nullptr && l->grc == 1;
  if (kind == Row) {
    b.text = std::to_string(row);
    // Red means the lesson's PN entry at kShortPlacementSlot is above zero. With no lesson the
    // test stops at the null check and the number is black.
    b.colour = l != nullptr && l->PN[kShortPlacementSlot] > 0 ? kRed : kBlack;
    return b;
  }
  if (g == nullptr) return b;
  switch (kind) {
    case LessonName:
      b.text = l != nullptr ? l->Lesson.get() : "";
      break;
    case WeeklyHours:
    case Hours:
      b.text = l != nullptr ? Num(l->Wl) : "";
      b.colour = kMaroon;
      break;
    case GroupNo:
      b.text = Num(g->GroupNo);
      break;
    case LessonStudents:
      b.text = l != nullptr ? Num(l->SX) : "";
      // Maroon marks a lesson split into two or more groups; with one group, none, or no lesson
      // the count is black.
      b.colour = l != nullptr && l->grc >= 2 ? kMaroon : kBlack;
      break;
    case Quota:
      b.text = Num(g->Quota);
      break;
    case Seated:
      b.text = Num(g->StCount);
      b.colour = kMaroon;
      break;
    case Status:
      b.text = g->Placed != 0 ? "Tamam" : "";
      break;
    case Hour:
      b.text = Num(g->Hour);
      break;
    case Teacher:
      b.text = TeacherName(io, g->Teacher);
      b.colour = kBlack;
      // Groups without a teacher hold 0, so the first test keeps a highlight key of 0 from
      // selecting all of them.
      b.selected = g->Teacher != 0 && g->Teacher == highlight;
      break;
    case Room:
      b.text = RoomName(io, g->Room);
      break;
    case TeacherShort:
      b.text = TeacherShortName(io, g->Teacher);
      break;
    case GroupCount:
      b.text = l != nullptr ? Num(l->grc) : "";
      break;
    default:
      break;
  }
  return b;
}

}  // namespace

// Centres a caption, but keeps it at least 1 from the left edge. Width 100 and text 40 give 30;
// width 42 and text 40 leave 2, so the result is 1, as it is for text wider than its column.
int HeaderTextX(int column_width, int text_width) {
  return column_width - text_width < 3 ? 1 : (column_width - text_width) / 2;
}

CellLook ListCellLook(const TIOObj& io, const TViewObj& view, int row, int column) {
  CellLook look;
  // A column outside the view's table becomes -1, which leaves the cell blank in header and body
  // alike and keeps the arrays from being indexed out of range.
  const int kind = column >= 0 && column < TViewObj::kColumns ? view.column_kinds[column] : -1;
  // Row 0 is the header and returns before any record is asked for, so it is drawn for an empty
  // list too.
  if (row == 0) {
    look.header = true;
    look.background = colours::kSkyBlue;
    look.text = kind >= 0 ? view.captions[kind] : std::string();
    return look;
  }
  Body body;
  // With no rows or no kind the default Body stands: empty text, offset 5, not bold, not selected.
  if (view.RowCount() > 0 && kind >= 0) {
    const int no = view.RecordAt(row);
    const int mark = view.MarkAt(row);
    switch (view.entity) {
      case EntityKind::Program:
        body = ProgramCell(io, no, row, ProgramColumn(kind));
        break;
      case EntityKind::Lesson:
        body = LessonCell(io, no, row, LessonColumn(kind), mark);
        break;
      case EntityKind::Class:
        body = ClassCell(io, no, row, ClassColumn(kind), mark);
        break;
      case EntityKind::Student:
        body = StudentCell(io, no, row, StudentColumn(kind), mark);
        break;
      case EntityKind::Room:
        body = RoomCell(io, no, row, RoomColumn(kind));
        break;
      case EntityKind::Teacher:
        body = TeacherCell(io, no, row, TeacherColumn(kind), mark, view.ExtraAt(row));
        break;
      case EntityKind::Group:
        body = GroupCell(io, no, row, GroupColumn(kind), column, view.highlight_key);
        break;
      default:
        break;
    }
  }
  look.text = std::move(body.text);
  look.bold = body.bold;
  look.x = body.x;
  // A Body that names no colour comes out black, the same as one that asks for black.
  look.foreground = body.colour.value_or(colours::kBlack);
  look.selected = body.selected;
  return look;
}

// The WCAG contrast ratio of two colours, from 1 for equal ones to 21 for black on white: (1 +
// 0.05) / (0 + 0.05). The order of the arguments does not matter, since the lighter one is always
// put on top.
double ContrastRatio(Rgb a, Rgb b) {
  auto luminance = [](Rgb c) {
    auto linear = [](uint8_t v) {
      const double s = v / 255.0;
      // Undoes the sRGB curve before weighting: values up to 10 of 255 (0.039) take the straight
      // part, 11 (0.043) and above the power.
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  // The 0.05 added to both sides also keeps the divisor above zero when the darker colour is
  // black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tabloria
