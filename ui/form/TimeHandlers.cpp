// The time display and the seek bar: a 100 ms tick shows the open device's
// position as elapsed or remaining time, and dragging the bar's thumb seeks.
// The tick rests while nothing plays.

#include "ui/form/Player1.h"
#include "ui/pictures/Colours.h"

#include <QString>

#include <utility>

namespace ui {

using namespace pictures::colours;
namespace {

// Hours, minutes and seconds of `seconds`, each at least two digits; hours
// are not limited (100 hours read 100:00:00).
QString clockText(int seconds)
{
    return QString::asprintf("%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

// Both times come from the bar's whole seconds (truncated), so elapsed time
// never exceeds the length and remaining time is the difference of the two
// truncated values. The position is the engine's, that is what is heard.
void TForm1::Timer1Timer(QObject*)
{
    if (!Player->DeviceOpen()) {
        scTime->setPosition(0);
        lbTime->setCaption(QStringLiteral("--:--:--"));
        return;
    }
    scTime->setMax(static_cast<int>(Player->Length() / 1000));
    scTime->setPosition(static_cast<int>(Player->Position() / 1000));  // pulled into 0 to max
    int shown;
    if (lbTime->Tag == 0) {
        shown = scTime->position();
        lbTime->setFontColor(clAqua);
    } else {
        shown = scTime->max() - scTime->position();
        lbTime->setFontColor(clYellow);
    }
    lbTime->setCaption(clockText(shown));
}

// While nothing plays, what a tick shows stands still until a handler runs:
// only a handler opens, plays, seeks or closes, toggles the display or moves
// the bar. So a tick that finds nothing playing lets the timer rest, and the
// end of the next handler wakes it; an idle window then wakes for nothing.
void TForm1::restTimerUnlessPlaying()
{
    if (Player->DeviceOpen() && Player->Mode() == media::DeviceMode::Playing) return;
    Timer1->stop();
    timerResting_ = true;
}

void TForm1::wakeRestingTimer()
{
    if (std::exchange(timerResting_, false)) Timer1->start();
}

// Shows from the next tick.
void TForm1::lbTimeClick(QObject*) { lbTime->Tag = 1 - lbTime->Tag; }

// Only a drag of the thumb seeks: each step stops the device at the thumb's
// second, with the timer off so that ticks do not pull the bar back, and the
// end of the action plays on from there when Play is down. Arrow, page and
// wheel steps seek nothing; their end of action, with Play down, tells a
// playing device to play on from where it is. With no device open nothing
// happens and the next tick puts the bar back to 0.
void TForm1::scTimeScroll(QObject* Sender, ScrollCode ScrollCode, int& ScrollPos)
{
    if (!Player->DeviceOpen()) return;
    switch (ScrollCode) {
    case ScrollCode::ThumbTrack:
        Timer1->stop();
        timerResting_ = false;  // held off by the drag: the handler's end must not wake it
        seekDragSought_ = true;
        Player->Seek(static_cast<uint32_t>(ScrollPos) * 1000);
        Timer1Timer(Sender);
        break;
    case ScrollCode::EndScroll:
        if (btPlay->down()) Player->Play();
        Timer1->start();
        break;
    default: break;
    }
}

}  // namespace ui
