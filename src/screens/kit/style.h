// The look of the desktop program: Qt's Fusion style with a quiet grey palette in the spirit of
// the original, whose disabled texts stay readable on the grey windows.
#pragma once

class QApplication;
class QPalette;

namespace tabloria {

void ApplyStyle(QApplication& app);

// The palette ApplyStyle sets.
QPalette TabloriaPalette();

}  // namespace tabloria
