#pragma once
// One open medium on its way to the output: a Source rendered ahead by a feeder
// thread into a lock-free ring, which the output's thread drains; and, when
// the owner offers one, the source that follows it, rendered into the same
// ring right after its last frame (a seam).
//
// Threads: the feeder ("tonvale-feed") renders; fill() and outputLost() run on
// the output's thread; the rest on the player's threads (the owner's, and the
// watcher's for positionMs() and failed()). reposition() and prepareToAttach()
// are called only while the stream is not attached to an output.
//
// A source that raises on the feeder thread fails the stream (the feeder then
// waits for the next reposition) and posts FeedFailed; a feeder that does not
// answer within the answer limit is given up on: reposition() says so, and
// the destructor leaves it to finish on its own. It then owns what it shares
// with the stream, the source with it, and the source owns what it renders
// with (a MIDI source its synth's lease, see SynthHost.h): nothing it can
// still touch is freed under it or handed to another feeder.
//
// A seam, step by step: the follower is offered (offerNext) and the feeder
// tells the source (Source::setFollower); at the source's end the follower
// takes over (Source::takeOver) and renders on; the output is handed the
// seam (WentOn is posted, seamPending() turns true); the player notes it
// (noteSeam) and the owner takes it (takeSeam): from then on the length, the
// type and the position are the follower's. Until then the stream shows the
// source before the seam at its end, and a reposition moves that source
// again (the follower is dropped: takeFollowerDropped()).

#include "media/DeviceType.h"
#include "media/output/AudioOutput.h"
#include "media/output/OutputGain.h"
#include "media/player/WatchSignal.h"
#include "media/sources/Source.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace media {

class Stream : public AudioFeed {
public:
    // The ring between the feeder and the output: about 340 ms rendered ahead.
    static constexpr size_t kRingFrames = 16384;

    enum class Readiness {
        Ready,     // the source has moved to the new position
        Failed,    // the source raised; failure() says what
        NoAnswer,  // the feeder did not answer within the answer limit
    };

    // `gain` scales every frame fill() hands over; it outlives the stream.
    Stream(std::unique_ptr<Source> source, std::shared_ptr<WatchSignal> signal,
           std::chrono::milliseconds answerLimit, const OutputGain& gain);
    ~Stream() override;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Of the source before a seam not taken yet, else of the one that plays. Any thread.
    DeviceType deviceType() const { return deviceType_.load(std::memory_order_acquire); }
    uint32_t lengthMs() const { return lengthMs_.load(std::memory_order_acquire); }

    // Any thread: `next` is to follow the source at its end; null withdraws
    // a follower that has not begun. One offered too late (the source has
    // ended, or a seam is not yet taken) is dropped.
    void offerNext(std::unique_ptr<Source> next);
    // The player's threads, under the player's lock: whether the output has
    // been handed a seam not yet noted; noteSeam() notes it.
    bool seamPending() const;
    void noteSeam();
    // The owner's thread, once the seam is noted: the follower is the
    // stream's source from now on, and its end is posted when it comes.
    void takeSeam();
    // The owner's thread: whether a follower offered was dropped since the
    // last call (see offerNext, reposition).
    bool takeFollowerDropped();

    // Moves to `ms` and waits, at most the answer limit, until the source has
    // moved there (not for its first frames); waits not at all while the
    // feeder is still in the render whose first frames were given up on.
    // `cue` names this start in the events the stream posts. From there, the
    // first `prefillFrames` frames (or the media's end) are the first frames,
    // which fill() waits for before it hands any over.
    Readiness reposition(uint32_t ms, uint64_t cue, int prefillFrames);

    // Whether the first frames from the last reposition are ready (or none
    // will come: the media ended first, or the source raised). Any of the
    // player's threads.
    bool firstFramesReady() const;
    // They did not come in time: the feeder is given up on until they do
    // (see reposition and the destructor). Any of the player's threads.
    void giveUpOnFirstFrames();

    // Whether the source raised since the last reposition, and what it said.
    bool failed() const;
    std::string failure() const;

    // Where the listener is: the start of the last reposition (or 0 from a
    // seam on) plus every frame handed over since, less those of the last
    // fill that `output` still holds; with no output (detached), everything
    // handed over counts as heard. Past a seam not taken yet: the length.
    uint32_t positionMs(const AudioOutput* output) const;

    // Called while detached, before the stream is attached again: an end that
    // went out meanwhile is posted again by the next fill, and the last fill
    // counts as heard.
    void prepareToAttach();

    void fill(float* out, int frames) override;
    void awaitFrames(int frames) override;
    void outputLost() override;

private:
    struct Shared;  // what the feeder thread shares, kept alive by it when it is given up on

    static void feed(const std::shared_ptr<Shared>& shared);

    std::atomic<DeviceType> deviceType_;
    std::atomic<uint32_t> lengthMs_;
    const std::chrono::milliseconds answerLimit_;
    const OutputGain& gain_;
    std::shared_ptr<Shared> shared_;
    bool answering_ = true;  // false once the feeder missed the answer limit
    std::atomic<bool> firstFramesOverdue_{false};
    std::thread feeder_;
};

}  // namespace media
