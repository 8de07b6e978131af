#pragma once
// Runs the window's intents later, in turn with the window's other events, so
// that a D-Bus call is answered at once even when the intent opens a modal box.

#include "mpris/PlayerWindow.h"

#include <QObject>

#include <functional>

namespace mpris {

class IntentQueue {
public:
    // Gets the window and the snapshot of this moment, so that it can check
    // the state the intent meets rather than the one it was asked in.
    using Intent = std::function<void(PlayerWindow& window, const Snapshot& now)>;

    // `context`'s thread runs the intents (the UI thread); intents still queued
    // when it is destroyed are dropped. `afterEach` runs after every intent.
    IntentQueue(QObject& context, PlayerWindow& window, std::function<void()> afterEach);

    // Called on the context's thread.
    void post(Intent intent);

private:
    QObject& context_;
    PlayerWindow& window_;
    std::function<void()> afterEach_;
};

}  // namespace mpris
