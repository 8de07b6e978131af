#pragma once
// The engine's player, knowing nothing of Qt (the window reaches it through
// the player control, mediacontrol/Player.h): opens a Wave or MIDI file (the
// device is chosen from the file's content), plays, pauses, seeks and closes
// it, reports length and position in milliseconds, and tells the owner
// through completion notices how each play ended.
//
// Threads. Every operation is called on one thread, the owner's (the UI
// thread). The player runs a watcher thread ("tonvale-watch") that turns the
// end of the media, a failing source and a lost output into notices, and
// closes the output after a few seconds with nothing playing; it blocks while
// there is nothing to do. Each open device has its feeder thread
// ("tonvale-feed"), the audio output its own thread, and the SoundFont is
// loaded on "tonvale-sf-load". The file told to follow (setNext) is opened
// ahead on "tonvale-ahead". Notices reach the sink on the watcher's thread
// or the owner's (see Notice.h).
//
// Going on without a break. The owner may tell the player which file is to
// follow the one open (setNext). The player opens it ahead and, when the
// media ends, goes on rendering that file into the same output, its first
// frame right after the last one. The notice of the end is successful as
// ever and comes when the output reaches that seam; until the owner takes
// the file over (wentOnTo) the device shows the media that ended, stopped
// at its end, as after any end (and an operation meanwhile acts on that
// media as it would then); once taken over, the file it went on to is the
// open device, playing from where the listener is in it.

#include "media/DeviceMode.h"
#include "media/DeviceType.h"
#include "media/MediaError.h"
#include "media/Notice.h"
#include "media/output/AudioOutput.h"
#include "media/output/OutputGain.h"
#include "media/output/SdlOutput.h"
#include "media/player/EngineLimits.h"
#include "media/sources/MediaKind.h"
#include "media/sources/Source.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace media {

class Stream;
class SynthHost;
class WatchSignal;

// Opens an output whose stream the system's mixer shows as `streamName`
// (empty: the application's name); raises EMCIDeviceError.
using OutputFactory = std::function<std::shared_ptr<AudioOutput>(const std::string& streamName)>;
// Opens `path` as a source, a MIDI one with a synth leased from `synths`;
// raises EMCIDeviceError.
using SourceOpener = std::function<std::unique_ptr<Source>(const std::string& path, SynthHost& synths)>;

class MediaPlayer {
public:
    // Loads no SoundFont: see startSoundFontLoad.
    explicit MediaPlayer(OutputFactory outputFactory = openSdlOutput);
    // With sources made by `openSource` in place of the files' own, when
    // given, and the engine's limits set (tests).
    MediaPlayer(OutputFactory outputFactory, SourceOpener openSource, EngineLimits limits = {});
    // Closes an open device, stops the player's threads, drops notices not yet sent.
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Starts loading the SoundFont in the background and returns at once;
    // does nothing once a load has started. Call it as soon as a MIDI file can
    // be wanted. A MIDI open waits for the load (starting it if needed).
    void startSoundFontLoad();
    // Whether the SoundFont load has been started (it may still be running).
    bool soundFontLoadStarted() const;

    void setNoticeSink(NoticeSink sink);

    // Closes an open device first, then opens `path` on the device its
    // content calls for (see mediaKindOf), at the start of the media.
    // An output opened for this device, now or after one was lost or closed
    // while idle, is named `streamName` (a track's title); one already open
    // keeps its name. Raises EMCIDeviceError; no device is open then.
    void open(const std::string& path, const std::string& streamName = {});
    void close();
    // The file to follow the one open, at its end, without a break; an empty
    // path or clearNext(): none. Returns at once; the file is opened in the
    // background, and one that cannot be opened is left out (its open then
    // fails when tried). Ignored while no device is open and while a file
    // the player went on to waits to be taken over. Opening or closing
    // forgets it.
    void setNext(const std::string& path);
    void clearNext() { setNext({}); }
    // Whether the file set to follow has been opened and handed on to follow.
    bool nextReady() const;
    // On the owner's thread, for a notice judged successful: true when at
    // that end the player went on to `path`, the file set to follow, and it
    // still sounds (or is paused). It is then the open device, the play of
    // a new generation; the owner takes it over instead of opening it.
    // False otherwise: the device is as that end left it.
    bool wentOnTo(const Notice& ended, const std::string& path);

    // Plays from the position to the end (from the start when at the end and
    // auto-rewind is on) and asks for a completion notice. Returns at once:
    // the sound starts when the first frames are rendered, and a play whose
    // first frames are not ready within the answer limit fails (a Failure
    // notice; the device is then stopped). A play that cannot start (no
    // output, a source that fails to move) leaves the device stopped,
    // silently.
    void play();
    // Playing: pauses. Paused: resumes, asking for a completion notice.
    void pause();
    // Moves to `ms` (no further than the length); the device is then stopped.
    void seek(uint32_t ms);
    void setTimeFormatMilliseconds();
    // On by default.
    void setAutoRewind(bool on) { autoRewind_ = on; }
    bool autoRewind() const { return autoRewind_; }

    // The output gain, 0 to 1 (outside: the nearer end), for every track
    // from now on: heard from the output's next period. 1 at start.
    void setVolume(double gain) { gain_.set(gain); }
    double volume() const { return gain_.get(); }

    DeviceMode mode() const;
    bool deviceOpen() const;
    uint32_t length() const;
    // Within a play it never goes back.
    uint32_t position() const;
    DeviceType deviceType() const;  // None when no device is open

    // Why the last play that ended as a Failure could not go on; empty
    // before any did.
    std::string playFailure() const;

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
        Ended,    // open, detached, at the end of the media
        WentOn,   // open, at the end of the media, the output playing the file that follows
    };
    using Clock = std::chrono::steady_clock;

    // Owner's thread.
    State currentState() const;
    void requireOpen() const;
    void ensureOutput();
    std::optional<Notice> detachAs(NoticeResult result, State next);
    std::optional<Notice> closeDevice();
    std::optional<Notice> startPlay();
    std::optional<Notice> failPlay(const std::string& why);
    bool moveTo(uint32_t ms);
    void send(const std::optional<Notice>& notice);
    void askAhead();

    // With mutex_ held, any of the player's threads.
    State stateNow() const;
    void noteSeam();
    uint32_t streamPositionMs(const AudioOutput* heldBy) const;
    std::optional<Notice> endGeneration(NoticeResult resultForRunningPlay, State next);
    std::optional<Notice> stopOnFailure(const std::string& why);
    std::optional<Notice> judgeFirstFrames();
    void markIdle();
    void detachFeed();

    // Watcher thread.
    void watch();
    std::optional<Clock::time_point> nextDeadline() const;
    void closeOutputIfIdle();

    // Look-ahead thread.
    void openAhead();

    OutputFactory outputFactory_;
    std::string streamName_;  // owner's: what the open device's outputs are named
    SourceOpener openSource_;
    const EngineLimits limits_;
    std::unique_ptr<SynthHost> synth_;
    std::shared_ptr<WatchSignal> signal_;
    bool autoRewind_ = true;
    OutputGain gain_;  // read by the output's thread through the open stream
    uint64_t nextCue_ = 0;
    bool needsReposition_ = false;  // the last reposition did not come out ready

    // Held while an output is opened or closed, before mutex_: SDL's device
    // list must not change on two threads at once.
    std::mutex outputMutex_;

    // Guarded by mutex_: shared with the watcher thread. Written only by the
    // owner: stream_ (so the owner reads it without the lock).
    mutable std::mutex mutex_;
    std::unique_ptr<Stream> stream_;
    std::shared_ptr<AudioOutput> output_;  // none until needed, and after a while idle
    bool feedAttached_ = false;            // the stream is the output's feed
    int periodFrames_ = 1024;              // of the last output opened
    State state_ = State::Closed;
    uint64_t generation_ = 0;
    uint64_t cue_ = 0;                                 // the start the open stream plays from
    uint32_t stoppedAtMs_ = 0;                         // position while Stopped
    Clock::time_point idleSince_;                      // when the state last left Playing
    std::optional<Clock::time_point> firstFramesDue_;  // while playing, until the first frames are ready
    std::string playFailure_;
    std::array<NoticeResult, 64> endedAs_{};  // how recent plays were cut short
    NoticeSink sink_;
    std::optional<Notice> seamNotice_;  // the end at a seam, to be sent
    bool quit_ = false;
    // The file to follow (setNext) and the look-ahead's work: the request
    // numbers its changes; the look-ahead opens the file of the one asked.
    std::string nextPath_;
    uint64_t nextRequest_ = 0;
    uint64_t aheadAsked_ = 0;
    uint64_t aheadTaken_ = 0;
    uint64_t aheadOffered_ = 0;  // the request whose file was handed to the stream
    std::condition_variable aheadChanged_;

    std::thread watcher_;
    std::thread ahead_;
};

}  // namespace media
