// TCommonForm ("SEÇMELİ DERS AÇILMASI"): opens elective lessons by giving them their first group
// (a double click on a lesson, or "TÜMÜNÜ SEÇ") and takes the groups away again ("Sil",
// "TÜMÜNÜ SİL", "SİL"). Every change leaves the timetable empty.
#pragma once

#include <QDialog>
#include <functional>

#include "data/io_obj.h"
#include "data/list_view.h"

class QMenu;
class QPushButton;

namespace tabloria {

class TEngine;
class TListGrid;

class TCommonForm : public QDialog {
  Q_OBJECT
 public:
  TCommonForm(TIOObj& io, TEngine& engine, QWidget* parent = nullptr);

  // "Açılmayan Dersler" shows the lessons not opened; disabled while unset.
  void SetNotOpened(std::function<void()> open) { not_opened_ = std::move(open); }

  TListGrid* LessonGrid() const { return lessons_; }
  TListGrid* LeStGrid() const { return students_; }
  TListGrid* CommonGrid() const { return groups_; }
  QPushButton* DeleteBtn() const { return delete_; }
  QPushButton* NotOpenedBtn() const { return not_opened_btn_; }
  QMenu* LessonMenu() const { return lesson_menu_; }
  QMenu* CommonMenu() const { return group_menu_; }

  int LessonNo() const { return lesson_no_; }
  int CommonNo() const { return common_no_; }

  // The lesson menu's "TÜMÜNÜ SEÇ" and the group menu's "TÜMÜNÜ SİL" and "SİL".
  void OpenAll();
  void DeleteAll();
  void DeleteOne();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Rebuild();
  void TakeLesson();
  void RebuildGroups();
  void OpenCurrent();
  void DeleteLessonOfRow();
  void ShowNotOpened();

  TIOObj& io_;
  TEngine& engine_;
  TViewObj lesson_view_, student_view_, group_view_;
  TListGrid *lessons_, *students_, *groups_;
  QPushButton *delete_, *not_opened_btn_, *close_;
  QMenu *lesson_menu_, *group_menu_;
  std::function<void()> not_opened_;
  int lesson_no_ = 0, common_no_ = 0;
};

}  // namespace tabloria
