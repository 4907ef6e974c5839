#include "screens/school/rele_form.h"

#include "engine/assignments.h"
#include "engine/resource_marks.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TReleForm::TReleForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : TAssignmentScreen(io, engine,
                        {"TReleForm", "DERSLİKLERE DERS ATANMASI", "YERLEŞTİRİLMİŞ DERSLER",
                         "DERSLİKLER", "RoomGrid", GroupColumn::Room, WeekHolder::Room},
                        {30, 180, 65, 30}, parent) {
  HolderGrid()->view().SetUp(
      {RoomColumn::Row, RoomColumn::Name, RoomColumn::ShortName, RoomColumn::Load});
}

void TReleForm::Activating() {
  RebuildRoomAssignments(engine_);
}

void TReleForm::FillHolders(TViewObj& view) {
  for (const RoomType& r : io_.Rooms.items) view.AddRow(r.No);
}

bool TReleForm::Assign(int group, int room) {
  return AssignRoom(engine_, group, room);
}

void TReleForm::Remove(int group) {
  RemoveRoom(engine_, group);
}

void TReleForm::ClearAll() {
  ClearRoomAssignments(engine_);
}

int TReleForm::HolderOf(int group) const {
  const CommonType* g = io_.Groups.Find(group);
  return g != nullptr ? g->Room : 0;
}

}  // namespace tabloria
