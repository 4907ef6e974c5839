// TScreenSet: every screen of the desktop program, created once at start-up with the main window as
// its one owner, and the table that tells the main window which screen each command opens. The
// object-store clients and the update check the screens use live as long as the set.
#pragma once

#include <memory>

#include "data/io_obj.h"
#include "screens/kit/screen_registry.h"

namespace tabloria {

class TEngine;
class TMainForm;
class TAWS3ClientNetBackup;
class TAWS3ClientUpdateProgram;
class UpdateCheckRunner;

class TScreenSet {
 public:
  // demo_on_empty: an empty program is filled with the demo school on the first activation.
  TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form, bool demo_on_empty = false);
  ~TScreenSet();

  const TScreenRegistry& Screens() const { return screens_; }
  template <class T>
  T& Get() const {
    return screens_.Get<T>();
  }

 private:
  void CreateScreens();
  void CreatePreparation();
  // The commands of one screen that open a screen made elsewhere in the set.
  void WireOtherScreens();
  void RegisterOpeners();
  void SetUpCloud();

  TIOObj& io_;
  TEngine& engine_;
  TMainForm& main_;
  TScreenRegistry screens_;
  std::unique_ptr<TAWS3ClientNetBackup> net_client_;
  std::unique_ptr<TAWS3ClientUpdateProgram> update_client_;
  std::unique_ptr<UpdateCheckRunner> update_runner_;
  bool demo_on_empty_;
  bool demo_checked_ = false;
};

}  // namespace tabloria
