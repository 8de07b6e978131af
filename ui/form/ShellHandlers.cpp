// The window's first showing and its close check.

#include "settings/IniFile.h"
#include "settings/SettingsPath.h"
#include "ui/ErrorText.h"
#include "ui/form/Player1.h"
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
    openGivenFiles(this, arguments_, MissingFile::AsList);
    ListModified = false;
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
