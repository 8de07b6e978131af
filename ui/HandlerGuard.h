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

#include <functional>
#include <utility>
#include <vector>

namespace ui {

class HandlerGuard {
public:
    explicit HandlerGuard(Dialogs& dialogs) : dialogs_(dialogs) {}

    void run(const std::function<void()>& handler);

    // `handler` wrapped in run(), for connecting to a signal or event.
    template <class... Args>
    std::function<void(Args...)> guarded(std::function<void(Args...)> handler)
    {
        return [this, handler = std::move(handler)](Args... args) {
            run([&] { handler(std::forward<Args>(args)...); });
        };
    }

    // Runs after the outermost handler of each event has ended (and its
    // failure has been shown), so that observers of the window, the desktop's
    // media controls, look at its state once per event.
    std::function<void()> afterEvent;

private:
    Dialogs& dialogs_;
    // The event-loop level of each handler running now, innermost last.
    std::vector<int> running_;
};

}  // namespace ui
