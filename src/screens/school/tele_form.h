// TTeleForm ("ÖĞRETMENLERE DERS ATANMASI"): teachers for the placed groups. The week grid shows
// where the selected teacher teaches (purple) or is held by the sibling timetable (red).
#pragma once

#include <functional>

#include "screens/school/assignment_screen.h"

namespace tabloria {

class TTeleForm : public TAssignmentScreen {
  Q_OBJECT
 public:
  TTeleForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // Opens the export to the sibling product; unset, "Velmorat'e Aktar" stays disabled.
  void SetExport(std::function<void()> open);
  QPushButton* ExportBtn() const { return export_; }

 protected:
  void HolderTaken() override;

 private:
  QPushButton* export_;
  std::function<void()> export_screen_;
};

}  // namespace tabloria
