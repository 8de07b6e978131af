#pragma once
// The main window as the desktop's media controls see it: a snapshot of its
// state and the intents of a remote control, each made as the matching
// clicks and drags on the window, so that the window and the bus never
// disagree. Everything runs on the UI thread.

#include "mpris/PlayerWindow.h"

#include <functional>

namespace ui {
class TForm1;
}  // namespace ui

namespace desktop {

class FormRemote : public mpris::PlayerWindow {
public:
    explicit FormRemote(ui::TForm1& form) : form_(form) {}

    mpris::Snapshot snapshot() const override;

    void play() override;
    void pause() override;
    void playPause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seek(qint64 offsetUs) override;
    void advance() override;
    void setPosition(int track, qint64 positionUs) override;
    void raise() override;
    void quit() override;
    void setLoop(bool loop) override;

private:
    bool playing() const;
    // The nearest filled slot from `from` on in steps of `step` (+1 or -1);
    // 0 when there is none.
    int filledSlotFrom(int from, int step) const;
    // Plays `slot` as the user would: Stop when something is open or Play is
    // down, the slot selected on the track selector, then Play.
    void playSlot(int slot);
    // A drag of the seek bar's thumb to the second of positionUs and its
    // release: playback goes on from there when Play is down.
    void dragSeekBar(qint64 positionUs);
    // `intent` as one event of the window: through its guard, so that a
    // failure ends it and shows the error box, and the window's observers
    // look at its state once, after it.
    void asOneEvent(const std::function<void()>& intent);
    // While a message box or dialog is open the window takes no clicks, and
    // so no intents either: they are dropped, as a click would be.
    static bool modalBoxOpen();

    ui::TForm1& form_;
};

}  // namespace desktop
