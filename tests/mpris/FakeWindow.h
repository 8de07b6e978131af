#pragma once
// A player window for the service's tests: a snapshot the test sets, and a
// log of the intents that reached it, each as a line such as "seek -2000000".

#include "mpris/PlayerWindow.h"

#include <QStringList>

#include <functional>

class FakeWindow : public mpris::PlayerWindow {
public:
    mpris::Snapshot state;
    QStringList intents;
    // Runs after an intent is logged, as the window's handler would.
    std::function<void()> onIntent;

    mpris::Snapshot snapshot() const override { return state; }

    void play() override { log(QStringLiteral("play")); }
    void pause() override { log(QStringLiteral("pause")); }
    void playPause() override { log(QStringLiteral("playPause")); }
    void stop() override { log(QStringLiteral("stop")); }
    void next() override { log(QStringLiteral("next")); }
    void previous() override { log(QStringLiteral("previous")); }
    void seek(qint64 offsetUs) override { log(QStringLiteral("seek %1").arg(offsetUs)); }
    void advance() override { log(QStringLiteral("advance")); }
    void setPosition(int track, qint64 positionUs) override
    {
        log(QStringLiteral("setPosition %1 %2").arg(track).arg(positionUs));
    }
    void raise() override { log(QStringLiteral("raise")); }
    void quit() override { log(QStringLiteral("quit")); }
    void setLoop(bool loop) override { log(QStringLiteral("setLoop %1").arg(loop ? 1 : 0)); }
    void openUri(const QUrl& uri) override { log(QStringLiteral("openUri ") + uri.toString()); }
    void setVolume(double volume) override { log(QStringLiteral("setVolume %1").arg(volume)); }

private:
    void log(const QString& intent)
    {
        intents << intent;
        if (onIntent) onIntent();
    }
};
