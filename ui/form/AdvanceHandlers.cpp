// The end of a track: the completion notice moves the list on to the next
// slot, back to slot 1 with Repeat, or ends it.

#include "ui/form/Player1.h"

#include <string>

namespace ui {

using playlist::kPathColumn;
using playlist::kSlots;

// Acts only on a play that reached the end of its media: a play cut short by
// Stop, Pause, a seek or another play never moves the list on. The next slot
// follows from the finished track (Player->Tag), not from the selection.
// The list ends at the first slot without a path after the finished track.
// With Repeat checked it starts again at slot 1, provided slot 1 holds a
// path; otherwise it ends as without Repeat: nothing is left open, Play pops
// up and the finished track stays selected, ready to be played again.
void TForm1::PlayerNotify(QObject* Sender)
{
    if (Player->NotifyValue() == media::NoticeResult::Successful) advance(Sender);
}

void TForm1::advance(QObject* Sender)
{
    int n = Player->Tag;
    std::string next = Title->cell(kPathColumn, n + 1);  // row 51, after slot 50, reads empty

    if (n != kSlots && !next.empty()) {
        Title->setRow(n + 1);
    } else if (cbRepeat->isChecked() && !Title->cell(kPathColumn, 1).empty()) {
        next = Title->cell(kPathColumn, 1);
        Title->setRow(1);
        n = 0;
    } else {
        next.clear();
        --n;
        Player->Close();
        btPlay->setDown(false);
    }

    if (!next.empty()) {
        // A file that cannot be opened ends the handler here: the finished
        // device is closed, Play stays down, the labels keep the finished track.
        openAndPlay(n + 1);
        Player->Tag = n + 1;
    }
    int position = n;
    sc_TrackScroll(Sender, ScrollCode::ThumbPosition, position);
}

}  // namespace ui
