// A screen's save of the whole program (the classes and rooms screens when they close, the print
// screens after handing programmes out). A failed save is logged and shown, and the screen goes
// on: the data stays in memory for the next save.
#pragma once

#include "data/io_obj.h"

class QWidget;

namespace tabloria {

void SaveProgram(TIOObj& io, QWidget* screen);

}  // namespace tabloria
