#pragma once
// The start-up steps around the application object.

class QApplication;

namespace app {

// Before the application object exists: a file-size limit must turn a save
// into an error box rather than kill the program (SIGXFSZ ignored), the
// audio output named for the system's mixer (while no thread runs), and
// nothing is scaled for the screen (the window's layout is in unscaled
// pixels).
void prepareProcess();

// Right after it exists: the application title, the faces the window names
// mapped to installed ones, and one light look on every desktop theme.
void prepareApplication(QApplication& application);

}  // namespace app
