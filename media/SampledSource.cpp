/*
 * Plays wave audio by reading float frames through libsndfile and, where the rate or channel count
 * differs from the output's, passing them through an SDL audio stream. openSampledSource checks
 * the file and chooses between the two ways; render then either reads straight into the caller's
 * buffer or drains the converter, refilling it from the file whenever it runs dry. A seek has to
 * reset the file position, the converter and the end flag together, because render finds the end
 * from them. The source owns the descriptor, the libsndfile handle and the converter.
 */
#include "media/SampledSource.h"

#include "media/AudioOutput.h"
#include "media/MediaError.h"

#include <SDL.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace media {
namespace {

constexpr int kReadFrames = 1024;
constexpr int kMostChannels = 8;  // what the converter mixes down
constexpr int kOutputFrameBytes = kOutputChannels * sizeof(float);

class SampledSource : public Source {
public:
    SampledSource(int fd, SNDFILE* file, const SF_INFO& info, SDL_AudioStream* converter)
        : fd_(fd), file_(file), info_(info), converter_(converter),
          readBuffer_(static_cast<size_t>(kReadFrames) * static_cast<size_t>(info.channels))
    {
    }

    ~SampledSource() override
    {
        if (converter_) SDL_FreeAudioStream(converter_);
        // The handle goes before the descriptor that it reads through.
        sf_close(file_);
        ::close(fd_);
    }

    DeviceType deviceType() const override { return DeviceType::WaveAudio; }

    uint32_t lengthMs() const override
    {
        // Rounds down: 66150 frames at 44100 Hz are 1500 ms.
        const int64_t ms = static_cast<int64_t>(info_.frames) * 1000 / info_.samplerate;
        return static_cast<uint32_t>(std::min<int64_t>(ms, UINT32_MAX));
    }

    void seekMs(uint32_t ms) override
    {
        const sf_count_t frame = std::min<sf_count_t>(static_cast<sf_count_t>(ms) * info_.samplerate / 1000, info_.frames);
        sf_seek(file_, frame, SEEK_SET);  // a file that cannot seek stays where it is
        // Frames buffered before the seek would otherwise be heard after it, and a flushed_ left
        // set would end the render early after a seek back from the end.
        if (converter_) SDL_AudioStreamClear(converter_);
        flushed_ = false;
    }

    int render(float* out, int frames) override
    {
        if (!converter_) return static_cast<int>(sf_readf_float(file_, out, frames));
        int produced = 0;
        while (produced < frames) {
            // SDL counts in bytes and returns 0 when nothing is converted yet: before the flush
            // that asks for more input, after it that is the end.
            const int got = SDL_AudioStreamGet(converter_, out + produced * kOutputChannels,
                                               (frames - produced) * kOutputFrameBytes);
            if (got > 0) {
                produced += got / kOutputFrameBytes;
            } else if (flushed_ || got < 0) {
                break;
            } else {
                refill();
            }
        }
        return produced;
    }

private:
    // Reads the next block of the file into the converter; at the end, flushes it.
    void refill()
    {
        const sf_count_t read = sf_readf_float(file_, readBuffer_.data(), kReadFrames);
        if (read > 0) {
            SDL_AudioStreamPut(converter_, readBuffer_.data(),
                               static_cast<int>(read * info_.channels * static_cast<sf_count_t>(sizeof(float))));
        } else {
            // The converter may hold back its last frames until it is flushed; render drains them
            // before it stops.
            SDL_AudioStreamFlush(converter_);
            flushed_ = true;
        }
    }

    int fd_;
    SNDFILE* file_;
    SF_INFO info_;
    SDL_AudioStream* converter_;  // none when the file is already in the output format
    std::vector<float> readBuffer_;
    bool flushed_ = false;
};

// Takes over the descriptor and the handle and closes them before raising; `file` is null when the
// open itself failed.
[[noreturn]] void fail(int fd, SNDFILE* file, const std::string& path, const std::string& what)
{
    if (file) sf_close(file);
    ::close(fd);
    throw EMCIDeviceError("\"" + path + "\" " + what);
}

}  // namespace

std::unique_ptr<Source> openSampledSource(int fd, const std::string& path)
{
    SF_INFO info{};
    // The descriptor stays ours (close_desc false) so that it is closed once, on every path.
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!file) {
        const int error = sf_error(nullptr);
        if (error == SF_ERR_UNRECOGNISED_FORMAT) fail(fd, nullptr, path, "is not a sound or MIDI file this player knows");
        const char* text = sf_error_number(error);
        fail(fd, nullptr, path, std::string("cannot be played: ") + (text && *text ? text : kUnknownErrorText));
    }
    // Later code relies on these ranges: the rate is a divisor in lengthMs, and the channel count
    // sizes readBuffer_.
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1) {
        fail(fd, file, path, "has " + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
                       " Hz, which this player cannot play");
    }
    // Wave files hold integers scaled to [-1, 1]; keep them there as floats.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    SDL_AudioStream* converter = nullptr;
    if (info.samplerate != kOutputRate || info.channels != kOutputChannels) {
        converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                       AUDIO_F32SYS, kOutputChannels, kOutputRate);
        if (!converter) {
            fail(fd, file, path, std::string("cannot be converted for the output: ") + SDL_GetError());
        }
    }
    return std::make_unique<SampledSource>(fd, file, info, converter);
}

}  // namespace media
