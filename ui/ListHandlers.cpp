// The title list's handlers: the grid's click and edit report, and Add.

#include "playlist/FileNamePart.h"
#include "ui/Player1.h"

#include <algorithm>
#include <string>

namespace ui {

using playlist::kIndexColumn;
using playlist::kPathColumn;
using playlist::kSlots;
using playlist::kTitleColumn;

void TForm1::TitleClick(QObject* Sender)
{
    playlist::TitleCells numbered = Title->cells();
    numbered.numberAll();
    for (int slot = 1; slot <= kSlots; ++slot)
        Title->setCell(kIndexColumn, slot, numbered.cell(kIndexColumn, slot));
    int position = Title->row() - 1;
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
}

void TForm1::TitleSetEditText(QObject*, int ACol, int ARow, const std::string&)
{
    if (ACol != kIndexColumn && ARow != 0) ListModified = true;
    if (ACol == kPathColumn) prepareFor(Title->cell(kPathColumn, ARow));
}

void TForm1::btAddClick(QObject* Sender)
{
    if (!AddFile->Execute()) return;
    addFiles(Sender, AddFile->Files(), Title->row());
}

// Files that do not fit from `first` to slot 50 are left out: slot 50 is the
// last one written and stays selected, and a notice says how many were left.
void TForm1::addFiles(QObject* Sender, const std::vector<std::string>& files, int first)
{
    const int added = std::min(static_cast<int>(files.size()), kSlots - first + 1);
    for (int i = 0; i < added; ++i) {
        Title->setCell(kPathColumn, first + i, files[i]);
        Title->setCell(kTitleColumn, first + i, playlist::fileNamePart(files[i]));
        prepareFor(files[i]);
    }
    const int rowBefore = Title->row();
    int position = first + added - 1;  // selects the slot after the last one added, or slot 50
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
    if (Title->row() == rowBefore)
        TitleClick(Sender);  // the selection stayed where it was: number it all the same
    ListModified = true;
    const int leftOut = static_cast<int>(files.size()) - added;
    if (leftOut > 0)
        dialogs_.showInformation("曲名リストは50曲までです。" + std::to_string(leftOut) +
                                 " 個のファイルは追加されませんでした。");
}

}  // namespace ui
