#pragma once
// The start-up steps around the application object.

class QApplication;

namespace app {

// Before the application object exists: a file-size limit must turn a save
// into an error box rather than kill the program (SIGXFSZ ignored), the
// audio output named for the system's mixer (while no thread runs), and the
// window scaled for the screen by a whole factor (its layout is designed in
// logical pixels, one per screen pixel at 100 %).
void prepareProcess();

// Right after it exists: the application title, the faces the window names
// mapped to installed ones, and one light look on every desktop theme.
void prepareApplication(QApplication& application);

}  // namespace app
