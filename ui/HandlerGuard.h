#pragma once
// The guard at the outermost dispatch of every event (UI thread only).
//
// A failure raised in the handler that an event started ends that handler
// together with every handler nested in it, and is shown in the standard
// error box; the event loop then goes on. A handler run synchronously inside
// another one (a TitleClick raised because a handler set the grid's row)
// passes its failure on to the handler that set it off. A handler run by a
// nested event loop (a tick while a dialog is open) is the outermost
// dispatch of its own event: its failure stops there.

#include "ui/Dialogs.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

class HandlerGuard {
public:
    // `eventEnded` runs after the outermost handler of each event has ended
    // (and its failure has been shown): the owner's one place to announce
    // that the event is over, so that whoever watches the window looks at
    // its state once per event.
    HandlerGuard(Dialogs& dialogs, std::function<void()> eventEnded)
        : dialogs_(dialogs),
          eventEnded_(std::move(eventEnded))
    {
    }

    void run(const std::function<void()>& handler);

    // As run(), for a handler that Qt calls from inside its own event
    // delivery: the window's show, resize and close events. Nested in
    // another handler (exitClick's close() runs FormCloseQuery), its failure
    // cannot go up through Qt's frames in between, which would leave Qt's
    // close half done and the window unable to close ever after. It is held
    // instead: Qt's call returns as after a handler that ended there, and the
    // failure is raised in the outermost handler once that returns.
    void runFromQtEvent(const std::function<void()>& handler);

    // No handler runs now, not even one that waits in a nested event loop
    // for its box.
    bool idle() const { return running_.empty(); }

    // `handler` wrapped in run(), for connecting to a signal or event.
    template <class... Args>
    std::function<void(Args...)> guarded(std::function<void(Args...)> handler)
    {
        return [this, handler = std::move(handler)](Args... args) {
            run([&] { handler(std::forward<Args>(args)...); });
        };
    }

private:
    bool nested() const;

    Dialogs& dialogs_;
    const std::function<void()> eventEnded_;
    // Each outermost handler running now, innermost last: the event-loop
    // level it runs at, and a failure held for it by runFromQtEvent.
    struct Running {
        int loopLevel;
        std::exception_ptr held;
    };
    std::vector<Running> running_;
};

}  // namespace ui
