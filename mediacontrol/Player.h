#pragma once
// The media player control, the window's member Player (ui/form/Player1.h):
// the window's names (FileName, Tag, AutoRewind, TimeFormat, Notify,
// OnNotify, NotifyValue, Open, Play, ...) over the engine's player
// (media/player/MediaPlayer.h). It never shows.
//
// Everything here runs on the UI thread except the engine's notice sink. The
// sink is the one place where the engine's threads meet the event loop: it
// only posts a queued call to this object, and the notice is judged when that
// call runs, so a notice of a play cut short after it was posted is never
// taken for a successful one. The engine is a member: it is destroyed (its
// threads joined) before this object, and calls still queued are dropped
// with it, so no notice arrives after the control is gone.

#include "media/player/MediaPlayer.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mediacontrol {

enum class TimeFormat { Milliseconds };

class Player : public QObject {
public:
    explicit Player(media::OutputFactory outputFactory, QObject* parent = nullptr);

    // The file the next Open uses.
    std::string FileName;
    // The current track: the slot that Play opens. 1 at start.
    int Tag = 1;
    // Whether a completion notice raises OnNotify (it is recorded either way).
    bool Notify = true;
    // Raised on the UI thread for each completion notice, after NotifyValue
    // holds its result. The argument is this control.
    std::function<void(QObject* sender)> OnNotify;

    // Opens FileName (closing an open device first); the system's mixer shows
    // the sound as `title` (empty: the application's name). Raises
    // media::EMCIDeviceError.
    void Open(const std::string& title = {});
    void Close();
    void Play();
    void Pause();
    void Seek(uint32_t ms);
    void setTimeFormat(TimeFormat format);
    void setAutoRewind(bool on) { engine_.setAutoRewind(on); }
    bool AutoRewind() const { return engine_.autoRewind(); }
    // The output gain, 0 to 1, kept for every track: the desktop's volume.
    void setVolume(double gain) { engine_.setVolume(gain); }
    double Volume() const { return engine_.volume(); }

    media::DeviceMode Mode() const { return engine_.mode(); }
    bool DeviceOpen() const { return engine_.deviceOpen(); }
    uint32_t Length() const { return engine_.length(); }
    uint32_t Position() const { return engine_.position(); }
    // The result of the last completion notice, judged when it was delivered.
    media::NoticeResult NotifyValue() const { return notifyValue_; }

    // The file to follow the track playing without a break (see
    // MediaPlayer::setNext); empty: none.
    void setNext(const std::string& path) { engine_.setNext(path); }
    // For the notice being handled, judged successful: whether the engine
    // went on by itself to `path`, which is then the open device, playing
    // (see MediaPlayer::wentOnTo).
    bool wentOnTo(const std::string& path) { return engine_.wentOnTo(lastNotice_, path); }
    // Whether the file to follow is opened and ready to follow; tests wait on it.
    bool nextReady() const { return engine_.nextReady(); }

    // Starts loading the SoundFont in the background, from the event loop,
    // when `path` is named as a MIDI file or holds one; returns at once.
    void prepareFor(std::string_view path);
    // Whether the engine has started loading the SoundFont.
    bool soundFontLoadStarted() const { return engine_.soundFontLoadStarted(); }

    // Notices posted to the event loop and not yet delivered; any thread.
    // Tests wait on it to cut a play short between its end and its notice.
    int postedNotices() const { return posted_.load(); }

private:
    void deliver(const media::Notice& notice);
    void startSoundFontLoad();

    bool soundFontAsked_ = false;  // the load's start is posted or done
    media::NoticeResult notifyValue_ = media::NoticeResult::Successful;
    media::Notice lastNotice_;  // the one NotifyValue judged
    std::atomic<int> posted_{0};
    media::MediaPlayer engine_;
};

}  // namespace mediacontrol
