/*
 * Builds the room list on the shared list screen and its edit dialog on the shared edit dialog.
 * The base classes call for rows, checks and changes through the overrides here, which read the
 * fields and pass the work to the school-edit and engine functions. Both forms work on the same
 * io_.Rooms, and the room list is rebuilt after rooms are taken from the classes.
 */
#include "screens/school/room_form.h"

#include <QHBoxLayout>

#include "data/list_order.h"
#include "data/school_edit.h"
#include "engine/deletions.h"
#include "screens/kit/save_program.h"

namespace tabloria {
namespace {

// The three column widths go with the three columns that the TRoomForm constructor sets up, in the
// same order; a column added there needs a width here.
ListScreenLayout RoomLayout() {
  ListScreenLayout s;
  s.class_name = "TRoomForm";
  s.caption = "DERSLİKLER";
  s.width = 540;
  s.height = 480;
  s.grid_name = "RoomGrid";
  s.column_widths = {30, 160, 100};  // short names of 12 characters whole
  s.movable = true;
  s.status_texts = {"F1=Yardım", "F4=Kaydet", "F7=Sil", "Enter=Düzelt"};
  return s;
}

}  // namespace

TRoomEditForm::TRoomEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TRoomEditForm", "DERSLİKLER [DÜZELT]", 340, 140, parent), io_(io) {
  name_ = AddField("Derslik Adı", "RoomEd", Typing::Upper, 30);
  // As long as the stored short name ("Sınıfları Al" writes 12), so that editing never cuts it.
  short_ = AddField("Kısa Adı", "SRoomEd", Typing::Upper, decltype(RoomType::SRoom)::kCapacity);
}

void TRoomEditForm::Load(int no) {
  // A number with no room empties both fields, so no text of an earlier room remains.
  const RoomType* r = io_.Rooms.Find(no);
  name_->setText(r ? Q(r->Room.get()) : QString());
  short_->setText(r ? Q(r->SRoom.get()) : QString());
}

bool TRoomEditForm::OkEnabled() const {
  // The same check as in TRoomForm::AddEnabled, so a new room and an edited one have to meet the
  // same rule.
  return RoomEntryValid(S(name_->text()), S(short_->text()));
}

std::string TRoomEditForm::Save(int no) {
  return SaveRoomEdit(io_, no, S(name_->text()), S(short_->text())).message;
}

TRoomForm::TRoomForm(TIOObj& io, TEngine& engine, TRoomEditForm& edit, QWidget* parent)
    : TListScreen(io, RoomLayout(), parent), engine_(engine) {
  // The dialog belongs to the caller and is passed by address, so it must live as long as this
  // screen uses it.
  SetEditDialog(&edit);
  name_ = AddField("Derslik Adı", "RoomEd", Typing::Upper, 30);
  short_ = AddField("Kısa Adı", "SRoomEd", Typing::Upper, 8);
  classes_ = MakeButton("Sınıfları Al", "ClassesBtn", this);
  ExtraButtons()->addWidget(classes_);
  connect(classes_, &QPushButton::clicked, this, &TRoomForm::TakeClasses);
  View().SetUp({RoomColumn::Row, RoomColumn::Name, RoomColumn::ShortName});
}

void TRoomForm::FillRows(TViewObj& view) {
  for (const RoomType& r : io_.Rooms.items) view.AddRow(r.No);
}

bool TRoomForm::AddEnabled() const {
  return RoomEntryValid(S(name_->text()), S(short_->text()));
}

std::string TRoomForm::AddRecord() {
  return SaveNewRoom(io_, S(name_->text()), S(short_->text())).message;
}

void TRoomForm::DeleteRecord(int no) {
  // Goes through the engine, while adding and moving work on io_ alone.
  DeleteRoom(engine_, no);
}

void TRoomForm::MoveRecord(int no, int delta) {
  MoveRecordBy(io_.Rooms, no, delta);
}

bool TRoomForm::ScreenKey(int key) {
  if (key != Qt::Key_F1) return false;
  TakeClasses();
  return true;
}

void TRoomForm::TakeClasses() {
  AddRoomsFromClasses(io_);
  Rebuild();
}

void TRoomForm::Closing() {
  SaveProgram(io_, this);
}

}  // namespace tabloria
