// TRunPanel: what a screen shows while a long run works — the counters, a running timer and
// "Durdur". It gives the run its hooks: the engine's (automatic placement, arrangement) and the
// workbooks' (exports, imports, printing). Their pump lets window events run at most every ~30 ms,
// so the window stays responsive without slowing the run; "Durdur" stops the run at its next
// check.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "engine/run_hooks.h"
#include "output/run_hooks.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tabloria {

class TRunPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TRunPanel(QWidget* parent = nullptr);

  // Starts the timer, enables "Durdur" and clears the stop request; End undoes it.
  void Begin();
  void End();
  bool running() const { return running_; }
  bool stop_requested() const { return stop_; }

  // Hooks for one run; they refer to this panel, which must outlive the run.
  RunHooks EngineHooks();
  WorkbookHooks BookHooks();

  // Lets window events run when the last pump is ~30 ms old; cheap otherwise.
  void Pump();
  // How old the last pump must be before the next one runs events (tests pump at every step).
  void SetPumpEvery(qint64 ms) { pump_every_ms_ = ms; }

  QPushButton* StopBtn() const { return stop_btn_; }
  QLabel* CounterLabel() const { return counter_; }
  QLabel* LevelLabel() const { return level_; }
  QLabel* TimeLabel() const { return time_; }

 private:
  void ShowTime();

  QLabel* counter_;
  QLabel* level_;
  QLabel* time_;
  QPushButton* stop_btn_;
  QTimer* clock_;
  QElapsedTimer since_start_;
  QElapsedTimer since_pump_;
  qint64 pump_every_ms_ = 30;
  bool running_ = false;
  bool stop_ = false;
};

}  // namespace tabloria
