/*
 * Keeps the student list: adding, editing, deleting, searching and importing, all on one shared
 * TIOObj. The base classes supply the window and the dialog frame, and the overrides here turn the
 * typed fields into calls that check or save a record. A save hands its message back as text.
 * FillClassNames serves both class drop-downs, on each showing of the list and on each load of the
 * edit dialog.
 */
#include "screens/school/student_form.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "data/queries.h"
#include "data/school_edit.h"
#include "engine/deletions.h"
#include "screens/kit/list_grid.h"

namespace tabloria {
namespace {

ListScreenLayout StudentLayout() {
  ListScreenLayout s;
  s.class_name = "TStudentForm";
  s.caption = "ÖĞRENCİLER";
  s.width = 500;
  s.height = 560;
  s.grid_name = "StudentGrid";
  // Widths go by position with the columns set up in the TStudentForm constructor: 40 row, 100
  // number, 200 name, 90 class. Change both together.
  s.column_widths = {40, 100, 200, 90};
  s.search_name = "StSearchEd";
  s.status_texts = {"F1 = Yardım", "F4 = Kaydet", "F7 = Sil", "Enter = Düzelt"};
  s.count_blank_when_empty = true;
  return s;
}

}  // namespace

void FillClassNames(QComboBox* combo, const TIOObj& io) {
  // Read before clear(), which also empties the edit text of the drop-down.
  const QString typed = combo->currentText();
  // Blocks the signals of the drop-down until the function returns, so that listeners do not take
  // the refill for a choice by the user.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const ClssType& c : io.Classes.items) combo->addItem(Q(c.Clss.get()));
  // Adding to an empty drop-down selects its first item. Index -1 undoes that but blanks the text
  // too, so the typed text goes back last.
  combo->setCurrentIndex(-1);
  combo->setEditText(typed);
}

TStudentEditForm::TStudentEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TStudentEditForm", "ÖĞRENCİLER [DÜZELT]", 420, 170, parent), io_(io) {
  // As long as the stored fields, so that opening the dialog never shortens them.
  number_ = AddField("Öğrenci No", "NoEd", Typing::Digits, decltype(StudentType::Id)::kCapacity);
  name_ =
      AddField("Adı Soyadı", "NameEd", Typing::Upper, decltype(StudentType::Student)::kCapacity);
  class_ = AddCombo("Sınıfı", "ClssEd", Typing::Upper, decltype(ClssType::Clss)::kCapacity);
}

void TStudentEditForm::Load(int no) {
  // Null when no student has this number; every field then ends up empty.
  const StudentType* s = io_.Students.Find(no);
  FillClassNames(class_, io_);
  number_->setText(s ? Q(s->Id.get()) : QString());
  name_->setText(s ? Q(s->Student.get()) : QString());
  // Must follow FillClassNames, which would otherwise leave the class of the previously loaded
  // student in the box.
  class_->setEditText(s ? Q(ClassName(io_, s->Clss)) : QString());
}

bool TStudentEditForm::OkEnabled() const {
  // The record number goes along with the texts, so the check knows which student is being edited;
  // AddEnabled has none to give.
  return StudentEditValid(io_, RecordNo(), S(number_->text()), S(name_->text()),
                          S(class_->currentText()));
}

std::string TStudentEditForm::Save(int no) {
  return SaveStudentEdit(io_, no, S(number_->text()), S(name_->text()), S(class_->currentText()))
      .message;
}

TStudentForm::TStudentForm(TIOObj& io, TEngine& engine, TStudentEditForm& edit, QWidget* parent)
    : TListScreen(io, StudentLayout(), parent), engine_(engine) {
  SetEditDialog(&edit);
  number_ = AddField("Öğrenci No", "NoEd", Typing::Digits, 12);
  name_ = AddField("Adı Soyadı", "NameEd", Typing::Upper, 30);
  // As long as a class name, so that picking any class keeps its whole name.
  class_ = AddCombo("Sınıfı", "ClssEd", Typing::Upper, decltype(ClssType::Clss)::kCapacity);
  import_ = MakeButton("Veri Al", "ImportBtn", this);
  ExtraButtons()->addWidget(import_);
  ExtraButtons()->addWidget(MakeButton("Yardım", "HelpBtn", this));
  connect(import_, &QPushButton::clicked, this, &TStudentForm::Import);
  View().SetUp(
      {StudentColumn::Row, StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
}

void TStudentForm::showEvent(QShowEvent* e) {
  // Read again at each showing, so classes added meanwhile can be picked.
  FillClassNames(class_, io_);
  // The class-workbook import is a screen of its own; without it "Veri Al" has nothing to open.
  import_->setEnabled(static_cast<bool>(import_screen_));
  TListScreen::showEvent(e);
}

void TStudentForm::FillRows(TViewObj& view) {
  for (const StudentType& s : io_.Students.items) view.AddRow(s.No);
}

bool TStudentForm::AddEnabled() const {
  return StudentEntryValid(io_, S(number_->text()), S(name_->text()), S(class_->currentText()));
}

std::string TStudentForm::AddRecord() {
  return SaveNewStudent(io_, S(number_->text()), S(name_->text()), S(class_->currentText()))
      .message;
}

int TStudentForm::FindByPrefix(const std::string& text) const {
  return StudentByKey(io_, text);
}

void TStudentForm::DeleteRecord(int no) {
  DeleteStudent(engine_, no);
}

bool TStudentForm::ScreenKey(int key) {
  return key == Qt::Key_F1;
}

void TStudentForm::Import() {
  // Without a class nothing is opened. The second test matters because calling an empty
  // std::function throws.
  if (io_.Classes.items.empty() || !import_screen_) return;
  // Saved first, so that the import starts with the current data on disk; Rebuild afterwards shows
  // what it brought.
  io_.SaveAll();
  import_screen_();
  Rebuild();
}

}  // namespace tabloria
