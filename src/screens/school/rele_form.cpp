/*
 * Configures the shared assignment screen for rooms: the base receives the titles, group column
 * and week holder, and the constructor adds four holder columns to match the four widths.
 */
#include "screens/school/rele_form.h"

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

}  // namespace tabloria
