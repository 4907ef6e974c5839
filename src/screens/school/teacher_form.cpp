/*
 * Keeps the teacher list: adding, editing, deleting, moving, searching and importing from the
 * sibling product. Showing the screen first reads the sibling's teacher names, and FillRows then
 * compares each teacher with that set to mark its row. Changes go to the shared TIOObj, except
 * deletion, which goes through the engine. Check and save calls get their texts straight from the
 * input fields.
 */
#include "screens/school/teacher_form.h"

#include <QHBoxLayout>
#include <QMenu>

#include "data/list_order.h"
#include "data/queries.h"
#include "data/school_edit.h"
#include "engine/deletions.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {
namespace {

ListScreenLayout TeacherLayout() {
  ListScreenLayout s;
  s.class_name = "TTeacherForm";
  s.caption = "ÖĞRETMENLER";
  s.width = 520;
  s.height = 520;
  s.grid_name = "TeacherGrid";
  // By position with the columns in the TTeacherForm constructor: 40 row, 150 branch, 200 name.
  // The branch stands before the name here, unlike in the entry fields.
  s.column_widths = {40, 150, 200};
  s.search_name = "TeSearchEd";
  // Goes with the MoveRecord override; the order of the stored list is the order shown.
  s.movable = true;
  s.status_texts = {"F1 = Yardım", "F4 = Kaydet", "F7 = Sil", "Enter = Düzelt"};
  s.count_blank_when_empty = true;
  return s;
}

}  // namespace

TTeacherEditForm::TTeacherEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TTeacherEditForm", "ÖĞRETMENLER [DÜZELT]", 420, 170, parent), io_(io) {
  name_ = AddField("Adı Soyadı", "NameEd", Typing::Upper, 30);
  short_ = AddField("Kısa Adı", "SNameEd", Typing::Upper, 30);
  branch_ = AddField("Branşı", "BranchEd", Typing::Upper, 40);
}

void TTeacherEditForm::Load(int no) {
  // Null for an unknown number, which empties all three fields.
  const TeacherType* t = io_.Teachers.Find(no);
  name_->setText(t ? Q(t->Name.get()) : QString());
  short_->setText(t ? Q(t->SName.get()) : QString());
  branch_->setText(t ? Q(t->Branch.get()) : QString());
}

bool TTeacherEditForm::OkEnabled() const {
  // Only the name is checked; an empty short name or branch does not hold back OK.
  return TeacherEntryValid(S(name_->text()));
}

std::string TTeacherEditForm::Save(int no) {
  return SaveTeacherEdit(io_, no, S(name_->text()), S(short_->text()), S(branch_->text())).message;
}

TTeacherForm::TTeacherForm(TIOObj& io, TEngine& engine, TTeacherEditForm& edit, QWidget* parent)
    : TListScreen(io, TeacherLayout(), parent), engine_(engine) {
  SetEditDialog(&edit);
  name_ = AddField("Adı Soyadı", "NameEd", Typing::Upper, 30);
  branch_ = AddField("Branşı", "BranchEd", Typing::Upper, 40);
  import_ = MakeButton("Veri Al", "ImportBtn", this);
  ExtraButtons()->addWidget(import_);
  // The button and the grid's menu entry run the same Import.
  connect(import_, &QPushButton::clicked, this, &TTeacherForm::Import);
  menu_ = AttachGridMenu(Grid(), "GridMenu");
  menu_->addAction("Velmorat'ten Al", this, &TTeacherForm::Import);
  View().SetUp({TeacherColumn::Row, TeacherColumn::Branch, TeacherColumn::Name});
}

void TTeacherForm::showEvent(QShowEvent* e) {
  // Must come before the base handler, so that rows filled from there on are marked against the
  // current names and not those of the last showing.
  sibling_names_ = SiblingTeacherNames(io_.folders);
  TListScreen::showEvent(e);
}

void TTeacherForm::FillRows(TViewObj& view) {
  for (const TeacherType& t : io_.Teachers.items) {
    view.AddRow(t.No, SiblingMark(sibling_names_, t.Name.get()));
  }
}

bool TTeacherForm::AddEnabled() const {
  return TeacherEntryValid(S(name_->text()));
}

std::string TTeacherForm::AddRecord() {
  // No short name is passed for a new teacher; it can be changed later in the edit dialog.
  return SaveNewTeacher(io_, S(name_->text()), S(branch_->text())).message;
}

void TTeacherForm::DeleteRecord(int no) {
  DeleteTeacher(engine_, no);
}

void TTeacherForm::MoveRecord(int no, int delta) {
  // Changes the order inside io_.Teachers itself, which FillRows follows.
  MoveRecordBy(io_.Teachers, no, delta);
}

int TTeacherForm::FindByPrefix(const std::string& text) const {
  return TeacherByPrefix(io_, text);
}

void TTeacherForm::Import() {
  // Works on io_ directly, so the rows must be rebuilt. The marks still use the name set read at
  // the last showing.
  ImportSiblingTeachers(io_);
  Rebuild();
}

}  // namespace tabloria
