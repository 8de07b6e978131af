// The title list's handlers: the grid's click and edit report, Add, and
// the files given to the program.

#include "playlist/FileNamePart.h"
#include "ui/form/Player1.h"
#include "ui/platform/CommandLine.h"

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

void TForm1::openGivenFiles(QObject* Sender, const std::vector<std::string>& files, MissingFile missing)
{
    switch (startWith(files, missing)) {
    case StartWith::MediaFiles: addGivenFiles(Sender, files); break;
    case StartWith::ListFile: openListFile(Sender, files.front()); break;
    case StartWith::Nothing: break;
    }
}

// From the first empty slot after the last filled one, as Add fills slots,
// and the first of them plays at once, whatever played before. A list made
// only of files given to the program has nothing to save: that alone leaves
// it unmodified, while added to a list from a file or to a changed list, the
// files count as a change.
void TForm1::addGivenFiles(QObject* Sender, const std::vector<std::string>& files)
{
    int first = kSlots + 1;
    while (first > 1 && Title->cell(kPathColumn, first - 1).empty()) --first;
    const bool modifiedBefore = ListModified;
    addFiles(Sender, files, first);
    ListModified = modifiedBefore || (listHasFile_ && first <= kSlots);
    if (first > kSlots) return;  // none fitted: the notice said so
    btStopClick(Sender);
    int position = first - 1;
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
    btPlay->setDown(true);  // as a click on Play leaves it
    btPlayClick(btPlay);
}

}  // namespace ui
