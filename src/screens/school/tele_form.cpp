/*
 * Sets up the shared assignment screen for teachers as the holders and adds the export button. The
 * base class runs the screen and calls HolderTaken for the selected teacher.
 */
#include "screens/school/tele_form.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "data/queries.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"

namespace tabloria {

TTeleForm::TTeleForm(TIOObj& io, TEngine& engine, QWidget* parent)
    : TAssignmentScreen(io, engine,
                        {"TTeleForm", "ÖĞRETMENLERE DERS ATANMASI", "YERLEŞTİRİLMİŞ DERSLER",
                         "ÖĞRETMENLER", "TeacherGrid", GroupColumn::Teacher, WeekHolder::Teacher},
                        // The names get the wider column so that long ones show whole.
                        {30, 140, 100, 30}, parent) {
  HolderGrid()->view().SetUp(
      {TeacherColumn::Row, TeacherColumn::Name, TeacherColumn::Load, TeacherColumn::Row});
  HolderGrid()->SetSearch([this](const std::string& t) { return TeacherByPrefix(io_, t); });
  export_ = MakeButton("Velmorat'e Aktar", "ExportBtn", this);
  export_->setEnabled(false);
  // Goes in before the last button, which stays last: with three buttons the index is 2.
  Buttons()->insertWidget(Buttons()->count() - 1, export_);
  connect(export_, &QPushButton::clicked, this, [this] {
    if (export_screen_) export_screen_();
  });
}

void TTeleForm::SetExport(std::function<void()> open) {
  export_screen_ = std::move(open);
  // Tests the member and not the parameter, which is moved from by now.
  export_->setEnabled(static_cast<bool>(export_screen_));
}

void TTeleForm::HolderTaken() {
  // Gives the group view the selected teacher's number as its key to highlight.
  GroupView().highlight_key = HolderNo();
}

}  // namespace tabloria
