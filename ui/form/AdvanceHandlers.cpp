// The end of a track: the completion notice moves the list on to the next
// slot, back to slot 1 with Repeat, or ends it; and the player is told
// ahead what follows, so that it can go on without a break.

#include "playlist/PlayOrder.h"
#include "ui/form/Player1.h"

#include <optional>

namespace ui {

// Acts only on a play that reached the end of its media: a play cut short by
// Stop, Pause, a seek or another play never moves the list on. The next slot
// follows from the finished track (Player->Tag), not from the selection, by
// the list's rule (playlist::nextSlotAfter). When the list is over nothing is
// left open, Play pops up and the finished track stays selected, ready to be
// played again. When the player has gone on by itself to the file that
// follows (tellWhatFollows), that track is taken over as it plays instead of
// opened again.
void TForm1::PlayerNotify(QObject* Sender)
{
    if (Player->NotifyValue() == media::NoticeResult::Successful) advance(Sender);
}

void TForm1::advance(QObject* Sender)
{
    const int finished = Player->Tag;
    const std::optional<int> next = playlist::nextSlotAfter(Title->cells(), finished, cbRepeat->isChecked());
    int position = finished - 1;

    if (next) {
        Title->setRow(*next);
        // A file that cannot be opened ends the handler here: the finished
        // device is closed, Play stays down, the labels keep the finished track.
        if (!Player->wentOnTo(Title->cell(playlist::kPathColumn, *next))) openAndPlay(*next);
        Player->Tag = *next;
        position = *next - 1;
    } else {
        Player->Close();
        btPlay->setDown(false);
    }
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
}

// What plays when the track playing ends, by the list's rule as the cells
// and Repeat stand now; run after every event (edits, row moves, loads, Add,
// drops, hand-offs, a Play and a track's end among them, FormWiring.cpp) and
// whenever Repeat changes.
void TForm1::tellWhatFollows()
{
    if (!Player->DeviceOpen()) return;
    const std::optional<int> next =
        playlist::nextSlotAfter(Title->cells(), Player->Tag, cbRepeat->isChecked());
    Player->setNext(next ? Title->cell(playlist::kPathColumn, *next) : std::string());
}

}  // namespace ui
