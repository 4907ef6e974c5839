// TPreviewForm: the print preview. It lists the students (or the teachers with lessons), draws
// the current person's programme page on its sheet as it will be printed, takes over the print
// font, left margin and programme title, and prints the pages chosen in TPrnChForm in a run panel
// (counter "Sayfa", running time, "Durdur") with its other controls disabled. "Yalnız değişenler"
// lists only the people whose programme changed since it was handed out, under a summary, each
// page saying what changed. What a run puts out is recorded as handed out and the program saved.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <map>
#include <string>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "output/print_jobs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tabloria {

class TListGrid;
class TPrnChForm;
class TRunPanel;
class THoursForm;

class TPreviewForm : public QDialog {
  Q_OBJECT
 public:
  TPreviewForm(TIOObj& io, TPrnChForm& choice, THoursForm& hours, QWidget* parent = nullptr);

  // The programmes the preview shows from its next opening on (the print kind).
  void SetKind(PrintKind kind) { kind_ = kind; }
  PrintKind Kind() const { return kind_; }
  // Shows the preview modally, maximised, on the programmes of that kind.
  int Open(PrintKind kind);

  // Where "Yazdır" sends the pages: sets the request's printer or PDF file, false when the user
  // gave up. By default the system's print dialog asks.
  using TargetChooser = std::function<bool(QWidget*, PrintRequest&)>;
  void SetTargetChooser(TargetChooser chooser) { choose_target_ = std::move(chooser); }

  // The opening: stored settings shown and mended, the list filled, the current page drawn.
  void Activate();
  // "&Uygula": the edits taken over, then the opening again. False when a box was refused.
  bool Apply();

  // Ignored while pages are printed.
  void reject() override;

  QLineEdit* FontEd() const { return font_; }
  QLineEdit* SizeEd() const { return size_; }
  QLineEdit* MarginEd() const { return margin_; }
  QLineEdit* TitleEd() const { return title_; }
  QCheckBox* DoubleBox() const { return double_; }
  QCheckBox* ChangedBox() const { return changed_; }
  // The summary shown above the list in "Yalnız değişenler" (hidden otherwise).
  QLabel* SummaryLabel() const { return summary_; }
  QPushButton* FontBtn() const { return font_btn_; }
  QPushButton* HoursBtn() const { return hours_btn_; }
  QPushButton* ApplyBtn() const { return apply_btn_; }
  QPushButton* PrintBtn() const { return print_btn_; }
  TListGrid* Grid() const { return grid_; }
  TRunPanel* Panel() const { return panel_; }
  TViewObj& View() { return view_; }
  // The person whose page is drawn (0: none) and the drawn page image.
  int Person() const { return person_; }
  const QImage& PageImage() const { return page_; }
  // The screen's resolution the page is drawn at, and where the white sheet is in the image.
  QSize ScreenDpi() const;
  QRect PageRect() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FillEdits();
  // The list of the kind shown: everybody, or in "Yalnız değişenler" the changed people with the
  // summary above them; the row of keep (a person of the listed kind) stays current if listed.
  void FillList(int keep);
  // The request the list prints: its kind, "Çift Yazdır" and what changed for each person.
  PrintRequest BaseRequest() const;
  void Draw(int person);
  void FontClick();
  void HoursClick();
  void PrintClick();
  PrintOutcome RunPrint(const PrintRequest& request);

  TIOObj& io_;
  TPrnChForm& choice_;
  THoursForm& hours_;
  PrintKind kind_ = PrintKind::Students;
  PrintKind listed_kind_ = PrintKind::Students;  // the kind the list was last filled with
  TViewObj view_;
  TargetChooser choose_target_;
  std::map<int, std::string> change_notes_;  // by person, in "Yalnız değişenler"
  int person_ = 0;
  QImage page_;

  QLineEdit *font_, *size_, *margin_, *title_;
  QCheckBox *double_, *changed_;
  QLabel* summary_;
  QPushButton *font_btn_, *hours_btn_, *apply_btn_, *print_btn_;
  TListGrid* grid_;
  QWidget* controls_;  // everything but the run panel and the page
  TRunPanel* panel_;
  QLabel* image_;
};

}  // namespace tabloria
