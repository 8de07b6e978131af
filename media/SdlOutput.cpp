// The system's audio output through SDL2, opened once and kept between tracks.
//
// How much is still to be heard: SDL gives no latency figure, so the output is
// taken to hold the one period it was last handed, played out in real time
// from the moment the callback handed it over. Frames still held are the
// period less what that time has played.

#include "media/SdlOutput.h"

#include "media/MediaError.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace media {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Uint16 kPeriodFrames = 1024;  // about 21 ms

class SdlOutput : public AudioOutput {
public:
    SdlOutput()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) raise();
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = kOutputChannels;
        want.samples = kPeriodFrames;
        want.callback = &SdlOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to the device's own format itself.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            raise(reason);
        }
        period_ = have.samples;
    }

    ~SdlOutput() override
    {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void setFeed(AudioFeed* feed) override
    {
        SDL_LockAudioDevice(device_);  // waits for a callback in progress
        feed_ = feed;
        if (feed) SDL_PauseAudioDevice(device_, 0);
        SDL_UnlockAudioDevice(device_);
    }

    void pauseIfIdle() override
    {
        SDL_LockAudioDevice(device_);  // so that a feed attached meanwhile keeps it running
        if (!feed_) SDL_PauseAudioDevice(device_, 1);
        SDL_UnlockAudioDevice(device_);
    }

    int framesStillHeld() const override { return std::max<int64_t>(0, period_ - framesPlayedOfLastPeriod()); }

    bool lost() const override { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

private:
    [[noreturn]] static void raise(const std::string& reason = SDL_GetError())
    {
        throw EMCIDeviceError("No audio output could be opened: " + (reason.empty() ? kUnknownErrorText : reason));
    }

    int64_t framesPlayedOfLastPeriod() const
    {
        const auto since = Clock::now().time_since_epoch().count() - lastCallback_.load(std::memory_order_relaxed);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::duration(since)).count();
        // Anything past a second is as good as a second: a period is far shorter.
        return std::min<int64_t>(ns, 1'000'000'000) * kOutputRate / 1'000'000'000;
    }

    // SDL's audio thread: hands the feed's frames over, or silence.
    static void SDLCALL callback(void* userdata, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlOutput*>(userdata);
        self->lastCallback_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        const int frames = bytes / static_cast<int>(kOutputChannels * sizeof(float));
        if (self->feed_) {
            self->feed_->fill(reinterpret_cast<float*>(stream), frames);
        } else {
            std::memset(stream, 0, static_cast<size_t>(bytes));
        }
    }

    SDL_AudioDeviceID device_ = 0;
    int period_ = kPeriodFrames;
    AudioFeed* feed_ = nullptr;  // changed only under SDL's device lock
    std::atomic<Clock::rep> lastCallback_{0};
};

}  // namespace

std::shared_ptr<AudioOutput> openSdlOutput() { return std::make_shared<SdlOutput>(); }

}  // namespace media
