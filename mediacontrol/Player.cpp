#include "mediacontrol/Player.h"

#include "media/sources/MediaKind.h"

#include <QMetaObject>
#include <QTimer>

namespace mediacontrol {

Player::Player(media::OutputFactory outputFactory, QObject* parent)
    : QObject(parent),
      engine_(std::move(outputFactory))
{
    // Any thread: only posts. The queued call dies with this object.
    engine_.setNoticeSink([this](const media::Notice& notice) {
        posted_.fetch_add(1);
        QMetaObject::invokeMethod(
            this, [this, notice] { deliver(notice); }, Qt::QueuedConnection);
    });
}

void Player::Open(const std::string& title) { engine_.open(FileName, title); }
void Player::Close() { engine_.close(); }
void Player::Play() { engine_.play(); }
void Player::Pause() { engine_.pause(); }
void Player::Seek(uint32_t ms) { engine_.seek(ms); }

void Player::setTimeFormat(TimeFormat format)
{
    switch (format) {
    case TimeFormat::Milliseconds: engine_.setTimeFormatMilliseconds(); break;
    }
}

// The load starts when the event loop next runs, once: asked for while the
// window is being shown (a list named on the command line), it would
// otherwise compete with the window's first map. A path not named as MIDI
// has its content looked at then too (a few bytes read), so that MIDI under
// another name starts the load as early. An Open of a MIDI file before then
// starts the load itself.
void Player::prepareFor(std::string_view path)
{
    if (soundFontAsked_ || path.empty()) return;
    if (media::namedAsMidi(path)) {
        soundFontAsked_ = true;
        QTimer::singleShot(0, this, [this] { startSoundFontLoad(); });
    } else {
        QTimer::singleShot(0, this, [this, file = std::string(path)] {
            if (!soundFontAsked_ && media::holdsMidi(file)) startSoundFontLoad();
        });
    }
}

void Player::startSoundFontLoad()
{
    soundFontAsked_ = true;
    engine_.startSoundFontLoad();
}

// UI thread, from the event loop: judged now, not when the play ended.
void Player::deliver(const media::Notice& notice)
{
    posted_.fetch_sub(1);
    lastNotice_ = notice;
    notifyValue_ = engine_.judge(notice);
    if (Notify && OnNotify) OnNotify(this);
}

}  // namespace mediacontrol
