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

class TViewObj {
 public:
  static constexpr int kMaxRows = 3600;
  static constexpr int kColumns = 16;

  EntityKind entity = EntityKind::None;
  std::array<int, kColumns> column_kinds{};
  std::array<std::string, kColumns> captions;
  int highlight_key = 0;  // a teacher No: group rows of that teacher show it in yellow

  // Sets the entity and copies its caption table; the column kinds are given left to right.
  void SetUp(EntityKind kind, std::initializer_list<int> kinds);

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
};

// The 16 header captions of an entity, indexed by column kind.
const std::array<const char*, TViewObj::kColumns>& CaptionTable(EntityKind kind);

}  // namespace tabloria
