// TViewObj: the list-view state a screen keeps for one owner-drawn grid — which record each body
// row shows, per-row marks and extras, the column kinds and the caption table of the entity. The
// records themselves stay in the program's lists; a view only refers to them by No.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tabloria {

enum class EntityKind : int {
  None = 0,
  Program = 1,
  Lesson = 2,
  Class = 3,
  Student = 4,
  Room = 5,
  Teacher = 6,
  Group = 7,
};

// The column kinds of each entity: what a grid column shows. The numbers are the kinds the views
// have always stored; a screen names them.
enum class ProgramColumn : int { Row = 0, Name = 1, EduYear = 2 };
enum class LessonColumn : int {
  Row = 0,
  Name = 1,
  ShortName = 2,
  WeeklyHours = 3,
  GroupText = 4,
  Students = 5,
  Lock1 = 6,
  Lock2 = 7,
  GroupCount = 8,
};
enum class ClassColumn : int { Row = 0, Name = 1, ElectiveHours = 2, Workbook = 3 };
enum class StudentColumn : int {
  Row = 0,
  Number = 1,
  Name = 2,
  ClassName = 3,
  Load = 4,
  MarkClass = 5,        // the class whose No is the row mark
  MarkLesson = 6,       // the lesson whose No is the row mark
  MarkLessonHours = 7,  // that lesson's weekly hours, 0 shown
};
enum class RoomColumn : int { Row = 0, Name = 1, ShortName = 2, Load = 3 };
enum class TeacherColumn : int {
  Row = 0,
  Branch = 1,
  Name = 2,
  Load = 3,
  Extra = 4,
  Mark = 5,
  ExtraMaroon = 6,
  MarkPlusExtra = 7,
};
enum class GroupColumn : int {
  Row = 0,
  LessonName = 1,
  WeeklyHours = 2,
  GroupNo = 3,
  LessonStudents = 4,
  Quota = 5,
  Seated = 6,
  Status = 7,
  Hours = 8,
  Hour = 9,
  Teacher = 10,
  Room = 11,
  TeacherShort = 12,
  GroupCount = 13,
};

// The entity whose columns a column-kind enum names.
template <typename Column>
constexpr EntityKind EntityOfColumn();
template <>
constexpr EntityKind EntityOfColumn<ProgramColumn>() {
  return EntityKind::Program;
}
template <>
constexpr EntityKind EntityOfColumn<LessonColumn>() {
  return EntityKind::Lesson;
}
template <>
constexpr EntityKind EntityOfColumn<ClassColumn>() {
  return EntityKind::Class;
}
template <>
constexpr EntityKind EntityOfColumn<StudentColumn>() {
  return EntityKind::Student;
}
template <>
constexpr EntityKind EntityOfColumn<RoomColumn>() {
  return EntityKind::Room;
}
template <>
constexpr EntityKind EntityOfColumn<TeacherColumn>() {
  return EntityKind::Teacher;
}
template <>
constexpr EntityKind EntityOfColumn<GroupColumn>() {
  return EntityKind::Group;
}

class TViewObj {
 public:
  static constexpr int kMaxRows = 3600;
  static constexpr int kColumns = 16;

  EntityKind entity = EntityKind::None;
  std::array<int, kColumns> column_kinds{};
  std::array<std::string, kColumns> captions;
  int highlight_key = 0;  // a teacher No: group rows of that teacher show it selected

  // Sets the entity and copies its caption table; the column kinds are given left to right.
  void SetUp(EntityKind kind, std::initializer_list<int> kinds);
  template <typename Column>
  void SetUp(std::initializer_list<Column> kinds) {
    SetUp(EntityOfColumn<Column>(), {});
    int c = 0;
    for (Column k : kinds) {
      if (c < kColumns) column_kinds[c++] = static_cast<int>(k);
    }
    column_count_ = c;
  }
  int ColumnCount() const { return column_count_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  void ClearRows() { rows_.clear(); }
  // Appends a body row; returns false (and adds nothing) when the view holds kMaxRows rows.
  bool AddRow(int no, int mark = 0, int extra = 0);
  // Record No, mark and extra of body row r (1-based); 0 outside 1..RowCount.
  int RecordAt(int row) const { return Valid(row) ? rows_[row - 1].no : 0; }
  int MarkAt(int row) const { return Valid(row) ? rows_[row - 1].mark : 0; }
  int ExtraAt(int row) const { return Valid(row) ? rows_[row - 1].extra : 0; }
  void SetMark(int row, int mark) {
    if (Valid(row)) rows_[row - 1].mark = mark;
  }
  // First body row showing that record, 0 when none (the search of SelectByNumber).
  int RowOf(int no) const;

 private:
  struct Row {
    int no, mark, extra;
  };
  bool Valid(int row) const { return row >= 1 && row <= RowCount(); }
  std::vector<Row> rows_;
  int column_count_ = 0;
};

// The 16 header captions of an entity, indexed by column kind.
const std::array<const char*, TViewObj::kColumns>& CaptionTable(EntityKind kind);

}  // namespace tabloria
