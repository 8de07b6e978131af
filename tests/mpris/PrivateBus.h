#pragma once
// A session bus of the test's own: a dbus-daemon started for the test and
// ended with it, so that no test touches the desktop's bus.

#include <QProcess>
#include <QString>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // The address clients connect to; empty when the daemon did not start.
    QString address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
