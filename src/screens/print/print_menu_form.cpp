/*
 * Builds a button per print entry and, when one is clicked, first asks whether the program has
 * what the entry needs. The two programme entries go straight to the shared preview, while the
 * others call a function supplied from outside through SetOpener. Until that function is set,
 * their buttons are disabled.
 */
#include "screens/print/print_menu_form.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/form_kit.h"
#include "screens/kit/warning_form.h"
#include "screens/print/preview_form.h"

namespace tabloria {

TPrintMenuForm::TPrintMenuForm(const TIOObj& io, TPreviewForm& preview, QWidget* parent)
    : QDialog(parent), io_(io), preview_(preview) {
  SetUpDialog(this, "TPrintMenuForm", "YAZDIRMA İŞLEMLERİ", 300, 300);
  struct Entry {
    PrintMenuEntry entry;
    const char* caption;
    const char* name;
  };
  // This order is only the order on screen; buttons and openers are stored by enum value, which
  // must stay below the array size of 6.
  const Entry entries[] = {
      {PrintMenuEntry::TeacherProgrammes, "Öğretmen Programları", "TeacherBtn"},
      {PrintMenuEntry::StudentProgrammes, "Öğrenci Programları", "StudentBtn"},
      {PrintMenuEntry::ChoiceSheet, "Ders Seçim Çizelgesi", "ChoiceSheetBtn"},
      {PrintMenuEntry::ExcelExport, "Ders Programı ve Grup Listeleri", "ExcelBtn"},
      {PrintMenuEntry::Attendance, "Devamsızlık Çizelgeleri", "AttendanceBtn"},
      {PrintMenuEntry::ChangeList, "Değişiklik Listesi", "ChangeListBtn"},
  };
  auto* layout = new QVBoxLayout(this);
  for (const Entry& e : entries) {
    auto* button = MakeButton(QString::fromUtf8(e.caption), e.name, this);
    entries_[Index(e.entry)] = button;
    layout->addWidget(button);
    // The entry is captured by value because the loop variable and the table are gone by the time
    // of a click.
    connect(button, &QPushButton::clicked, this, [this, entry = e.entry] { Choose(entry); });
  }
  for (PrintMenuEntry e : {PrintMenuEntry::ChoiceSheet, PrintMenuEntry::ExcelExport,
                           PrintMenuEntry::Attendance, PrintMenuEntry::ChangeList}) {
    EntryBtn(e)->setEnabled(false);
  }
  close_ = MakeButton("Kapat", "CloseBtn", this);
  layout->addWidget(close_);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TPrintMenuForm::SetOpener(PrintMenuEntry entry, std::function<void()> open) {
  openers_[Index(entry)] = std::move(open);
  // Passing an empty function disables the button again.
  EntryBtn(entry)->setEnabled(static_cast<bool>(openers_[Index(entry)]));
}

void TPrintMenuForm::Choose(PrintMenuEntry entry) {
  // Checked at each click, not when the menu is built, so data entered meanwhile counts and the
  // user gets a reason for a refusal.
  if (!PrintMenuEntryOpens(io_, entry)) {
    ShowWarning(QString::fromStdString(PrintMenuRefusal(io_, entry)), this);
    return;
  }
  switch (entry) {
    case PrintMenuEntry::TeacherProgrammes:
      preview_.Open(PrintKind::Teachers);
      return;
    case PrintMenuEntry::StudentProgrammes:
      preview_.Open(PrintKind::Students);
      return;
    default:
      // The screen set gives every other entry its screen; without one the button is disabled.
      if (openers_[Index(entry)]) openers_[Index(entry)]();
  }
}

}  // namespace tabloria
