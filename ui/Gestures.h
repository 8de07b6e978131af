#pragma once
// The gestures a user makes on the main window, for whoever acts on the
// user's behalf (the desktop's media controls, the tests' drivers), and the
// window's state read back as one value. Each gesture is made as the
// matching clicks and drags on the window's controls, so that the window
// runs its own handlers and never disagrees with whoever made it, and each
// runs as one event of the window, through its guard: a failure ends it and
// shows the standard error box, and the window's observers look at its
// state once, after it. While a message box or dialog is open the window
// takes no clicks, and a gesture is dropped as a click would be.
// Everything runs on the UI thread.

#include "playlist/TitleCells.h"
#include "ui/platform/LaunchActivation.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TForm1;

enum class Transport { Stopped, Playing, Paused };

// The track the device has open: its slot, where it is and how long it is.
struct OpenTrack {
    int slot = 1;
    int64_t positionMs = 0;
    int64_t lengthMs = 0;
};

struct WindowState {
    bool deviceOpen = false;
    // Stopped also while nothing is open.
    Transport transport = Transport::Stopped;
    // The current track, 1 to 50: the one open, else the one selected.
    int track = 1;
    QString title;     // the current track's title as the window shows it
    std::string path;  // the current track's path, the cell's exact bytes; empty: no file
    // Both 0 while nothing is open.
    int64_t positionMs = 0;
    int64_t lengthMs = 0;
    bool repeat = false;
    double volume = 1.0;  // the output's gain, 0 to 1, for every track
    bool playDown = false;
    bool pauseDown = false;
};

class Gestures {
public:
    explicit Gestures(TForm1& form) : form_(form) {}

    // A click on Play, Stop or Pause.
    void clickPlay();
    void clickStop();
    void clickPause();
    // What the desktop's media controls and the keyboard's media keys mean by
    // Play, Pause and Play/Pause: Play starts or resumes (a click on Play
    // unless it is down, as a click then would stop), Pause pauses the track
    // that plays (a click on Pause), Play/Pause does the one or the other.
    void play();
    void pause();
    void playPause();
    // `slot` (1 to 50) chosen on the track selector, as its thumb put there.
    void selectTrack(int slot);
    // Plays `slot` as the user would: Stop when something is open or Play is
    // down, the slot selected on the track selector, then Play.
    void playTrack(int slot);
    // A drag of the seek bar's thumb to `second` and its release: playback
    // goes on from there when Play is down.
    void dragSeekBarTo(int second);
    // Repeat checked or cleared.
    void setRepeat(bool repeat);
    // The playing track ends as though played out and the window moves on:
    // the next slot, slot 1 with Repeat, or the end of the list. A paused
    // track goes on first, as only a playing track reaches its end.
    void endTrack();
    // The window's close button: the close check runs, and may keep the
    // window open.
    void close();
    // The window shown in front, and restored when minimised, and the box or
    // dialog open over it, if any, in front of it; the one in front gets the
    // focus, with the right of the launch that asked for it where one asked
    // (LaunchActivation.h). No event: no handler runs.
    void raise(const LaunchActivation& launch = {});
    // Files handed over by a later launch of the program: media files into
    // the slots from the first empty one after the last filled one, as Add
    // fills them, the first of them playing; a single list file opened as
    // Open opens one, with the offer to save a modified list first; anything
    // else loads nothing. A file that does not exist is judged by its name
    // (CommandLine.h).
    void openFiles(const std::vector<std::string>& files);
    // The output's gain (0 to 1; outside, the nearer end) for every track from
    // now on, as a mixer's slider sets it: the window has no control for it,
    // so no event, and taken while a box is open too.
    void setVolume(double volume);

    // The window takes gestures now: no box or dialog of the program is open
    // and no handler runs (not even one whose box has just closed).
    bool free() const;
    // The close check runs, or it has let the window close: the program is
    // ending.
    bool ending() const;

    WindowState state() const;
    // The list's cells as the grid holds them, for the list's rules
    // (playlist/PlayOrder.h).
    const playlist::TitleCells& cells() const;
    // Cheaper than state() for the open track alone; none while nothing is open.
    std::optional<OpenTrack> openTrack() const;

private:
    // `gesture` as one event of the window, unless a box is open.
    void asOneEvent(const std::function<void()>& gesture);
    static bool modalBoxOpen();

    TForm1& form_;
};

}  // namespace ui
