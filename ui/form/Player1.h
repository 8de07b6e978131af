#pragma once
// The main window TForm1: its controls as named members, in the window's
// order, and its event handlers, named after the control and the event.
// Everything runs on the UI thread. The file keeps the classic form's name,
// Player1; its member Player is the player control (mediacontrol/Player.h)
// over the engine's player (media/player/MediaPlayer.h).
//
// The handlers live in files by job:
//   Player1.cpp            construction, FormResize, TitleMouseUp, btMouseDown/Up, exitClick
//   FormControls.cpp       every control's place, size, font, colours and settings
//   FormWiring.cpp         which event runs which handler, each through the guard
//   ListHandlers.cpp       TitleClick, TitleSetEditText, btAddClick
//   TransportHandlers.cpp  sc_TrackScroll, btPlayClick, btStopClick, btPauseClick
//   AdvanceHandlers.cpp    PlayerNotify
//   TimeHandlers.cpp       Timer1Timer, lbTimeClick, scTimeScroll
//   ListFileHandlers.cpp   btOpenClick, btSaveClick, ReadListFile, WriteListFile
//   ShellHandlers.cpp      FormShow, FormCloseQuery
//   DropHandlers.cpp       FormDropFiles and the drag events that lead to it
//
// A handler raises its failures; the guard at the outermost dispatch of the
// event ends it and shows the standard error box (HandlerGuard.h).
//
// Two kinds of names. The window keeps the names of its classic form: the
// class TForm1, its controls as members (Title, sc_Track, btPlay, Timer1,
// ...), the handlers in PascalCase after the control and the event
// (btPlayClick, FormCloseQuery, ...) with their parameters (Sender,
// ScrollCode, ScrollPos, CanClose, ACol, ARow), and what the controls show of
// themselves (OnClick, OnScroll, Tag, FileName, DeviceOpen, the cl colours),
// so that the window reads as its design describes it. Those names stop at
// the window and its controls. Everything the project adds is named in its
// own way, camelCase: the steps a handler hands on to (openAndPlay,
// addFiles, advance), the window's signals (eventEnded, seekDragEnded), the
// guard, the gesture layer (Gestures.h) and every folder outside ui/.
//
// Observers connect to the window's signals; whoever acts on the user's
// behalf makes gestures (Gestures.h) and reads no control by name.

#include "media/player/MediaPlayer.h"
#include "mediacontrol/Player.h"
#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"
#include "ui/controls/Bevel.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ControlEvents.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TextLabel.h"
#include "ui/controls/TitleGrid.h"
#include "ui/platform/CommandLine.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace ui {

struct FormAccess;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `dialogs` outlives the window; the player's audio goes to the outputs
    // `outputFactory` makes (the sound card, or a pulled output in tests).
    // `arguments` are the program's file arguments, each one's bytes as the
    // system passed them, opened when the window is first shown.
    explicit TForm1(Dialogs& dialogs, media::OutputFactory outputFactory = media::openSdlOutput,
                    std::vector<std::string> arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    TitleGrid* Title;
    ScrollBar* sc_Track;
    mediacontrol::Player* Player;
    TextLabel* lbTrack;
    Bevel* Bevel1;
    Bevel* Bevel2;
    TextLabel* lbTitle;
    std::unique_ptr<FileDialog> AddFile;
    std::unique_ptr<FileDialog> datOpen;
    std::unique_ptr<FileDialog> datSave;
    QMenu* Popup;
    QAction* pAdd;
    QAction* pOpen;
    QAction* pSave;
    QAction* N2;
    QAction* exit;
    CheckBox* cbRepeat;
    SpeedButton* btPause;
    SpeedButton* btStop;
    SpeedButton* btPlay;
    SpeedButton* btOpen;
    SpeedButton* btSave;
    SpeedButton* btAdd;
    TextLabel* lbTime;
    QTimer* Timer1;
    ScrollBar* scTime;
    Bevel* Bevel3;
    QAction* N1;
    TextLabel* lCopyright;

private:
    friend struct FormAccess;  // tests read the private state

    bool ListModified = false;
    // Set once the list has been read from or written to a title list file.
    bool listHasFile_ = false;

    void ReadListFile(const std::string& path);
    void WriteListFile(const std::string& path);
    // Add's steps after its dialog: `files` into the slots from `first` on.
    void addFiles(QObject* Sender, const std::vector<std::string>& files, int first);
    // Open's step before its dialog: with the list modified, the notice and
    // the save dialog, so that a load does not drop the changes unasked.
    void saveChangesFirst(QObject* Sender);

public:
    void FormShow(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void TitleClick(QObject* Sender);
    void TitleSetEditText(QObject* Sender, int ACol, int ARow, const std::string& Value);
    void TitleMouseUp(QObject* Sender, Qt::MouseButton Button, ShiftState Shift, int X, int Y);
    void sc_TrackScroll(QObject* Sender, ScrollCode ScrollCode, int& ScrollPos);
    void btPlayClick(QObject* Sender);
    void btStopClick(QObject* Sender);
    void btPauseClick(QObject* Sender);
    void btOpenClick(QObject* Sender);
    void btSaveClick(QObject* Sender);
    void btAddClick(QObject* Sender);
    void exitClick(QObject* Sender);
    void btMouseDown(QObject* Sender, Qt::MouseButton Button, ShiftState Shift, int X, int Y);
    void btMouseUp(QObject* Sender, Qt::MouseButton Button, ShiftState Shift, int X, int Y);
    void lbTimeClick(QObject* Sender);
    void scTimeScroll(QObject* Sender, ScrollCode ScrollCode, int& ScrollPos);
    void PlayerNotify(QObject* Sender);
    // PlayerNotify's steps for a play that reached its end: the next slot,
    // slot 1 with Repeat, or the end of the list. The desktop's seek past
    // the end runs them too.
    void advance(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    // Files dropped on the window; ARow is the slot under the pointer, 0 when
    // it is over none.
    void FormDropFiles(QObject* Sender, int ARow, const std::vector<std::string>& Files);
    // Files given on the command line, or handed over by a second launch of
    // the program, in ListHandlers.cpp: media files go into the slots after
    // the last filled one and the first of them plays, a single list file
    // opens as Open opens it, anything else loads nothing. `missing` says
    // what a file that does not exist is (CommandLine.h).
    void openGivenFiles(QObject* Sender, const std::vector<std::string>& files, MissingFile missing);

    // The guard every event's handler runs through; the gestures made on
    // the window's behalf (Gestures.h) run through it too.
    HandlerGuard& guard() { return guard_; }
    const HandlerGuard& guard() const { return guard_; }
    // The close check runs, or it has let the window close: the window is
    // ending and takes nothing more.
    bool closing() const { return closing_; }

signals:
    // What happened, for any number of observers; each connection ends with
    // its receiver. Emitted on the UI thread, never while the window is
    // being destroyed.
    //
    // The outermost handler of an event has ended and its failure, if any,
    // has been shown: the window's state is as the event left it.
    void eventEnded();
    // A drag of the seek bar's thumb that sought has ended, and playback
    // goes on from there when Play is down; the user's drag or a gesture's.
    void seekDragEnded();
    // Repeat was checked or cleared (it has no handler of its own).
    void repeatChanged(bool repeat);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dragged from outside, in DropHandlers.cpp.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction, in FormControls.cpp and FormWiring.cpp.
    void createControls(media::OutputFactory outputFactory);
    void createMenu();
    void wireEvents();

    // The window system's part of a resize: the grid on the client area's
    // bottom edge, as wide as the client area, `height` high (nothing of it
    // shows at zero or less).
    void alignTitle(int height);
    // Starts the SoundFont loading in the background when a slot now holds
    // a path named as a MIDI file.
    void prepareFor(const std::string& path);
    // Opens the file of `slot` (closing any open device first), sets
    // milliseconds and plays it; an open that fails raises and leaves the
    // rest undone. The slot's title names the audio stream in the system's
    // mixer when this open is the one that opens the output.
    void openAndPlay(int slot);
    // Tells the player the file that follows the track playing, by the
    // list's rule, so that it goes on without a break; in AdvanceHandlers.cpp.
    void tellWhatFollows();
    // Media files given to the program: openGivenFiles' step.
    void addGivenFiles(QObject* Sender, const std::vector<std::string>& files);
    // Open's steps after its dialog, also for a list file dropped on the window
    // or given to the program.
    void openListFile(QObject* Sender, const std::string& path);
    // The shell's steps, in ShellHandlers.cpp.
    void writeSettings();
    bool settingsWriteFailed_ = false;  // a close check has failed to write the settings
    // The tick's rest while nothing plays, in TimeHandlers.cpp.
    void restTimerUnlessPlaying();
    void wakeRestingTimer();
    bool timerResting_ = false;
    bool seekDragSought_ = false;            // a thumb drag of the seek bar sought since the action began
    std::vector<std::string> draggedFiles_;  // of the drag over the window, in DropHandlers.cpp

    Dialogs& dialogs_;
    HandlerGuard guard_;
    const std::vector<std::string> arguments_;  // the program's file arguments, for FormShow
    bool shownOnce_ = false;
    bool closing_ = false;  // see closing()
};

}  // namespace ui
