#include "media/sources/UnknownLength.h"

#include <vector>

namespace media {
namespace {

constexpr sf_count_t kFirstProbe = sf_count_t{1} << 16;   // frames
constexpr sf_count_t kMostProbed = sf_count_t{1} << 46;   // beyond any file's frames
constexpr sf_count_t kMostCounted = sf_count_t{1} << 22;  // frames read after the last place reached
constexpr sf_count_t kCountFrames = 4096;                 // frames read at a time

class Prober {
public:
    Prober(SndfileHandle& file, const SndfileReopen& reopen) : file_(file), reopen_(reopen) {}

    // Whether a seek reaches `frame`; if not, the file is opened again at its start.
    bool reaches(sf_count_t frame)
    {
        if (file_ && sndfile().sf_seek(file_.get(), frame, SEEK_SET) == frame) return true;
        file_ = reopen_();
        return false;
    }

    // The frames read from where the file is to its end, up to `most`.
    sf_count_t countToEnd(int channels, sf_count_t most)
    {
        std::vector<float> block(static_cast<size_t>(kCountFrames * channels));
        sf_count_t counted = 0;
        while (file_ && counted < most) {
            const sf_count_t got = sndfile().sf_readf_float(file_.get(), block.data(), kCountFrames);
            if (got <= 0) break;
            counted += got;
        }
        return counted;
    }

private:
    SndfileHandle& file_;
    const SndfileReopen& reopen_;
};

}  // namespace

sf_count_t findFrames(SndfileHandle& file, const SndfileReopen& reopen, int channels)
{
    Prober prober(file, reopen);
    sf_count_t reached = 0;           // a frame a seek reaches
    sf_count_t beyond = kFirstProbe;  // one it may not
    while (beyond < kMostProbed && prober.reaches(beyond)) {
        reached = beyond;
        beyond *= 2;
    }
    while (beyond - reached > 1) {
        const sf_count_t middle = reached + (beyond - reached) / 2;
        if (prober.reaches(middle))
            reached = middle;
        else
            beyond = middle;
    }
    // Seeks may fail short of the end (FLAC's last blocks): the rest is read.
    // A file that no seek reaches into is read from its start.
    if (reached > 0 && !prober.reaches(reached)) reached = 0;
    const sf_count_t frames = reached + prober.countToEnd(channels, kMostCounted);
    prober.reaches(0);
    return frames;
}

}  // namespace media
