/*
 * Keeps a list of people, a drawn page and a few print settings in step, and sends chosen pages to
 * a printer or PDF file. Opening or applying settings reloads the boxes, refills the list and
 * redraws; moving in the list only redraws. Preview and print build on the same base request, so
 * both use the same kind, double copy setting and change notes. A print run goes from the choice
 * of rows to the target, the run itself, the record of what went out and the save, in that order.
 */
#include "screens/print/preview_form.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/failure_text.h"
#include "output/print_page.h"
#include "output/print_session.h"
#include "output/programme_changes.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/save_program.h"
#include "screens/kit/warning_form.h"
#include "screens/print/hours_form.h"
#include "screens/print/prn_ch_form.h"

namespace tabloria {
namespace {

// The programme title is kept in the same table as the lesson times; this entry lies well beyond
// hours 1 to 18, so the hours dialog never touches it.
constexpr int kTitleEntry = 60;
constexpr int kTitleLength = 12;

QLineEdit* MakeEdit(const char* name, bool read_only, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(read_only);
  return edit;
}

// The system's print dialog, opening on the programme sheet with the run's pages to choose from;
// a PDF file chosen there is written by the PDF writer.
bool AskPrintDialog(QWidget* parent, PrintRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  PrepareDialogPrinter(printer, request);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // The range follows the people in the request, so they must be filled in first: 30 people allow
  // pages 1 to 30.
  dialog.setMinMax(1, static_cast<int>(request.people.size()));
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeDialogChoices(printer, request);
  return true;
}

}  // namespace

// The two helper dialogs are held by reference and reused at each click, so they must outlive the
// preview.
TPreviewForm::TPreviewForm(TIOObj& io, TPrnChForm& choice, THoursForm& hours, QWidget* parent)
    : QDialog(parent), io_(io), choice_(choice), hours_(hours), choose_target_(AskPrintDialog) {
  SetUpDialog(this, "TPreviewForm", "BASKI ÖN İZLEME", 1000, 700);
  // Unlike the other dialogs it opens maximised, so that as much of the page shows as fits.
  setMinimumSize(800, 600);
  // Lifts the upper size limit; without it the window could not fill the screen.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  auto* font_box = new QGroupBox("Yazı Fontu", this);
  // Font and size are read-only because they change only through the font dialog.
  font_ = MakeEdit("Edit1", true, font_box);
  size_ = MakeEdit("Edit2", true, font_box);
  font_btn_ = MakeButton("...", "FontBtn", font_box);
  auto* font_row = new QHBoxLayout(font_box);
  font_row->addWidget(font_, 3);
  font_row->addWidget(size_, 1);
  font_row->addWidget(font_btn_);

  auto* margin_box = new QGroupBox("Sayfa Kenar Payları", this);
  margin_ = MakeEdit("Edit3", false, margin_box);
  auto* margin_row = new QGridLayout(margin_box);
  margin_row->addWidget(new QLabel("Sol Boşluk", margin_box), 0, 0);
  margin_row->addWidget(margin_, 0, 1);

  double_ = new QCheckBox("Çift Yazdır", this);
  double_->setObjectName("CheckBox1");
  // Checked before the signal is connected further down, so the constructor does not start
  // drawing.
  double_->setChecked(true);
  changed_ = new QCheckBox("Yalnız değişenler", this);
  changed_->setObjectName("ChangedBox");
  summary_ = new QLabel(this);
  summary_->setObjectName("SummaryLabel");
  summary_->setWordWrap(true);
  summary_->hide();
  title_ = MakeEdit("Edit4", false, this);
  title_->setMaxLength(kTitleLength);
  auto* title_label = new QLabel("&Program Başlığı", this);
  title_label->setObjectName("TitleLabel");
  title_label->setBuddy(title_);
  hours_btn_ = MakeButton("Saatler", "DelBtn", this);
  apply_btn_ = MakeButton("&Uygula", "ApplyBtn", this);
  print_btn_ = MakeButton("Yazdır", "PrintBtn", this);

  grid_ = new TListGrid(io_, view_, this);
  grid_->setObjectName("StudentGrid");
  grid_->SetColumnWidths({45, 140, 45});  // wide enough for "Öğ.No" and four digits
  grid_->SetRowHeight(20);
  // The kind is read at each search, not when the lambda is made, so one grid serves both students
  // and teachers.
  grid_->SetSearch([this](const std::string& text) { return FindInPrintList(io_, kind_, text); });
  grid_->SearchBox()->setObjectName("StSearchEd");

  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(image_);
  scroll->setWidgetResizable(false);

  // Adding the widgets to this container's layout makes them its children, so a run can disable
  // them in one call; the run panel stays outside and keeps its stop button usable.
  controls_ = new QWidget(this);
  auto* controls = new QVBoxLayout(controls_);
  controls->setContentsMargins(0, 0, 0, 0);
  controls->addWidget(font_box);
  controls->addWidget(margin_box);
  controls->addWidget(double_);
  controls->addWidget(title_label);
  controls->addWidget(title_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(hours_btn_);
  buttons->addWidget(apply_btn_);
  buttons->addWidget(print_btn_);
  controls->addLayout(buttons);
  controls->addWidget(changed_);
  controls->addWidget(summary_);
  controls->addWidget(grid_, 1);
  panel_ = new TRunPanel(this);
  auto* left = new QVBoxLayout;
  left->addWidget(controls_, 1);
  left->addWidget(panel_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(scroll, 1);

  connect(grid_, &TListGrid::currentNoChanged, this, &TPreviewForm::Draw);
  connect(double_, &QCheckBox::toggled, this, [this] { Draw(grid_->CurrentNo()); });
  connect(changed_, &QCheckBox::toggled, this, [this] { FillList(grid_->CurrentNo()); });
  connect(font_btn_, &QPushButton::clicked, this, &TPreviewForm::FontClick);
  connect(hours_btn_, &QPushButton::clicked, this, &TPreviewForm::HoursClick);
  connect(apply_btn_, &QPushButton::clicked, this, &TPreviewForm::Apply);
  connect(print_btn_, &QPushButton::clicked, this, &TPreviewForm::PrintClick);
}

int TPreviewForm::Open(PrintKind kind) {
  // Must precede exec: the show event fills the list according to this kind.
  kind_ = kind;
  setWindowState(windowState() | Qt::WindowMaximized);
  return exec();
}

void TPreviewForm::reject() {
  // The run lets window events through; closing under it would end the screen mid-print.
  if (panel_->running()) return;
  QDialog::reject();
}

void TPreviewForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Activate();
  grid_->setFocus();
}

void TPreviewForm::FillEdits() {
  font_->setText(Q(io_.Option.PrintFont.get()));
  size_->setText(QString::number(io_.Option.FontSize));
  margin_->setText(QString::number(io_.Option.LeftMargin));
  title_->setText(Q(io_.Table.PeriodTime[kTitleEntry].get()));
}

void TPreviewForm::Activate() {
  FillEdits();
  try {
    // The boxes are filled before this call, so they show the stored values behind a warning, and
    // again after it to pick up what it changed.
    ApplyPreviewOpening(io_);
  } catch (const std::exception& e) {
    ShowWarning(Q(UserErrorText(e)), this);
  }
  FillEdits();
  // A student's number means nothing in the teacher list, and the other way round.
  const int keep = listed_kind_ == kind_ ? person_ : 0;
  // Updated only after the comparison above. Going from student 12 to the teacher list gives keep
  // 0 and thus the first row; reopening the student list tries 12 again.
  listed_kind_ = kind_;
  FillList(keep);
}

void TPreviewForm::FillList(int keep) {
  const bool changed_only = changed_->isChecked();
  // Cleared first, so notes from an earlier filter do not get onto the pages of the full list.
  change_notes_.clear();
  summary_->setVisible(changed_only);
  if (changed_only) {
    summary_->setText(Q(SummaryOfChanges(io_)));
    ChangedPages pages = PagesToReprint(io_, kind_);
    FillChangedList(io_, kind_, pages.people, view_);
    change_notes_ = std::move(pages.notes);
  } else {
    FillPrintList(io_, kind_, view_);
  }
  grid_->Refresh();
  // Zero means there is nobody to keep; a person who has dropped out of the list also falls back
  // to the first row.
  if (keep == 0 || !grid_->SelectByNumber(keep)) grid_->SetCurrentRowIndex(1);
  // Drawn explicitly because the notes, settings or kind may have changed even if the same person
  // is still current.
  Draw(grid_->CurrentNo());
}

// Leaves the people empty: Draw names its one person separately, and PrintClick adds the chosen
// rows.
PrintRequest TPreviewForm::BaseRequest() const {
  PrintRequest request;
  request.kind = kind_;
  request.double_copy = double_->isChecked();
  request.change_notes = change_notes_;
  return request;
}

bool TPreviewForm::Apply() {
  try {
    TakeOverPreviewEdits(io_, S(font_->text()), S(size_->text()), S(margin_->text()),
                         S(title_->text()));
  } catch (const std::invalid_argument&) {
    // The boxes keep what was typed, so only the margin needs correcting.
    ShowWarning(QString("'%1' geçerli bir tam sayı değil.").arg(margin_->text()), this);
    margin_->setFocus();
    margin_->selectAll();
    // Returns before Activate, which would refill the boxes and wipe out the rejected text.
    return false;
  } catch (const std::exception& e) {
    ShowWarning(Q(UserErrorText(e)), this);
    return false;
  }
  // Reads everything back, so the boxes and the page show the values as stored rather than as
  // typed.
  Activate();
  return true;
}

void TPreviewForm::Draw(int person) {
  // Remembered so that the next Activate can return to this person.
  person_ = person;
  page_ = RenderPreview(PageOfRequest(io_, BaseRequest(), person),
                        PrintOptionsOf(io_, double_->isChecked()), ProgrammeSheet(), ScreenDpi());
  image_->setPixmap(QPixmap::fromImage(page_));
  // The scroll area does not resize its widget, so the label must take the image's size itself for
  // the scroll bars to fit.
  image_->resize(page_.size());
}

void TPreviewForm::FontClick() {
  QFontDialog dialog(QFont(font_->text(), io_.Option.FontSize), this);
  dialog.setObjectName("FontDialog1");
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  font_->setText(chosen.family());
  size_->setText(QString::number(chosen.pointSize()));
  // Takes over all four boxes, not just the font: a margin that is not a whole number stops the
  // new font from being stored too.
  Apply();
}

void TPreviewForm::HoursClick() {
  const bool ok = hours_.exec() == QDialog::Accepted;
  // A closed dialog keeps its texts, so they can be read here; on "İptal" they are not passed on
  // and a null pointer goes in their place.
  const std::vector<std::string> times = hours_.Times();
  try {
    TakeOverPeriodTimes(io_, ok ? &times : nullptr);
  } catch (const std::exception& e) {
    ShowWarning(Q(UserErrorText(e)), this);
  }
  grid_->Refresh();
  Draw(grid_->CurrentNo());
}

void TPreviewForm::PrintClick() {
  if (choice_.exec() != QDialog::Accepted) return;
  const std::optional<PrintChoice> choice = choice_.Choice();
  // "Tamam" with no item checked ends here without printing.
  if (!choice) return;
  PrintRequest request = BaseRequest();
  for (int row : RowsToPrint(view_.RowCount(), *choice, grid_->CurrentRowIndex())) {
    // Rows are positions in the list as shown, filtered or not; the request needs the person's
    // number behind each.
    request.people.push_back(view_.RecordAt(row));
  }
  // An empty list, for example when nobody has changed, ends before the target is asked for.
  if (request.people.empty() || !choose_target_(this, request)) return;
  const PrintOutcome out = RunPrint(request);
  // The pages that went out are what these people now hold, also when the run ended early.
  if (out.printed > 0) {
    // Recorded before the save, so that the saved program includes what was just handed out.
    PublishPrinted(io_, request, out);
    SaveProgram(io_, this);
  }
  // "Durdur" is its own answer: the counter shows what was sent, and a PDF is not written.
  if (!out.ok && !out.stopped) ShowWarning(Q(out.message), this);
  // Back to the screen page of the current row, whatever the printer did; the people just
  // handed their pages leave the list of changes.
  if (changed_->isChecked()) {
    FillList(grid_->CurrentNo());
  } else {
    Draw(grid_->CurrentNo());
  }
}

QSize TPreviewForm::ScreenDpi() const {
  return QSize(logicalDpiX(), logicalDpiY());
}

QRect TPreviewForm::PageRect() const {
  // Uses the same sheet and resolution as Draw, so the rectangle matches the drawn image.
  return PreviewSheetRect(ProgrammeSheet(), ScreenDpi());
}

PrintOutcome TPreviewForm::RunPrint(const PrintRequest& request) {
  // The run lets events through, so a second print or a changed setting must be locked out until
  // it ends.
  controls_->setEnabled(false);
  panel_->Begin();
  panel_->BookHooks().Show(0);
  const PrintOutcome out = PrintProgrammes(io_, request, panel_->BookHooks());
  panel_->End();
  controls_->setEnabled(true);
  // Disabling the controls took the focus from the list; this gives it back.
  grid_->setFocus();
  return out;
}

}  // namespace tabloria
