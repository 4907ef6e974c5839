// TLessonDlgForm ("DERS SEÇ"): picks one lesson from the lesson list. "Dersler" opens the lessons
// screen to add the one missing.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "data/io_obj.h"
#include "data/list_view.h"

class QPushButton;

namespace tabloria {

class TListGrid;

class TLessonDlgForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLessonDlgForm(TIOObj& io, QWidget* parent = nullptr);

  // Shows the list; the lesson current at "Tamam" (0 when the list is empty), nothing when the
  // dialog was cancelled.
  std::optional<int> Open();

  // "Dersler" shows the lessons screen; disabled while unset.
  void SetLessonsScreen(std::function<void()> open) { lessons_screen_ = std::move(open); }

  TListGrid* LessonGrid() const { return grid_; }
  QPushButton* OkBtn() const { return ok_; }
  QPushButton* LessonsBtn() const { return lessons_btn_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild();

  TIOObj& io_;
  TViewObj view_;
  TListGrid* grid_;
  QPushButton *ok_, *cancel_, *lessons_btn_, *help_;
  std::function<void()> lessons_screen_;
};

}  // namespace tabloria
