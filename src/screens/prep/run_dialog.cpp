#include "screens/prep/run_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/run_clock.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/run_panel.h"

namespace tabloria {

TRunDialog::TRunDialog(TIOObj& io, const char* class_name, const QString& caption, int width,
                       int height, const QString& choice_caption, int items, QWidget* parent)
    : QDialog(parent), io_(io) {
  SetUpDialog(this, class_name, caption, width, height);
  boxes_ = new QGridLayout;

  auto* choice_box = new QGroupBox(choice_caption, this);
  choice_box->setObjectName("ChoiceGroup");
  auto* choice_row = new QHBoxLayout(choice_box);
  choices_ = new QButtonGroup(this);
  for (int k = 1; k <= items; ++k) {
    auto* b = new QRadioButton(QString::number(k), choice_box);
    b->setObjectName(QString("Choice%1").arg(k));
    choices_->addButton(b, k);
    choice_row->addWidget(b);
  }
  choices_->button(1)->setChecked(true);

  panel_ = new TRunPanel(this);
  // The dialog's own boxes show the figures; the panel gives the run its pump and "Durdur".
  for (QLabel* l : {panel_->CounterLabel(), panel_->LevelLabel(), panel_->TimeLabel()}) l->hide();
  start_ = MakeButton("Başla", "StartBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(start_);
  buttons->addWidget(panel_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes_);
  layout->addWidget(choice_box);
  layout->addStretch();
  layout->addLayout(buttons);

  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &TRunDialog::Tick);
  connect(start_, &QPushButton::clicked, this, &TRunDialog::Start);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  hooks_ = panel_->EngineHooks();
}

QPushButton* TRunDialog::StopBtn() const {
  return panel_->StopBtn();
}

QRadioButton* TRunDialog::Choice(int item) const {
  return qobject_cast<QRadioButton*>(choices_->button(item));
}

void TRunDialog::AddClockBoxes() {
  time_ = AddBox("Geçen Süre", "TimeBox");
  level_ = AddBox("Arama Düzeyi", "LevelBox");
}

QLineEdit* TRunDialog::AddBox(const QString& label, const char* name) {
  QLineEdit* box = AddLabelledEdit(boxes_, label, name, this);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  return box;
}

bool TRunDialog::RunOn(PreparationSession& session) {
  session_ = &session;
  return exec() == QDialog::Accepted;
}

PreparationSession& TRunDialog::Session() {
  return *session_;
}

const PreparationSession& TRunDialog::Session() const {
  return *session_;
}

void TRunDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Release();
  shown_ = true;
  Session().ResetProgress();
  seconds_ = 0;
  time_->setText(QString::fromStdString(ClockText(0)));
  level_->setText("0");
  close_->setEnabled(true);
  Opened();
  start_->setEnabled(CanStart());
  start_->setFocus();
}

void TRunDialog::hideEvent(QHideEvent* e) {
  // Hidden while a run works: the run stops at its next check and the dialog closes then.
  if (running_) panel_->StopBtn()->click();
  Release();
  QDialog::hideEvent(e);
}

void TRunDialog::done(int r) {
  // Escape or the window's close box while a run works: the run must end first ("Durdur").
  if (running_) return;
  QDialog::done(r);
}

void TRunDialog::Release() {
  // A running search is closed only once it has ended.
  if (!shown_ || running_) return;
  Closing();
  shown_ = false;
}

void TRunDialog::Start() {
  if (running_ || !shown_) return;
  // Buttons and timer come back also when the run ends by an error.
  struct Restore {
    TRunDialog& d;
    ~Restore() {
      d.running_ = false;
      d.panel_->End();
      d.clock_->stop();
      d.level_->setText(QString::number(d.Session().Progress().depth_limit));
      d.ShowFigures();
      d.start_->setEnabled(d.CanStart());
      d.close_->setEnabled(true);
      // Hidden while it ran (it could not close then): close it now.
      if (!d.isVisible()) d.Release();
    }
  };
  running_ = true;
  seconds_ = 0;
  time_->setText(QString::fromStdString(ClockText(0)));
  start_->setEnabled(false);
  close_->setEnabled(false);
  panel_->Begin();
  clock_->start();
  Restore restore{*this};
  RunReporting reporting(Session(), hooks_);
  Run(choices_->checkedId());
}

void TRunDialog::Tick() {
  ++seconds_;
  time_->setText(QString::fromStdString(ClockText(seconds_)));
  if (shown_) level_->setText(QString::number(Session().Progress().depth_limit));
  ShowFigures();
}

}  // namespace tabloria
