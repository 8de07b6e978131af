#include "media/sources/SampledSource.h"

#include "media/MediaError.h"
#include "media/libraries/SndfileLibrary.h"
#include "media/output/AudioOutput.h"
#include "media/sources/ChannelMixdown.h"
#include "media/sources/FullScale.h"
#include "media/sources/Resampler.h"
#include "media/sources/SndfileHandle.h"
#include "media/sources/UnknownLength.h"
#include "regularfile/UniqueFd.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace media {
namespace {

constexpr sf_count_t kReadFrames = 1024;  // file frames read at a time

// Reads the file, mixes its channels to stereo and, unless the file is at the
// output rate already, converts the rate; a stereo file at the output rate is
// handed over sample for sample. Made on the owner's thread; seekMs and render
// run on the feeder thread.
class SampledSource : public Source {
public:
    SampledSource(regularfile::UniqueFd fd, SndfileHandle file, const SF_INFO& info,
                  std::optional<Resampler> resampler)
        : fd_(std::move(fd)),
          file_(std::move(file)),
          info_(info),
          resampler_(std::move(resampler))
    {
        if (info_.channels != kOutputChannels)
            fileFrames_.resize(static_cast<size_t>(kReadFrames * info_.channels));
        if (resampler_) pending_.resize(static_cast<size_t>(kReadFrames * kOutputChannels));
    }

    DeviceType deviceType() const override { return DeviceType::WaveAudio; }

    // Whole seconds and the rest apart, so that no frame count overflows.
    uint32_t lengthMs() const override
    {
        const int64_t frames = std::max<int64_t>(info_.frames, 0);
        const int64_t seconds = frames / info_.samplerate;
        if (seconds >= UINT32_MAX / 1000) return UINT32_MAX;
        return static_cast<uint32_t>(seconds * 1000 + frames % info_.samplerate * 1000 / info_.samplerate);
    }

    void seekMs(uint32_t ms) override
    {
        const sf_count_t frame =
            std::min<sf_count_t>(static_cast<sf_count_t>(ms) * info_.samplerate / 1000, info_.frames);
        sndfile().sf_seek(file_.get(), frame, SEEK_SET);  // a file that cannot seek stays where it is
        // The resampler starts afresh from the new place, as at the start of the file.
        if (resampler_) resampler_->clear();
        pendingStart_ = pendingEnd_ = 0;
        inputEnded_ = false;
    }

    // One resampler carries a signal cut into two files at the same rate
    // across the cut: flushed at the first file's end, it would let the
    // signal fall to silence there and rise again from it.
    void setFollower(Source* next) override
    {
        const auto* follower = dynamic_cast<const SampledSource*>(next);
        // Not once the flush has begun: a flushed resampler takes no more input.
        carriesOn_ = resampler_ && !inputEnded_ && follower && follower->resampler_ &&
                     follower->info_.samplerate == info_.samplerate;
    }

    bool takeOver(Source& previous) override
    {
        auto* before = dynamic_cast<SampledSource*>(&previous);
        // The fresh resampler goes to the one before, which clears it if it is sought again.
        if (before && before->carriesOn_) resampler_.swap(before->resampler_);
        return true;
    }

    int render(float* out, int frames) override
    {
        if (!resampler_) return static_cast<int>(readStereo(out, frames));
        int produced = 0;
        while (produced < frames) {
            if (pendingStart_ == pendingEnd_ && !inputEnded_) refill();
            if (inputEnded_ && carriesOn_) break;  // the follower's frames go on through the filter
            float* to = out + static_cast<ptrdiff_t>(produced) * kOutputChannels;
            const size_t room = static_cast<size_t>(frames - produced);
            // After the file's last frame, what the filter holds back comes out.
            const size_t made = inputEnded_ ? resampler_->drain(to, room) : convertPending(to, room);
            if (inputEnded_ && made == 0) break;
            produced += static_cast<int>(made);
        }
        return produced;
    }

private:
    // Up to `frames` stereo frames of the file at its own rate; fewer only at its end.
    sf_count_t readStereo(float* out, sf_count_t frames)
    {
        if (info_.channels == kOutputChannels) return sndfile().sf_readf_float(file_.get(), out, frames);
        sf_count_t done = 0;
        while (done < frames) {
            const sf_count_t asked = std::min(frames - done, kReadFrames);
            const sf_count_t got = sndfile().sf_readf_float(file_.get(), fileFrames_.data(), asked);
            mixToStereo(fileFrames_.data(), info_.channels, out + done * kOutputChannels,
                        static_cast<size_t>(got));
            done += got;
            if (got < asked) break;
        }
        return done;
    }

    // Reads the next block of the file for the resampler; notes the end when
    // there is none. A NaN or an infinity would spread through the filter to
    // the frames around it, so the block is brought within full scale first.
    void refill()
    {
        pendingStart_ = 0;
        pendingEnd_ = static_cast<size_t>(readStereo(pending_.data(), kReadFrames));
        keepWithinFullScale(pending_.data(), pendingEnd_ * kOutputChannels);
        inputEnded_ = pendingEnd_ == 0;
    }

    size_t convertPending(float* out, size_t frames)
    {
        const Resampler::Progress progress = resampler_->process(
            pending_.data() + pendingStart_ * kOutputChannels, pendingEnd_ - pendingStart_, out, frames);
        pendingStart_ += progress.consumed;
        return progress.produced;
    }

    regularfile::UniqueFd fd_;  // declared first so that it is closed after the file
    SndfileHandle file_;
    SF_INFO info_;
    std::optional<Resampler> resampler_;  // none when the file is at the output rate
    std::vector<float> fileFrames_;       // a block as the file holds it, for files that are not stereo
    std::vector<float> pending_;          // stereo frames read for the resampler
    size_t pendingStart_ = 0;             // the first of them it has not taken yet
    size_t pendingEnd_ = 0;
    bool inputEnded_ = false;  // the file's last frame has gone into the resampler
    bool carriesOn_ = false;   // the follower takes the resampler over, unflushed
};

[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw EMCIDeviceError("\"" + path + "\" " + what);
}

}  // namespace

std::unique_ptr<Source> openSampledSource(int descriptor, const std::string& path)
{
    regularfile::UniqueFd fd(descriptor);
    SF_INFO info{};
    // The descriptor stays ours (close_desc false) so that it is closed once, on every path.
    SndfileHandle file(sndfile().sf_open_fd(fd.get(), SFM_READ, &info, SF_FALSE));
    if (!file) {
        const int error = sndfile().sf_error(nullptr);
        if (error == SF_ERR_UNRECOGNISED_FORMAT) fail(path, "is not a sound or MIDI file this player knows");
        const char* text = sndfile().sf_error_number(error);
        fail(path, std::string("cannot be played: ") + (text && *text ? text : kUnknownErrorText));
    }
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1) {
        fail(path, "has " + std::to_string(info.channels) + " channels at " +
                       std::to_string(info.samplerate) + " Hz, which this player cannot play");
    }
    if (info.frames == SF_COUNT_MAX) {
        const SndfileReopen reopen = [&fd]() -> SndfileHandle {
            SF_INFO again{};
            if (::lseek(fd.get(), 0, SEEK_SET) != 0) return nullptr;
            return SndfileHandle(sndfile().sf_open_fd(fd.get(), SFM_READ, &again, SF_FALSE));
        };
        info.frames = findFrames(file, reopen, info.channels);
        if (!file) fail(path, "cannot be played: it could not be read again after finding its length");
    }
    // Wave files hold integers scaled to [-1, 1]; keep them there as floats.
    sndfile().sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::optional<Resampler> resampler;
    if (info.samplerate != kOutputRate) {
        try {
            resampler.emplace(info.samplerate, kOutputRate, kOutputChannels);
        } catch (const std::runtime_error& e) {
            fail(path, std::string("cannot be played: ") + e.what());
        }
    }
    return std::make_unique<SampledSource>(std::move(fd), std::move(file), info, std::move(resampler));
}

}  // namespace media
