// TScreenSet: every screen of the desktop program, created once at start-up, and the openers it
// registers with the main window.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

class TEngine;
class TMainForm;

class TScreenSet {
 public:
  TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form);

  // Fill an empty program with the demo school on the first activation.
  bool demo_on_empty = false;

 private:
  TIOObj& io_;
  TEngine& engine_;
  TMainForm& main_;
};

}  // namespace tabloria
