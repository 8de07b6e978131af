// The system's audio output through SDL2, kept open between tracks.
//
// SDL2 is loaded at run time (SdlLibrary.h), by the first output or earlier
// by preloadMediaLibraries.
//
// How the mixer names the output: SDL's application name and stream role,
// and the sound server's icon property, from the environment; the stream's
// name from SDL's hint, set just before each output opens to the name the
// output was asked for.
//
// How much is still to be heard: SDL gives no latency figure, so the output is
// taken to hold the one period it was last handed, played out in real time
// from the moment the callback handed it over.

#include "media/output/SdlOutput.h"

#include "media/MediaError.h"
#include "media/libraries/SdlLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace media {
namespace {

constexpr Uint16 kWantedPeriodFrames = 2048;  // about 43 ms; the device may grant another size

// What identifyAudioOutput was given: the stream's name when an output is
// given none.
struct ApplicationName {
    std::mutex mutex;
    std::string name;
};

ApplicationName& applicationName()
{
    static ApplicationName application;
    return application;
}

std::string streamNameOr(const std::string& streamName)
{
    if (!streamName.empty()) return streamName;
    ApplicationName& application = applicationName();
    std::lock_guard lock(application.mutex);
    return application.name;
}

[[noreturn]] void raise(const std::string& reason)
{
    throw EMCIDeviceError("No audio output could be opened: " +
                          (reason.empty() ? kUnknownErrorText : reason));
}

// SDL's audio subsystem, initialised while an output lives (SDL counts them).
class AudioSubsystem {
public:
    AudioSubsystem()
    {
        try {
            sdl();  // SDL2 itself, loaded by the first output unless preloaded
        } catch (const EMCIDeviceError& e) {
            raise(e.what());
        }
        // SDL's audio brings up its event queue, which would take SIGINT and
        // SIGTERM from the program for quit events that nobody here reads.
        sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) raise(sdl().SDL_GetError());
    }
    ~AudioSubsystem() { sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
};

// An open SDL audio device, closed (and its thread joined) when it goes.
class AudioDevice {
public:
    AudioDevice(const SDL_AudioSpec& want, SDL_AudioSpec& have, const std::string& streamName)
        : id_(open(want, have, streamName))
    {
        if (id_ == 0) raise(sdl().SDL_GetError());
    }
    ~AudioDevice() { sdl().SDL_CloseAudioDevice(id_); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    SDL_AudioDeviceID id() const { return id_; }

private:
    static SDL_AudioDeviceID open(const SDL_AudioSpec& want, SDL_AudioSpec& have,
                                  const std::string& streamName)
    {
        // Read as the device opens; empty leaves SDL's own ("Audio Stream").
        sdl().SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, streamNameOr(streamName).c_str());
        // Only the period may differ from what is asked; SDL converts the
        // format to the device's own.
        return sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }

    SDL_AudioDeviceID id_;
};

SDL_AudioSpec wantedSpec(SDL_AudioCallback callback, void* userdata)
{
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = kWantedPeriodFrames;
    want.callback = callback;
    want.userdata = userdata;
    return want;
}

class SdlOutput : public AudioOutput {
public:
    // The device starts paused (SDL opens it so) until a feed is attached.
    explicit SdlOutput(const std::string& streamName)
        : device_(wantedSpec(&SdlOutput::callback, this), granted_, streamName)
    {
    }

    void setFeed(AudioFeed* feed) override
    {
        sdl().SDL_LockAudioDevice(device_.id());  // waits for a callback in progress
        feed_ = feed;
        if (feed) sdl().SDL_PauseAudioDevice(device_.id(), 0);
        sdl().SDL_UnlockAudioDevice(device_.id());
    }

    int periodFrames() const override { return granted_.samples; }

    int framesStillHeld(int handed, std::chrono::steady_clock::time_point at) const override
    {
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - at);
        // Anything past a second is as good as a second: a period is far shorter.
        const int64_t played =
            std::clamp<int64_t>(since.count(), 0, 1'000'000'000) * kOutputRate / 1'000'000'000;
        return static_cast<int>(std::max<int64_t>(0, handed - played));
    }

    bool lost() const override { return sdl().SDL_GetAudioDeviceStatus(device_.id()) == SDL_AUDIO_STOPPED; }

private:
    // SDL's audio thread, under the device lock: hands the feed's frames over,
    // or silence. SDL goes on calling it after the device went away, which is
    // where the loss is noticed and told to the feed, once.
    static void SDLCALL callback(void* userdata, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlOutput*>(userdata);
        const int frames = bytes / static_cast<int>(kOutputChannels * sizeof(float));
        if (self->feed_) {
            self->feed_->fill(reinterpret_cast<float*>(stream), frames);
        } else {
            std::memset(stream, 0, static_cast<size_t>(bytes));
        }
        if (!self->lossTold_ && self->feed_ && self->lost()) {
            self->lossTold_ = true;
            self->feed_->outputLost();
        }
    }

    AudioSubsystem subsystem_;  // first in, last out
    SDL_AudioSpec granted_{};
    AudioDevice device_;
    AudioFeed* feed_ = nullptr;  // changed only under SDL's device lock
    bool lossTold_ = false;      // the callback's own
};

}  // namespace

std::shared_ptr<AudioOutput> openSdlOutput(const std::string& streamName)
{
    return std::make_shared<SdlOutput>(streamName);
}

// SDL reads a hint from the environment variable of its name; the sound
// server's client library adds PULSE_PROP_* variables to the properties of
// every connection, and the server gives them to the connection's streams.
void identifyAudioOutput(const char* application, const char* iconName)
{
    setenv(SDL_HINT_APP_NAME, application, 0);
    // SDL's PipeWire driver passes the role on (in PipeWire's spelling); its
    // PulseAudio driver does not, so the role goes as a property as well.
    setenv(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "Music", 0);
    setenv("PULSE_PROP_media.role", "music", 0);
    setenv("PULSE_PROP_application.icon_name", iconName, 0);
    ApplicationName& name = applicationName();
    std::lock_guard lock(name.mutex);
    name.name = application;
}

}  // namespace media
