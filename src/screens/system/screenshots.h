// Pictures of the main window and of every screen, for the documentation and for checking the
// Turkish texts and layouts by eye.
#pragma once

#include <QString>

namespace tabloria {

class TMainForm;
class TScreenSet;

// Saves one PNG per screen into folder (created when missing), each shown as on activation.
// Returns the number of pictures written.
int SaveScreenshots(TMainForm& main_form, TScreenSet& screens, const QString& folder);

}  // namespace tabloria
