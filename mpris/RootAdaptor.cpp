#include "mpris/RootAdaptor.h"

namespace mpris {

RootAdaptor::RootAdaptor(QObject* object, IntentQueue& intents)
    : QDBusAbstractAdaptor(object),
      intents_(intents)
{
}

QString RootAdaptor::identity() const { return QStringLiteral("Tonvale Player"); }

// The base name of the installed desktop entry, tonvale-player.desktop.
QString RootAdaptor::desktopEntry() const { return QStringLiteral("tonvale-player"); }

QStringList RootAdaptor::supportedUriSchemes() const { return {QStringLiteral("file")}; }

// What the desktop entry lists too (data/MediaTypes.cmake).
QStringList RootAdaptor::supportedMimeTypes() const
{
    return QStringLiteral(TONVALE_MEDIA_TYPES).split(u' ');
}

void RootAdaptor::Raise()
{
    intents_.post([](PlayerWindow& window, const Snapshot&) { window.raise(); });
}

void RootAdaptor::Quit()
{
    intents_.post([](PlayerWindow& window, const Snapshot&) { window.quit(); });
}

}  // namespace mpris
