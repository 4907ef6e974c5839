// Qt's own warnings ("QStandardPaths: ...", "QPainter::begin: ...") are English notes for
// developers: they go to the program's log, never to the user's terminal or screen.
#pragma once

namespace tabloria {

// Routes every Qt message below fatal to the log. Call once, before the Qt application is made.
void RouteQtMessagesToLog();

}  // namespace tabloria
