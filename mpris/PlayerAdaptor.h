#pragma once
// org.mpris.MediaPlayer2.Player: the transport methods, each queued as an
// intent and checked against the window's state when it runs, and the
// properties, read from the window's snapshot at the moment they are asked.

#include "mpris/IntentQueue.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace mpris {

class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // Becomes a child of `object`, the object exported at /org/mpris/MediaPlayer2
    // on `bus`.
    PlayerAdaptor(QObject* object, PlayerWindow& window, IntentQueue& intents, QDBusConnection bus);

    QString playbackStatus() const;
    QString loopStatus() const;
    // "Playlist" checks Repeat, "None" clears it; "Track" and anything else
    // are ignored, the player having no repeat of one track.
    void setLoopStatus(const QString& status);
    // The player plays at normal speed only: the rate, its minimum and its
    // maximum are 1.0.
    double rate() const { return 1.0; }
    // 0.0 pauses, as MPRIS asks; every other rate (1.0, the one the player
    // plays at, included) changes nothing and is no error.
    void setRate(double rate);
    double volume() const;
    // Below 0 is 0, above 1 is 1 (the gain never amplifies); NaN is ignored.
    void setVolume(double volume);
    QVariantMap metadata() const;
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // A file URI opens as a file handed to the program; any other is refused.
    void OpenUri(const QString& Uri, const QDBusMessage& call);

signals:
    void Seeked(qlonglong Position);

private:
    PlayerWindow& window_;
    IntentQueue& intents_;
    QDBusConnection bus_;
};

}  // namespace mpris
