// The saving with which the classes and rooms screens close. A failed save is logged and shown,
// and the screen still closes: the data stays in memory for the next save.
#pragma once

#include "data/io_obj.h"

class QWidget;

namespace tabloria {

void SaveOnClose(TIOObj& io, QWidget* screen);

}  // namespace tabloria
