#pragma once
// The media player: opens a Wave or MIDI file (the device is chosen from the
// file's content), plays, pauses, seeks and closes it, reports length and
// position in milliseconds, and tells the owner through completion notices
// how each play ended.
//
// Every operation is called on one thread, the owner's (the UI thread). The
// player runs a watcher thread ("tonvale-watch") that notices the end of the
// media and a lost output; each open device has its feeder thread, and the
// audio output its own thread.

#include "media/AudioOutput.h"
#include "media/DeviceMode.h"
#include "media/DeviceType.h"
#include "media/EndSignal.h"
#include "media/MediaError.h"
#include "media/MediaKind.h"
#include "media/Notice.h"
#include "media/SdlOutput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace media {

class Stream;
class SynthHost;

using OutputFactory = std::function<std::shared_ptr<AudioOutput>()>;

class MediaPlayer {
public:
    // Loads no SoundFont: see startSoundFontLoad.
    explicit MediaPlayer(OutputFactory outputFactory = openSdlOutput);
    // Closes an open device, stops the player's threads, drops notices not yet sent.
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Starts loading the SoundFont in the background and returns at once;
    // does nothing once a load has started. Call it as soon as a MIDI file can
    // be wanted. A MIDI open waits for the load (starting it if needed).
    void startSoundFontLoad();

    void setNoticeSink(NoticeSink sink);

    // Closes an open device first, then opens `path` on the device its
    // content calls for (see mediaKindOf), at the start of the media.
    // Raises EMCIDeviceError.
    void open(const std::string& path);
    void close();
    // Plays from the position to the end (from the start when at the end and
    // auto-rewind is on) and asks for a completion notice.
    void play();
    // Playing: pauses. Paused: resumes, asking for a completion notice.
    void pause();
    // Moves to `ms` (no further than the length); the device is then stopped.
    void seek(uint32_t ms);
    void setTimeFormatMilliseconds();
    // On by default.
    void setAutoRewind(bool on) { autoRewind_ = on; }
    bool autoRewind() const { return autoRewind_; }

    DeviceMode mode() const;
    bool deviceOpen() const;
    uint32_t length() const;
    uint32_t position() const;
    DeviceType deviceType() const;  // None when no device is open

    // On the owner's thread when a notice is delivered: its result judged
    // again, so that a notice of a play that is no longer the current one
    // (closed, reopened, paused, sought or played again since) is never successful.
    NoticeResult judge(const Notice& notice) const;

private:
    enum class State {
        Closed,   // no device
        Stopped,  // open, not sounding
        Playing,  // open, attached to the output
        Paused,   // open, detached, resumes where it was
        Ended,    // open, stopped at the end of the media
    };

    State currentState() const;
    uint32_t streamPositionMs(int framesStillHeld) const;
    void requireOpen() const;
    void ensureOutput();
    State endGeneration(NoticeResult resultForRunningPlay, State next);
    void startPlay();
    void failPlay();
    void moveTo(uint32_t ms);
    void watch();
    void onEndHanded(uint64_t cue);
    void checkOutput();
    void pauseOutputWhenIdle();
    void send(Notice notice);

    OutputFactory outputFactory_;
    bool autoRewind_ = true;
    std::shared_ptr<SynthHost> synth_;
    std::shared_ptr<AudioOutput> output_;
    std::unique_ptr<EndSignal> endSignal_;
    std::unique_ptr<Stream> stream_;
    uint64_t nextCue_ = 0;

    // Guarded by mutex_: shared with the watcher thread.
    mutable std::mutex mutex_;
    State state_ = State::Closed;
    uint64_t generation_ = 0;
    uint64_t cue_ = 0;            // the start the open stream plays from
    uint32_t stoppedAtMs_ = 0;    // position while Stopped
    std::array<NoticeResult, 64> endedAs_{};  // how recent plays were cut short
    NoticeSink sink_;
    bool quit_ = false;

    int idleWatches_ = 0;  // checks in a row with nothing playing

    std::thread watcher_;
};

}  // namespace media
