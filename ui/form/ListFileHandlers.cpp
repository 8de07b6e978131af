// The title list file: Open and Save, and reading and writing a list.

#include "playlist/ListFile.h"
#include "ui/form/Player1.h"

namespace ui {

using playlist::kPathColumn;

void TForm1::btOpenClick(QObject* Sender)
{
    saveChangesFirst(Sender);
    if (!datOpen->Execute()) return;
    ReadListFile(datOpen->FileName());
}

// Also before a list file dropped on the window is loaded.
void TForm1::saveChangesFirst(QObject* Sender)
{
    if (!ListModified) return;
    dialogs_.showInformation("リスト内容が変更されているので、まずデータのセーブを行います。");
    btSaveClick(Sender);
}

void TForm1::openListFile(QObject* Sender, const std::string& path)
{
    saveChangesFirst(Sender);
    ReadListFile(path);
}

void TForm1::btSaveClick(QObject*)
{
    if (!datSave->Execute()) return;
    WriteListFile(datSave->FileName());
}

// The cells are read into a copy and the grid takes it on every path: after
// a failed read the fields read before it are in place, every other cell as
// it was. Only a complete load selects slot 1 and counts as the list's file.
// The player is not touched: a track that plays goes on.
void TForm1::ReadListFile(const std::string& path)
{
    playlist::TitleCells cells = Title->cells();
    const auto showCells = [&] {
        Title->setCells(cells);
        for (int slot = 1; slot <= playlist::kSlots; ++slot) prepareFor(cells.cell(kPathColumn, slot));
    };
    try {
        playlist::readListFile(path, cells);
    } catch (...) {
        showCells();
        throw;
    }
    showCells();
    int position = 0;
    sc_TrackScroll(nullptr, ScrollCode::ThumbPosition, position);
    datSave->setFileName(path);
    ListModified = false;
    listHasFile_ = true;
}

void TForm1::WriteListFile(const std::string& path)
{
    playlist::writeListFile(path, Title->cells());
    ListModified = false;
    listHasFile_ = true;
}

}  // namespace ui
