// Track selection and the transport buttons over the player control.

#include "ui/controls/CellText.h"
#include "ui/form/Player1.h"
#include "ui/pictures/Colours.h"

#include <algorithm>

namespace ui {

using namespace pictures::colours;

// A position outside 0 to 49 selects the nearest slot, 1 or 50.
void TForm1::sc_TrackScroll(QObject*, ScrollCode, int& ScrollPos)
{
    // Positions count from 0 but slots from 1, because row 0 of the grid holds the headers:
    // position 60 is clamped to 49 and gives slot 50.
    const int slot = std::clamp(ScrollPos, 0, playlist::kSlots - 1) + 1;
    sc_Track->setPosition(slot - 1);
    lbTitle->setCaption(QString::number(slot) + ':' + displayText(Title->cell(playlist::kTitleColumn, slot)));
    // While a device is open, Tag keeps the slot being played, so browsing moves the title and row
    // but not the track number shown.
    if (Player->DeviceOpen()) {
        lbTrack->setCaption("Playing: " + QString::number(Player->Tag));
        lbTrack->setFontColor(clAqua);
    } else {
        lbTrack->setCaption("Track no: " + QString::number(slot));
        Player->Tag = slot;
        lbTrack->setFontColor(clLime);
    }
    Title->setRow(slot);
}

void TForm1::btPlayClick(QObject* Sender)
{
    if (!btPlay->down()) {
        btStopClick(Sender);
        return;
    }
    // Resuming here avoids the reopening below, which would lose the paused position.
    if (Player->DeviceOpen() && Player->Mode() == media::DeviceMode::Paused) {
        Player->Play();
        return;
    }
    const std::string& path = Title->cell(playlist::kPathColumn, Player->Tag);
    if (path.empty()) {
        btPlay->setDown(false);
        return;
    }
    openAndPlay(Player->Tag);
    // Run after the open, so the label takes its "Playing" form; slot 7 goes in as position 6.
    int position = Player->Tag - 1;
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
}

void TForm1::openAndPlay(int slot)
{
    Player->FileName = Title->cell(playlist::kPathColumn, slot);
    Player->Open(displayText(Title->cell(playlist::kTitleColumn, slot)).toStdString());
    // The time display divides by 1000 and seeking multiplies by 1000, so both rely on
    // milliseconds.
    Player->setTimeFormat(mediacontrol::TimeFormat::Milliseconds);
    Player->Play();  // a refused play is silent: the track stays open and stopped
}

void TForm1::btStopClick(QObject* Sender)
{
    // Closed first, so the scroll call below can set Tag to the slot browsed to meanwhile.
    Player->Close();
    btPlay->setDown(false);
    btPause->setDown(false);
    int position = sc_Track->position();
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
}

void TForm1::btPauseClick(QObject*)
{
    if (!Player->DeviceOpen()) return;
    if (btPause->down()) {
        Player->Pause();
    } else {
        // The end of a seek drag resumes only when Play is down.
        btPlay->setDown(true);
        Player->Play();
    }
}

}  // namespace ui
