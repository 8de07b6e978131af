/*
 * Works out the gain that brings a MIDI song to a common loudness, and measures songs on a
 * background thread. Requests wait in two queues under mutex_; the thread takes them off, renders
 * a song's beginning through a meter and puts the result in cache_, where gainFor looks it up.
 * Without a usable result, gainFor falls back on a gain chosen by the SoundFont's file name.
 * Destruction stops a running measurement, drops the songs still queued and joins the thread.
 */
#include "media/sources/MidiLoudness.h"

#include "media/MediaError.h"
#include "media/loudness/LoudnessMeter.h"
#include "media/output/AudioOutput.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/Source.h"
#include "media/sources/SynthHost.h"

#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace media {
namespace {

constexpr int kBlockFrames = 4096;
// A measured gain goes no further: a song of a few faint notes is not lifted
// into noise, a very loud one not pushed down into silence.
constexpr double kLowestGainDb = -12;
constexpr double kHighestGainDb = 24;

struct SoundFontGain {
    const char* fileName;
    double db;
};
// Measured with the ten real songs of bench/loudness: what brings their median to kTargetLufs.
constexpr SoundFontGain kSoundFontGains[] = {
    {"TimGM6mb.sf2", 7.5}, {"FluidR3_GM.sf2", 4.5}, {"FluidR3_GM.sf3", 4.5}};
constexpr double kOtherSoundFontGainDb = 6;

void runAsIdle()
{
    pthread_setname_np(pthread_self(), "tonvale-loudness");
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace

std::optional<SongKey> songKey(const std::string& path, const std::string& soundFont)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    const int64_t modified = int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    return SongKey{path, static_cast<uint64_t>(status.st_size), modified, soundFontIdentity(soundFont)};
}

double soundFontGainDb(const std::string& soundFont)
{
    std::error_code error;
    // Links are followed, so a link named default.sf2 to FluidR3_GM.sf2 gets 4.5 dB. When the path
    // cannot be resolved, the name as given is compared.
    const auto real = std::filesystem::canonical(soundFont, error);
    const std::string name = (error ? std::filesystem::path(soundFont) : real).filename().string();
    for (const SoundFontGain& known : kSoundFontGains) {
        if (name == known.fileName) return known.db;
    }
    return kOtherSoundFontGainDb;
}

std::optional<double> measureLoudness(Source& song, const std::atomic<bool>* stop)
{
    song.seekMs(0);
    LoudnessMeter meter(kOutputRate);
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * kOutputChannels);
    // A total of 10000 frames would be rendered as 4096, 4096 and 1808. A block that comes back
    // short marks the song's end and is metered before the loop stops.
    for (int64_t left = int64_t{kOutputRate} * kMeasuredMs / 1000; left > 0;) {
        if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
        const int wanted = static_cast<int>(std::min<int64_t>(left, kBlockFrames));
        const int count = song.render(block.data(), wanted);
        meter.add(block.data(), static_cast<size_t>(count));
        if (count < wanted) break;
        left -= count;
    }
    return meter.integratedLufs();
}

MidiLoudness::MidiLoudness(std::string cacheFile) : cache_(std::move(cacheFile)) {}

MidiLoudness::~MidiLoudness()
{
    {
        // Without the mutex the change could fall between the scan's test of its wait condition
        // and its going to sleep, and join would then wait for ever.
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (scanner_.joinable()) scanner_.join();
}

float MidiLoudness::gainFor(const SongKey& key)
{
    const std::optional<double> lufs = cache_.find(key);
    // A song at -30 LUFS needs -18 + 30 = 12 dB, a factor of about 3.98; one at -50 would need 32
    // and is held at 24. A silent song's -infinity takes the SoundFont's gain, where the clamp
    // would have given it the full 24 dB.
    const double db = lufs && std::isfinite(*lufs)
                          ? std::clamp(kTargetLufs - *lufs, kLowestGainDb, kHighestGainDb)
                          : soundFontGainDb(key.soundFont.substr(0, key.soundFont.find(':')));
    return static_cast<float>(std::pow(10.0, db / 20));
}

void MidiLoudness::measureInBackground(const std::string& path)
{
    {
        const std::lock_guard lock(mutex_);
        // The song being measured stays in the queue until it is done, so a second request for it
        // is dropped too.
        if (std::find(queue_.begin(), queue_.end(), path) != queue_.end()) return;
        queue_.push_back(path);
        startScan();
    }
    wake_.notify_one();
}

void MidiLoudness::storeInBackground(const SongKey& key, double lufs)
{
    {
        const std::lock_guard lock(mutex_);
        stores_.emplace_back(key, lufs);
        startScan();
    }
    wake_.notify_one();
}

// With mutex_ held.
void MidiLoudness::startScan()
{
    // The thread stays joinable until the destructor joins it, so only one is started.
    if (!scanner_.joinable()) scanner_ = std::thread([this] { scan(); });
}

void MidiLoudness::measureNow(const std::string& path)
{
    SynthHost synth(kOutputRate);
    measureAndStore(path, synth, nullptr);
}

void MidiLoudness::measureAndStore(const std::string& path, SynthHost& synth, const std::atomic<bool>* stop)
{
    const auto song = openMediaSource(path, synth);
    if (song->deviceType() != DeviceType::Sequencer) return;
    const auto key = songKey(path, synth.soundFont());
    if (!key || cache_.find(*key)) return;
    // A measurement given up on leaves no entry, so a later request starts it afresh.
    if (const auto lufs = measureLoudness(*song, stop)) cache_.store(*key, *lufs);
}

// The scan's thread: stores first (they are quick), then measures, with a
// synth for as long as songs wait to be measured. Stores still waiting when
// the player goes are made before the thread ends.
void MidiLoudness::scan()
{
    runAsIdle();
    std::optional<SynthHost> synth;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!stores_.empty()) {
            // Copied, because pop_front destroys the element before the store is made.
            const auto [key, lufs] = stores_.front();
            stores_.pop_front();
            lock.unlock();
            cache_.store(key, lufs);
            lock.lock();
        } else if (quit_) {
            break;
        } else if (!queue_.empty()) {
            const std::string path = queue_.front();
            lock.unlock();
            try {
                if (!synth) synth.emplace(kOutputRate);
                measureAndStore(path, *synth, &quit_);
            } catch (const EMCIDeviceError&) {
                // No synth or no readable song: it plays, or fails, as it would unmeasured.
            }
            lock.lock();
            // Removed after a failed open too, so that the same song is not tried again and again.
            // Other threads only append, so the front is still this path.
            queue_.pop_front();
        } else if (synth) {
            lock.unlock();  // the synth goes without the lock held
            synth.reset();
            lock.lock();
        } else {
            wake_.wait(lock, [this] { return quit_ || !queue_.empty() || !stores_.empty(); });
        }
    }
    lock.unlock();
}

}  // namespace media
