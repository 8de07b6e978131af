// The window's first showing and its close check.

#include "ui/Player1.h"

namespace ui {

void TForm1::FormShow(QObject*) {}

void TForm1::FormCloseQuery(QObject*, bool&) {}

}  // namespace ui
