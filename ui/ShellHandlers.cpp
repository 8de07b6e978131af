// The window's first showing and its close check.

#include "playlist/FileNamePart.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"
#include "ui/ErrorText.h"
#include "ui/Player1.h"
#include "ui/platform/CommandLine.h"
#include "ui/platform/WindowSettings.h"

namespace ui {

using playlist::kPathColumn;
using playlist::kTitleColumn;

void TForm1::FormShow(QObject*)
{
    Title->setCell(kTitleColumn, 0, playlist::kTitleHeader);
    Title->setCell(kPathColumn, 0, playlist::kPathHeader);
    {
        const settings::IniFile ini(settings::settingsFilePath());
        restoreOuterBounds(*this, ini);
        cbRepeat->setChecked(ini.readBool(kSettingsSection, kRepeatKey, false));
    }
    const std::vector<std::string>& arguments = programArguments();
    const StartWith start = startWith(arguments);
    if (start == StartWith::ListFile) ReadListFile(arguments.front());
    ListModified = false;
    if (start == StartWith::MediaFile) playSingleFile(arguments.front());
}

// A window closed before it was ever shown writes no settings: it would
// replace the stored ones with the design values.
void TForm1::FormCloseQuery(QObject* Sender, bool&)
{
    if (ListModified) {
        dialogs_.showInformation("リスト内容が変更されているので、データのセーブを行います。");
        btSaveClick(Sender);
    }
    if (shownOnce_) writeSettings();
}

// A Wave or MIDI file named alone on the command line (opened from a file
// manager) goes into slot 1 and plays at once. The list came from no list
// file, so it counts as changed.
void TForm1::playSingleFile(const std::string& path)
{
    playlist::TitleCells cells = Title->cells();
    cells.setCell(kTitleColumn, 1, playlist::fileNamePart(path));
    cells.setCell(kPathColumn, 1, path);
    cells.number(1);
    Title->setCells(cells);
    prepareFor(path);
    ListModified = true;
    int position = 0;
    sc_TrackScroll(nullptr, ScrollCode::ThumbPosition, position);
    btPlay->setDown(true);  // as a click on Play leaves it
    btPlayClick(btPlay);
}

// The close check's settings, all five values in one save: a failure, or the
// end of the process in the middle of it, leaves the old file whole. A failed
// write keeps the window open; should the next close check fail to write them
// again, its error box is shown and the close goes on, so that a settings
// file that can never be written does not keep the program from ending.
void TForm1::writeSettings()
{
    try {
        settings::IniFile ini(settings::settingsFilePath());
        storeOuterBounds(*this, ini, platformTellsWindowPlace());
        ini.setBool(kSettingsSection, kRepeatKey, cbRepeat->isChecked());
        ini.save();
    } catch (const settings::WriteError& failure) {
        if (!settingsWriteFailed_) {
            settingsWriteFailed_ = true;
            throw;
        }
        dialogs_.showError(standardErrorText(failure.what()));
    }
}

}  // namespace ui
