#pragma once
// EBU R 128 loudness of stereo frames at the output rate (libebur128):
// K-weighting, 400 ms blocks, the absolute and relative gates; and, when
// asked for, the true peak (4 times oversampled).

#include <cstddef>
#include <memory>

namespace media {

class LoudnessMeter {
public:
    enum class Peak { Ignored, TruePeak };

    explicit LoudnessMeter(int sampleRate, Peak peak = Peak::Ignored);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // `frames` interleaved stereo frames.
    void add(const float* frames, size_t count);
    // Integrated loudness in LUFS of what was added; -infinity when all of it
    // was below the absolute gate (-70 LUFS).
    double integratedLufs() const;
    // The highest true peak of either channel in dBTP; Peak::TruePeak only.
    double truePeakDb() const;

private:
    struct State;  // libebur128's, whose type its header does not let us name here
    std::unique_ptr<State> state_;
};

}  // namespace media
