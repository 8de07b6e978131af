#include "mpris/PlayerAdaptor.h"

#include "mpris/SnapshotValues.h"

#include <QUrl>

#include <cmath>
#include <utility>

namespace mpris {

PlayerAdaptor::PlayerAdaptor(QObject* object, PlayerWindow& window, IntentQueue& intents, QDBusConnection bus)
    : QDBusAbstractAdaptor(object),
      window_(window),
      intents_(intents),
      bus_(std::move(bus))
{
}

QString PlayerAdaptor::playbackStatus() const { return playbackStatusName(window_.snapshot().status); }

QString PlayerAdaptor::loopStatus() const { return loopStatusName(window_.snapshot().loop); }

void PlayerAdaptor::setLoopStatus(const QString& status)
{
    if (status != loopStatusName(true) && status != loopStatusName(false)) return;
    const bool loop = status == loopStatusName(true);
    intents_.post([loop](PlayerWindow& window, const Snapshot&) { window.setLoop(loop); });
}

void PlayerAdaptor::setRate(double rate)
{
    if (rate == 0.0) Pause();
}

double PlayerAdaptor::volume() const { return window_.snapshot().volume; }

void PlayerAdaptor::setVolume(double volume)
{
    if (std::isnan(volume)) return;
    intents_.post([volume](PlayerWindow& window, const Snapshot&) { window.setVolume(volume); });
}

QVariantMap PlayerAdaptor::metadata() const { return mpris::metadata(window_.snapshot()); }

qlonglong PlayerAdaptor::position() const { return window_.snapshot().positionUs; }

bool PlayerAdaptor::canGoNext() const { return window_.snapshot().canGoNext; }

bool PlayerAdaptor::canGoPrevious() const { return window_.snapshot().canGoPrevious; }

bool PlayerAdaptor::canPlay() const { return window_.snapshot().canPlay; }

bool PlayerAdaptor::canPause() const { return window_.snapshot().canPause; }

bool PlayerAdaptor::canSeek() const { return window_.snapshot().canSeek; }

void PlayerAdaptor::Next()
{
    intents_.post([](PlayerWindow& window, const Snapshot& now) {
        if (now.canGoNext) window.next();
    });
}

void PlayerAdaptor::Previous()
{
    intents_.post([](PlayerWindow& window, const Snapshot& now) {
        if (now.canGoPrevious) window.previous();
    });
}

void PlayerAdaptor::Pause()
{
    intents_.post([](PlayerWindow& window, const Snapshot& now) {
        if (now.canPause) window.pause();
    });
}

// Pauses while playing, else plays: allowed whenever one of the two is.
void PlayerAdaptor::PlayPause()
{
    intents_.post([](PlayerWindow& window, const Snapshot& now) {
        if (now.canPause || now.canPlay) window.playPause();
    });
}

void PlayerAdaptor::Stop()
{
    intents_.post([](PlayerWindow& window, const Snapshot&) { window.stop(); });
}

void PlayerAdaptor::Play()
{
    intents_.post([](PlayerWindow& window, const Snapshot& now) {
        if (now.canPlay) window.play();
    });
}

// A seek past the end of the track acts as Next does in MPRIS: the player
// moves on as at the track's end.
void PlayerAdaptor::Seek(qlonglong Offset)
{
    intents_.post([Offset](PlayerWindow& window, const Snapshot& now) {
        if (!now.canSeek) return;
        if (Offset > now.lengthUs - now.positionUs)
            window.advance();
        else
            window.seek(Offset);
    });
}

// A trackid other than the current track's, or a position outside the
// track, is ignored: the client's view of the player is out of date.
void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    intents_.post([TrackId, Position](PlayerWindow& window, const Snapshot& now) {
        const bool current = !now.path.empty() && TrackId == trackId(now.track);
        if (now.canSeek && current && Position >= 0 && Position <= now.lengthUs)
            window.setPosition(now.track, Position);
    });
}

// A local file opens as a file handed to the program does; any other URI
// is refused, as SupportedUriSchemes says, and so is every URI while the
// program is ending.
void PlayerAdaptor::OpenUri(const QString& Uri, const QDBusMessage& call)
{
    const QUrl uri(Uri, QUrl::StrictMode);
    const auto refuse = [&](QDBusError::ErrorType type, const QString& text) {
        call.setDelayedReply(true);
        bus_.send(call.createErrorReply(type, text));
    };
    if (!uri.isLocalFile()) {
        refuse(QDBusError::NotSupported, QStringLiteral("Tonvale Player opens local files only: ") + Uri);
        return;
    }
    if (window_.snapshot().ending) {
        refuse(QDBusError::Failed, QStringLiteral("Tonvale Player is ending and opens no files now"));
        return;
    }
    intents_.post([uri](PlayerWindow& window, const Snapshot&) { window.openUri(uri); });
}

}  // namespace mpris
