// The title list file: Open and Save, and reading and writing a list.

#include "ui/Player1.h"

namespace ui {

void TForm1::btOpenClick(QObject*) {}

void TForm1::btSaveClick(QObject*) {}

void TForm1::ReadListFile(const std::string&) {}

void TForm1::WriteListFile(const std::string&) {}

}  // namespace ui
