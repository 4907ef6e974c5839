/*
 * Supplies the class list screen and its edit dialog with their fields and record operations. Both
 * entry paths, adding and editing, check the typed name and hours with ClassEntryValid and pass
 * them to a save function whose message they return. Deletion goes through the engine, while rows,
 * moves and saves work on io_.
 */
#include "screens/school/clss_form.h"

#include "data/list_order.h"
#include "data/school_edit.h"
#include "engine/deletions.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/save_program.h"

namespace tabloria {
namespace {

ListScreenLayout ClassLayout() {
  ListScreenLayout s;
  s.class_name = "TClssForm";
  s.caption = "SINIFLAR";
  s.width = 420;
  s.height = 480;
  s.grid_name = "ClssGrid";
  s.column_widths = {30, 150, 30};
  s.movable = true;
  s.status_texts = {"F1=Yardım", "F4=Kaydet", "F7=Sil", "Enter=Düzelt"};
  return s;
}

}  // namespace

TClssEditForm::TClssEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TClssEditForm", "SINIFLAR [DÜZELT]", 340, 140, parent), io_(io) {
  // As long as the stored name, so that opening the dialog never shortens a name.
  name_ = AddField("Sınfın Adı", "ClssEd", Typing::Upper, decltype(ClssType::Clss)::kCapacity);
  // Two digits at most, so 99 is the highest number that can be typed.
  hours_ = AddField("Seçmeli Saat Sayısı", "ClcEd", Typing::Digits, 2);
}

void TClssEditForm::Load(int no) {
  // An unknown number empties both fields, so text from an earlier record is not left standing.
  const ClssType* c = io_.Classes.Find(no);
  name_->setText(c ? Q(c->Clss.get()) : QString());
  hours_->setText(c ? QString::number(c->clc) : QString());
}

bool TClssEditForm::OkEnabled() const {
  return ClassEntryValid(S(name_->text()), FieldNumber(hours_));
}

std::string TClssEditForm::Save(int no) {
  return SaveClassEdit(io_, no, S(name_->text()), FieldNumber(hours_)).message;
}

TClssForm::TClssForm(TIOObj& io, TEngine& engine, TClssEditForm& edit, QWidget* parent)
    : TListScreen(io, ClassLayout(), parent), engine_(engine) {
  SetEditDialog(&edit);
  name_ = AddField("Sınfın Adı", "ClssEd", Typing::Upper, 0);
  hours_ = AddField("Seçmeli Saat Sayısı", "ClcEd", Typing::Digits, 2);
  View().SetUp({ClassColumn::Row, ClassColumn::Name, ClassColumn::ElectiveHours});
}

void TClssForm::showEvent(QShowEvent* e) {
  // Loaded ahead of the base showEvent because FillRows marks rows from this set; the other way
  // round, rows filled during the showing would be compared with an old one.
  sibling_names_ = SiblingClassNames(io_.folders);
  TListScreen::showEvent(e);
}

void TClssForm::FillRows(TViewObj& view) {
  for (const ClssType& c : io_.Classes.items) {
    view.AddRow(c.No, SiblingMark(sibling_names_, c.Clss.get()));
  }
}

bool TClssForm::AddEnabled() const {
  return ClassEntryValid(S(name_->text()), FieldNumber(hours_));
}

std::string TClssForm::AddRecord() {
  return SaveNewClass(io_, S(name_->text()), FieldNumber(hours_)).message;
}

void TClssForm::ClearEntry() {
  name_->clear();
}

void TClssForm::DeleteRecord(int no) {
  DeleteClass(engine_, no);
}

void TClssForm::MoveRecord(int no, int delta) {
  MoveRecordBy(io_.Classes, no, delta);
}

bool TClssForm::ScreenKey(int key) {
  if (key != Qt::Key_F5) return false;
  // F5 counts as handled even when nothing was copied; the grid is refreshed only when the copy
  // reports success.
  if (CopyElectiveHoursFromAbove(io_, CurrentNo())) Grid()->Refresh();
  return true;
}

void TClssForm::Closing() {
  SaveProgram(io_, this);
}

}  // namespace tabloria
