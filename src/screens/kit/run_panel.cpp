/*
 * Shows the progress of a long run that occupies the GUI thread and lets the user stop it. Between
 * Begin and End the run calls the hooks, whose pump processes waiting events so that clock ticks
 * and the stop click arrive. The click merely sets stop_, which the engine hook turns into
 * RequestStop and the workbook hooks expose by pointer.
 */
#include "screens/kit/run_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/run_clock.h"
#include "screens/kit/form_kit.h"

namespace tabloria {

TRunPanel::TRunPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("RunPanel");
  counter_ = new QLabel(this);
  counter_->setObjectName("CounterLabel");
  level_ = new QLabel(this);
  level_->setObjectName("LevelLabel");
  time_ = new QLabel(QString::fromStdString(ClockText(0)), this);
  time_->setObjectName("TimeLabel");
  stop_btn_ = MakeButton("Durdur", "StopBtn", this);
  stop_btn_->setEnabled(false);
  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(counter_);
  layout->addWidget(level_);
  layout->addStretch();
  layout->addWidget(time_);
  layout->addWidget(stop_btn_);
  connect(stop_btn_, &QPushButton::clicked, this, [this] { stop_ = true; });
  connect(clock_, &QTimer::timeout, this, &TRunPanel::ShowTime);
}

void TRunPanel::Begin() {
  running_ = true;
  // Clears a click left from an earlier run, which would otherwise stop this one.
  stop_ = false;
  stop_btn_->setEnabled(true);
  since_start_.start();
  since_pump_.start();
  ShowTime();
  clock_->start();
}

void TRunPanel::End() {
  running_ = false;
  stop_btn_->setEnabled(false);
  clock_->stop();
  ShowTime();
}

void TRunPanel::ShowTime() {
  // Whole seconds, rounded down: 2999 ms shows as 2. Before the first Begin it is 0.
  const qint64 s = since_start_.isValid() ? since_start_.elapsed() / 1000 : 0;
  time_->setText(QString::fromStdString(ClockText(s)));
}

void TRunPanel::Pump() {
  if (since_pump_.isValid() && since_pump_.elapsed() < pump_every_ms_) return;
  // Restarted before the events run, so a Pump called from one of their handlers within the
  // interval returns at once.
  since_pump_.restart();
  QCoreApplication::processEvents();
}

RunHooks TRunPanel::EngineHooks() {
  RunHooks hooks;
  hooks.pump = [this](RunProgress& run) {
    // Tested here as well to spare the label updates on frequent calls.
    if (since_pump_.isValid() && since_pump_.elapsed() < pump_every_ms_) return;
    counter_->setText(QString("Yerleşen: %1").arg(run.figures.placed));
    level_->setText(QString("Arama Düzeyi: %1").arg(run.search_level));
    Pump();
    // Checked after Pump, since the click is delivered during it.
    if (stop_) run.RequestStop();
  };
  return hooks;
}

WorkbookHooks TRunPanel::BookHooks() {
  WorkbookHooks hooks;
  hooks.pump = [this] { Pump(); };
  hooks.show_counter = [this](int n) { counter_->setText(QString("Sayfa: %1").arg(n)); };
  // The hooks point into this panel, so it must outlive them.
  hooks.stop = &stop_;
  return hooks;
}

}  // namespace tabloria
