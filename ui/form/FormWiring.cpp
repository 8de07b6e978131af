// Which event runs which handler. Every handler an event starts runs through
// the guard, so that its failure ends it and shows the standard error box.

#include "ui/controls/PopupRouter.h"
#include "ui/form/Player1.h"

#include <utility>

namespace ui {

void TForm1::wireEvents()
{
    using namespace std::placeholders;
    const auto notify = [this](void (TForm1::*handler)(QObject*)) {
        return guard_.guarded(NotifyEvent(std::bind(handler, this, _1)));
    };
    const auto mouse = [this](void (TForm1::*handler)(QObject*, Qt::MouseButton, ShiftState, int, int)) {
        return guard_.guarded(MouseEvent(std::bind(handler, this, _1, _2, _3, _4, _5)));
    };
    const auto scroll = [this](void (TForm1::*handler)(QObject*, ScrollCode, int&)) {
        return guard_.guarded(ScrollEvent(std::bind(handler, this, _1, _2, _3)));
    };
    const auto menuItem = [this, notify](QAction* item, void (TForm1::*handler)(QObject*)) {
        connect(item, &QAction::triggered, this, [item, run = notify(handler)] { run(item); });
    };

    Title->OnClick = notify(&TForm1::TitleClick);
    Title->OnSetEditText =
        guard_.guarded(SetEditTextEvent(std::bind(&TForm1::TitleSetEditText, this, _1, _2, _3, _4)));
    Title->OnMouseUp = mouse(&TForm1::TitleMouseUp);
    // Not a handler of its own: a reordered list is a changed list, to be
    // offered for saving like any other change.
    Title->OnRowMoved = [this](QObject*) {
        ListModified = true;
        tellWhatFollows();
    };
    sc_Track->OnScroll = scroll(&TForm1::sc_TrackScroll);
    // The end of a drag that sought is announced once the handler, and
    // with it the event, has ended.
    scTime->OnScroll = [this, run = scroll(&TForm1::scTimeScroll)](QObject* Sender, ScrollCode Code,
                                                                   int& ScrollPos) {
        run(Sender, Code, ScrollPos);
        if (Code == ScrollCode::EndScroll && std::exchange(seekDragSought_, false)) emit seekDragEnded();
    };
    btPlay->OnClick = notify(&TForm1::btPlayClick);
    btStop->OnClick = notify(&TForm1::btStopClick);
    btPause->OnClick = notify(&TForm1::btPauseClick);
    btOpen->OnClick = notify(&TForm1::btOpenClick);
    btSave->OnClick = notify(&TForm1::btSaveClick);
    btAdd->OnClick = notify(&TForm1::btAddClick);
    for (SpeedButton* button : {btPlay, btOpen, btSave, btAdd, btStop, btPause}) {
        button->OnMouseDown = mouse(&TForm1::btMouseDown);
        button->OnMouseUp = mouse(&TForm1::btMouseUp);
    }
    lbTime->OnClick = notify(&TForm1::lbTimeClick);
    Player->OnNotify = notify(&TForm1::PlayerNotify);
    connect(Timer1, &QTimer::timeout, this, [this, run = notify(&TForm1::Timer1Timer)] {
        run(Timer1);
        restTimerUnlessPlaying();
    });
    connect(this, &TForm1::eventEnded, this, &TForm1::wakeRestingTimer);
    connect(this, &TForm1::eventEnded, this, &TForm1::tellWhatFollows);
    connect(cbRepeat, &QCheckBox::toggled, this, &TForm1::repeatChanged);
    connect(cbRepeat, &QCheckBox::toggled, this, &TForm1::tellWhatFollows);

    menuItem(pOpen, &TForm1::btOpenClick);
    menuItem(pSave, &TForm1::btSaveClick);
    menuItem(pAdd, &TForm1::btAddClick);
    menuItem(exit, &TForm1::exitClick);
    new PopupRouter(this, Popup);
}

}  // namespace ui
