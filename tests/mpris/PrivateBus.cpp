/*
 * Runs dbus-daemon unforked, so that it stays this object's child process, and keeps the address
 * it prints for the clients.
 */
#include "PrivateBus.h"

#include <QStringList>

PrivateBus::PrivateBus()
{
    daemon_.start(
        QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    if (!daemon_.waitForStarted()) return;
    // The daemon prints its address as one line once it listens.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead()) return;
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished()) daemon_.kill();
    // After kill() too, the process must be seen to end before QProcess is destroyed.
    daemon_.waitForFinished();
}
