#pragma once
// What the desktop's media controls need from the player window: the intents a
// remote control may ask for, and a snapshot of the state it shows.
// desktop/ implements this over the main window; mpris/ knows nothing else
// of it.
//
// Every function here is called on the UI thread, from the event loop, never
// from inside a D-Bus call: the service queues each intent, so a handler that
// opens a modal box cannot hold up the bus's reply.

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <string>

namespace mpris {

enum class PlaybackStatus {
    Playing,  // a device is open and playing
    Paused,   // a device is open and paused
    Stopped,  // no device open, or one open but neither playing nor paused
};

struct Snapshot {
    PlaybackStatus status = PlaybackStatus::Stopped;
    bool loop = false;    // Repeat is checked
    double volume = 1.0;  // the output gain, 0 to 1, the same for every track

    // The current track: the slot that Play opens, or the one playing.
    int track = 1;
    QString title;     // its title, decoded for display
    std::string path;  // its file path, the exact bytes of the cell; empty: no file
    // Microseconds; 0 while no device is open (the length is not known then).
    qint64 lengthUs = 0;
    qint64 positionUs = 0;

    bool canPlay = false;        // the current slot holds a file
    bool canPause = false;       // playing
    bool canSeek = false;        // a device is open
    bool canGoNext = false;      // a filled slot follows the current track
    bool canGoPrevious = false;  // a filled slot comes before it
    // The window's close check runs: the program is ending and opens no
    // more files.
    bool ending = false;
};

class PlayerWindow {
public:
    virtual ~PlayerWindow() = default;

    virtual Snapshot snapshot() const = 0;

    // Each intent acts as the matching click would. The service has already
    // checked the snapshot's Can* flag for it just before the call.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;  // Pause while playing, else Play
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Moves the position by offsetUs (negative: back) from where it is now,
    // within the track.
    virtual void seek(qint64 offsetUs) = 0;
    // Moves on from the current track as its end does: the window's advance
    // plays the next slot, slot 1 with Repeat, or ends the list.
    virtual void advance() = 0;
    // Moves to positionUs (0 to the length) if `track` is still the current one.
    virtual void setPosition(int track, qint64 positionUs) = 0;
    virtual void raise() = 0;
    // Closes the window as its close box does, with the same close check;
    // while a box is open, once it has closed.
    virtual void quit() = 0;
    virtual void setLoop(bool loop) = 0;
    // Opens a local file (a file URI) as a file handed to the program is
    // opened: a media file after the last filled slot, playing at once; a
    // list file as the window's Open opens one; while a box is open, once it
    // has closed.
    virtual void openUri(const QUrl& uri) = 0;
    // The output gain for every track from now on; values outside 0 to 1 are
    // taken as the nearer end. The window has no control of its own for it.
    virtual void setVolume(double volume) = 0;
};

}  // namespace mpris
