#pragma once
// The main window as the desktop's media controls see it: a snapshot of its
// state and the intents of a remote control, each made as the matching
// gestures on the window (ui/Gestures.h), so that the window and the bus
// never disagree. Everything runs on the UI thread.

#include "mpris/PlayerWindow.h"
#include "ui/Gestures.h"

namespace desktop {

class RequestQueue;

// OpenUri and Quit go to `requests`, as files handed over do, and wait there
// while a box is open; every other intent is dropped then, as a click would be.
class FormRemote : public mpris::PlayerWindow {
public:
    FormRemote(ui::TForm1& form, RequestQueue& requests) : gestures_(form), requests_(requests) {}

    mpris::Snapshot snapshot() const override;
    // The open track's position; 0 while nothing is open.
    qint64 positionUs() const;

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
    void openUri(const QUrl& uri) override;
    void setVolume(double volume) override;

private:
    // A drag of the seek bar's thumb to the second of positionUs.
    void dragSeekBar(qint64 positionUs);

    ui::Gestures gestures_;
    RequestQueue& requests_;
};

}  // namespace desktop
