#include "data/list_cell.h"

#include "common/text.h"
#include "data/queries.h"

namespace tabloria {
namespace {

using colours::kBlack;
using colours::kMaroon;
using colours::kRed;
using colours::kYellow;

// Text of a body cell and the colour its kind insists on (kept when the row is selected).
struct Body {
  Body() = default;
  Body(std::string t, std::optional<Rgb> c = std::nullopt) : text(std::move(t)), colour(c) {}
  std::string text;
  std::optional<Rgb> colour;
  bool bold = false;
  int x = 5;
};

std::string Num(long long v) {
  return IntToTextBlank(v);
}

Body ProgramCell(const TIOObj& io, int no, int row, int kind) {
  const ProgType* p = io.Progs.Find(no);
  if (kind == 0) return {std::to_string(row)};
  if (p == nullptr) return {};
  if (kind == 1) return {p->Name.get()};
  if (kind == 2) return {p->EduYear.get()};
  return {};
}

Body LessonCell(const TIOObj& io, int no, int row, int kind, int mark) {
  Body b;
  const LessonType* l = io.Lessons.Find(no);
  if (mark > 0) b.colour = kRed;
  if (kind == 0) {
    b.text = std::to_string(row);
  } else if (l != nullptr) {
    switch (kind) {
      case 1:
        b.text = l->Lesson.get();
        break;
      case 2:
        b.text = l->SLesson.get();
        break;
      case 3:
        b.text = Num(l->Wl);
        break;
      case 4:
        b.text = l->Group.get();
        break;
      case 5:
        b.text = Num(l->SX);
        break;
      case 6:
        b.text = Num(l->lock1);
        break;
      case 7:
        b.text = Num(l->lock2);
        break;
      case 8:
        b.text = Num(l->grc);
        break;
      default:
        break;
    }
  }
  return b;
}

Body ClassCell(const TIOObj& io, int no, int row, int kind, int mark) {
  const ClssType* c = io.Classes.Find(no);
  if (kind == 0) return {std::to_string(row), mark == 1 ? std::optional(kRed) : std::nullopt};
  if (c == nullptr) return {};
  if (kind == 1) return {c->Clss.get()};
  if (kind == 2) return {Num(c->clc)};
  if (kind == 3) return {c->filepathstr.get()};
  return {};
}

Body StudentCell(const TIOObj& io, int no, int row, int kind, int mark) {
  const StudentType* s = io.Students.Find(no);
  switch (kind) {
    case 0:
      return {std::to_string(row)};
    case 5:
      return {ClassName(io, mark)};
    case 6: {
      const LessonType* l = io.Lessons.Find(mark);
      return {l != nullptr ? l->Lesson.get() : std::string()};
    }
    case 7: {
      const LessonType* l = io.Lessons.Find(mark);
      return {std::to_string(l != nullptr ? l->Wl : 0)};
    }
    default:
      break;
  }
  if (s == nullptr) return {};
  if (kind == 1) return {s->Id.get()};
  if (kind == 2) return {s->Student.get()};
  if (kind == 3) return {s->Clss < 1 ? std::string() : ClassName(io, s->Clss)};
  if (kind == 4) return {Num(StudentLoad(io, no))};
  return {};
}

Body RoomCell(const TIOObj& io, int no, int row, int kind) {
  const RoomType* r = io.Rooms.Find(no);
  if (kind == 0) return {std::to_string(row)};
  if (r == nullptr) return {};
  if (kind == 1) return {r->Room.get()};
  if (kind == 2) return {r->SRoom.get()};
  if (kind == 3) return {Num(RoomLoad(io, no))};
  return {};
}

Body TeacherCell(const TIOObj& io, int no, int row, int kind, int mark, int extra) {
  Body b;
  b.colour = kBlack;  // the teacher view sets black before every column
  const TeacherType* t = io.Teachers.Find(no);
  switch (kind) {
    case 0:
      b.text = std::to_string(row);
      if (mark == 1) b.colour = kRed;
      return b;
    case 1:
      b.text = t != nullptr ? t->Branch.get() : "";
      return b;
    case 2:
      b.text = t != nullptr ? t->Name.get() : "";
      return b;
    case 3:
      b.text = Num(TeacherLoad(io, no));
      return b;
    case 4:
      b.text = Num(extra);
      return b;
    case 5:
      b.text = Num(mark);
      return b;
    case 6:
      b.text = Num(extra);
      b.colour = kMaroon;
      return b;
    case 7:
      b.text = Num(mark + extra);
      return b;
    default:
      return b;
  }
}

Body GroupCell(const TIOObj& io, int no, int row, int kind, int column, int highlight) {
  Body b;
  const CommonType* g = io.Groups.Find(no);
  const LessonType* l = g != nullptr ? io.Lessons.Find(g->Lesson) : nullptr;
  if (kind == 2 || kind == 7 || kind == 8) b.x = 2;
  if (kind == 12 || kind == 13) b.x = 3;
  b.bold = column == 4 && l != nullptr && l->grc == 1;
  if (kind == 0) {
    b.text = std::to_string(row);
    b.colour = l != nullptr && l->PN[kShortPlacementSlot] > 0 ? kRed : kBlack;
    return b;
  }
  if (g == nullptr) return b;
  switch (kind) {
    case 1:
      b.text = l != nullptr ? l->Lesson.get() : "";
      break;
    case 2:
    case 8:
      b.text = l != nullptr ? Num(l->Wl) : "";
      b.colour = kMaroon;
      break;
    case 3:
      b.text = Num(g->GroupNo);
      break;
    case 4:
      b.text = l != nullptr ? Num(l->SX) : "";
      b.colour = l != nullptr && l->grc >= 2 ? kMaroon : kBlack;
      break;
    case 5:
      b.text = Num(g->Quota);
      break;
    case 6:
      b.text = Num(g->StCount);
      b.colour = kMaroon;
      break;
    case 7:
      b.text = g->Placed != 0 ? "Tamam" : "";
      break;
    case 9:
      b.text = Num(g->Hour);
      break;
    case 10:
      b.text = TeacherName(io, g->Teacher);
      b.colour = g->Teacher == highlight ? kYellow : kBlack;
      break;
    case 11:
      b.text = RoomName(io, g->Room);
      break;
    case 12:
      b.text = TeacherShortName(io, g->Teacher);
      break;
    case 13:
      b.text = l != nullptr ? Num(l->grc) : "";
      break;
    default:
      break;
  }
  return b;
}

}  // namespace

int HeaderTextX(int column_width, int text_width) {
  return column_width - text_width < 3 ? 1 : (column_width - text_width) / 2;
}

CellLook ListCellLook(const TIOObj& io, const TViewObj& view, int row, int column,
                      CellState state) {
  CellLook look;
  const int kind = column >= 0 && column < TViewObj::kColumns ? view.column_kinds[column] : -1;
  if (row == 0) {
    look.header = true;
    look.background = colours::kSkyBlue;
    look.text = kind >= 0 ? view.captions[kind] : std::string();
    return look;
  }
  Body body;
  if (view.RowCount() > 0 && kind >= 0) {
    const int no = view.RecordAt(row);
    const int mark = view.MarkAt(row);
    switch (view.entity) {
      case EntityKind::Program:
        body = ProgramCell(io, no, row, kind);
        break;
      case EntityKind::Lesson:
        body = LessonCell(io, no, row, kind, mark);
        break;
      case EntityKind::Class:
        body = ClassCell(io, no, row, kind, mark);
        break;
      case EntityKind::Student:
        body = StudentCell(io, no, row, kind, mark);
        break;
      case EntityKind::Room:
        body = RoomCell(io, no, row, kind);
        break;
      case EntityKind::Teacher:
        body = TeacherCell(io, no, row, kind, mark, view.ExtraAt(row));
        break;
      case EntityKind::Group:
        body = GroupCell(io, no, row, kind, column, view.highlight_key);
        break;
      default:
        break;
    }
  }
  look.text = std::move(body.text);
  look.bold = body.bold;
  look.x = body.x;
  look.foreground = body.colour.value_or(colours::kBlack);
  if (state.selected) {
    look.background = state.focused ? colours::kBlue : colours::kWhite;
    look.foreground = body.colour.value_or(state.focused ? colours::kWhite : colours::kBlue);
  }
  return look;
}

}  // namespace tabloria
