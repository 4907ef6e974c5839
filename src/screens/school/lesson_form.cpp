/*
 * Supplies the lesson-specific parts of a list screen and of its edit dialog: layout, fields,
 * validity checks, and the calls that save, move and delete a lesson. Both entry forms turn their
 * field texts into the same three values, pass them to LessonEntryValid, and hand back the message
 * of the save result. Records are read from io_, while deletion and the work done on closing go
 * through the engine. The help key and the help button meet in OpenHelp.
 */
#include "screens/school/lesson_form.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>

#include "app/help_page.h"
#include "common/log.h"
#include "data/list_order.h"
#include "data/queries.h"
#include "data/school_edit.h"
#include "engine/deletions.h"
#include "engine/working_tables.h"
#include "screens/kit/warning_form.h"

namespace tabloria {
namespace {

ListScreenLayout LessonLayout() {
  ListScreenLayout s;
  s.class_name = "TLessonForm";
  s.caption = "DERSLER";
  s.width = 480;
  s.height = 520;
  s.grid_name = "LessonGrid";
  // One width for each column passed to SetUp in the TLessonForm constructor, in the same order:
  // row, name, short name, weekly hours. A change to either list needs the other changed too.
  s.column_widths = {40, 250, 100, 40};  // the short name whole, up to 12 characters
  s.search_name = "LeSearchEd";
  s.movable = true;
  s.status_texts = {"F1 = Yardım", "F4 = Kaydet", "F7 = Sil", "Enter = Düzelt"};
  return s;
}

}  // namespace

TLessonEditForm::TLessonEditForm(TIOObj& io, QWidget* parent)
    : TEditDialog("TLessonEditForm", "DERSLER [DÜZELT]", 360, 170, parent), io_(io) {
  name_ = AddField("Dersin Adı", "LessonEd", Typing::Upper, 30);
  short_ = AddField("Kısa Adı", "SLessonEd", Typing::Upper, 12);
  hours_ = AddField("Haftalık Ders Saati", "WlEd", Typing::Digits, 12);
}

void TLessonEditForm::Load(int no) {
  // A number without a record leaves all three fields blank instead of keeping the texts of the
  // lesson loaded before.
  const LessonType* l = io_.Lessons.Find(no);
  name_->setText(l ? Q(l->Lesson.get()) : QString());
  short_->setText(l ? Q(l->SLesson.get()) : QString());
  hours_->setText(l ? QString::number(l->Wl) : QString());
}

bool TLessonEditForm::OkEnabled() const {
  return LessonEntryValid(S(name_->text()), S(short_->text()), FieldNumber(hours_));
}

std::string TLessonEditForm::Save(int no) {
  return SaveLessonEdit(io_, no, S(name_->text()), S(short_->text()), FieldNumber(hours_)).message;
}

TLessonForm::TLessonForm(TIOObj& io, TEngine& engine, TLessonEditForm& edit, QWidget* parent)
    : TListScreen(io, LessonLayout(), parent),
      engine_(engine),
      open_page_([](const QString& url) { QDesktopServices::openUrl(QUrl(url)); }) {
  SetEditDialog(&edit);
  name_ = AddField("Dersin Adı", "LessonEd", Typing::Upper, 30);
  short_ = AddField("Kısa Adı", "SLessonEd", Typing::Upper, 8);
  hours_ = AddField("Haftalık Ders Saati", "WlEd", Typing::Digits, 2);
  help_ = MakeButton("Yardım", "HelpBtn", this);
  ExtraButtons()->addWidget(help_);
  connect(help_, &QPushButton::clicked, this, &TLessonForm::OpenHelp);
  View().SetUp(
      {LessonColumn::Row, LessonColumn::Name, LessonColumn::ShortName, LessonColumn::WeeklyHours});
}

void TLessonForm::FillRows(TViewObj& view) {
  // Rows follow the order of the lesson table, so a record shifted by MoveRecord shows in its new
  // place once the rows are filled again.
  for (const LessonType& l : io_.Lessons.items) view.AddRow(l.No);
}

bool TLessonForm::AddEnabled() const {
  return LessonEntryValid(S(name_->text()), S(short_->text()), FieldNumber(hours_));
}

std::string TLessonForm::AddRecord() {
  return SaveNewLesson(io_, S(name_->text()), S(short_->text()), FieldNumber(hours_)).message;
}

void TLessonForm::DeleteRecord(int no) {
  DeleteLesson(engine_, no);
}

void TLessonForm::MoveRecord(int no, int delta) {
  MoveRecordBy(io_.Lessons, no, delta);
}

int TLessonForm::FindByPrefix(const std::string& text) const {
  return LessonByPrefix(io_, text);
}

bool TLessonForm::ScreenKey(int key) {
  // Claims only F1; false is returned for the other keys named in the status texts, which are not
  // handled here.
  if (key != Qt::Key_F1) return false;
  OpenHelp();
  return true;
}

void TLessonForm::OpenHelp() {
  // Without an address the user gets a warning, and neither the log nor the page opener is
  // reached.
  if (help_address_.empty()) {
    ShowWarning(kMsgHelpNoAddress, this);
    return;
  }
  Log("TLessonForm", "Help", help_address_);
  open_page_(Q(help_address_));
}

void TLessonForm::Closing() {
  // Done once at closing, so a single computation covers however many lessons were added, edited
  // or deleted meanwhile.
  ComputeEvenHours(engine_);
}

}  // namespace tabloria
