// The time display and the seek bar.

#include "ui/Player1.h"

namespace ui {

void TForm1::Timer1Timer(QObject*) {}

void TForm1::lbTimeClick(QObject*) {}

void TForm1::scTimeScroll(QObject*, ScrollCode, int&) {}

}  // namespace ui
