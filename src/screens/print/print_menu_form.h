// TPrintMenuForm: the "Yazdırma İşlemleri" menu. It opens the preview on the teacher or student
// programmes and the workbook screens, each only when the program has what it needs, and says
// what is missing when it does not.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "data/io_obj.h"
#include "output/print_session.h"

class QPushButton;

namespace tabloria {

class TPreviewForm;

class TPrintMenuForm : public QDialog {
  Q_OBJECT
 public:
  TPrintMenuForm(const TIOObj& io, TPreviewForm& preview, QWidget* parent = nullptr);

  // The screen the choice sheet, Excel export, attendance or change list entry opens; its button
  // stays disabled until it has one.
  void SetOpener(PrintMenuEntry entry, std::function<void()> open);

  QPushButton* EntryBtn(PrintMenuEntry entry) const { return entries_[Index(entry)]; }
  QPushButton* CloseBtn() const { return close_; }

 private:
  static constexpr size_t kEntries = 6;
  static size_t Index(PrintMenuEntry entry) { return static_cast<size_t>(entry); }
  void Choose(PrintMenuEntry entry);

  const TIOObj& io_;
  TPreviewForm& preview_;
  std::array<QPushButton*, kEntries> entries_{};
  std::array<std::function<void()>, kEntries> openers_;
  QPushButton* close_;
};

}  // namespace tabloria
