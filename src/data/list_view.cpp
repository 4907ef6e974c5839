/*
 * Keeps the fixed header captions of the entity kinds and fills the views that use them. SetUp
 * ties a view to an entity, AddRow then appends body rows, and RowOf finds the row of a record.
 * Body rows count from 1, since row 0 of the grid is the header, while the vector behind them
 * starts at 0. SetUp leaves existing rows alone, so a view reused for another entity needs
 * ClearRows as well.
 */
#include "data/list_view.h"

namespace tabloria {

const std::array<const char*, TViewObj::kColumns>& CaptionTable(EntityKind kind) {
  using Table = std::array<const char*, TViewObj::kColumns>;
  static const Table kEmpty = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
  static const Table kProgram = {
      "No", "Program Adı", "Eğitim Yılı", "", "", "", "", "", "", "", "", "", "", "", "", ""};
  static const Table kLesson = {"No",  "Dersin Adı", "K.Adı", "HDS", "Grubu", "Öğ.Sa.",
                                "+++", "---",        "G.S.",  "",    "",      "",
                                "",    "",           "",      ""};
  static const Table kClass = {
      "No", "Sınıfın Adı", "Top", "", "", "", "", "", "", "", "", "", "", "", "", ""};
  static const Table kStudent = {"Sıra", "Öğ.No", "Adı Soyadı", "Sınıfı", "T", "E.Snf", "", "",
                                 "",     "",      "",           "",       "",  "",      "", ""};
  static const Table kRoom = {
      "No", "Derslik Adı", "K.Adı", "Top", "", "", "", "", "", "", "", "", "", "", "", ""};
  static const Table kTeacher = {"No", "Branşı", "Adı Soyadı", "Top", "", "Zr", "Sc", "To",
                                 "",   "",       "",           "",    "", "",   "",   ""};
  static const Table kGroup = {"No",   "Dersin Adı", "HDS", "Grp", "Ö.S.",     "G.O.",
                               "G.S.", "Durum",      "H",   "Seç", "Öğretmen", "Derslik",
                               "Öğr.", "G.S.",       "",    ""};
  switch (kind) {
    case EntityKind::Program:
      return kProgram;
    case EntityKind::Lesson:
      return kLesson;
    case EntityKind::Class:
      return kClass;
    case EntityKind::Student:
      return kStudent;
    case EntityKind::Room:
      return kRoom;
    case EntityKind::Teacher:
      return kTeacher;
    case EntityKind::Group:
      return kGroup;
    default:
      return kEmpty;
  }
}

void TViewObj::SetUp(EntityKind kind, std::initializer_list<int> kinds) {
  entity = kind;
  const auto& table = CaptionTable(kind);
  // Captions stay indexed by column kind, not by grid position: a teacher column of kind 3 has its
  // header "Top" in captions[3], wherever it stands.
  for (int i = 0; i < kColumns; ++i) captions[i] = table[i];
  column_kinds.fill(0);
  int c = 0;
  for (int k : kinds) {
    // Kinds past the sixteenth are dropped, so column_count_ never exceeds the array.
    if (c < kColumns) column_kinds[c++] = k;
  }
  column_count_ = c;
}

bool TViewObj::AddRow(int no, int mark, int extra) {
  if (RowCount() >= kMaxRows) return false;
  rows_.push_back(Row{no, mark, extra});
  return true;
}

int TViewObj::RowOf(int no) const {
  for (int r = 1; r <= RowCount(); ++r) {
    // With a record shown twice, the upper row wins.
    if (rows_[r - 1].no == no) return r;
  }
  return 0;
}

}  // namespace tabloria
