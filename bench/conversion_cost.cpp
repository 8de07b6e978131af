// bench_conversion_cost WAV
//
// CPU time per second of audio of turning the first 60 s of WAV (44.1 kHz
// stereo) into the output's 48 kHz: once through the Source the player plays
// (read, convert), and once for the rate conversion alone, held against SDL's
// audio stream fed 1024 frames at a time, the converter the player used before.
// Five runs of each, the median reported; all on this one thread.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "media/output/AudioOutput.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/Resampler.h"
#include "media/sources/SynthHost.h"

#include <SDL.h>
#include <sndfile.h>

#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kSeconds = 60;
constexpr int kInputRate = 44100;
constexpr int kChunkFrames = 1024;
// At 48 kHz this is 48000 * 60 = 2,880,000 frames.
constexpr int kOutputFrames = media::kOutputRate * kSeconds;

// Counts only the calling thread's CPU time, so time spent waiting for the disk is left out, and
// so would be work done on another thread.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU milliseconds per second of audio of `work`, one value per run.
std::vector<double> msPerSecond(const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const double start = threadCpuMs();
        work();
        // One run handles kSeconds of audio, so a run that takes 120 ms of CPU is recorded as 2 ms
        // per second.
        runs.push_back((threadCpuMs() - start) / kSeconds);
    }
    return runs;
}

// Opening the file and setting up the source happen inside the timed work, so each run pays for
// them as well as for reading and converting.
void renderThroughSource(const std::string& path)
{
    media::SynthHost synth(media::kOutputRate);  // never loaded for a WAV file
    const auto source = media::openMediaSource(path, synth);
    std::vector<float> block(size_t{kChunkFrames} * media::kOutputChannels);
    // Renders whole blocks only: at 48 kHz that is 2813 blocks or 2,880,512 frames, slightly more
    // than 60 s, and a block that comes back short raises.
    for (int done = 0; done < kOutputFrames; done += kChunkFrames) {
        if (source->render(block.data(), kChunkFrames) < kChunkFrames)
            throw std::runtime_error(path + " is too short");
    }
}

// Loads the input into memory ahead of the timed runs, so the converters are measured without any
// file reading.
std::vector<float> readInput(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<float> samples(size_t{kInputRate} * kSeconds * media::kOutputChannels);
    // sf_readf_float counts in frames, not samples, and returns fewer than asked for when the file
    // ends early. A longer file is simply cut at 60 s.
    const sf_count_t read = sf_readf_float(file, samples.data(), kInputRate * kSeconds);
    const bool fits = info.samplerate == kInputRate && info.channels == media::kOutputChannels;
    sf_close(file);
    if (!fits || read != kInputRate * kSeconds)
        throw std::runtime_error(path + " is not 60 s of 44.1 kHz stereo");
    return samples;
}

// Builds a new resampler on each call, so its setup is part of the measured cost and no state
// carries over between runs. The converted audio is overwritten block by block and not kept.
void convertWithResampler(const std::vector<float>& input)
{
    media::Resampler resampler(kInputRate, media::kOutputRate, media::kOutputChannels);
    std::vector<float> out(size_t{kChunkFrames} * media::kOutputChannels);
    const size_t frames = input.size() / media::kOutputChannels;
    // The position moves by what was consumed, not by what was offered. 1024 frames at 44.1 kHz
    // make about 1115 at 48 kHz, more than the output block holds, so a call may take only part of
    // its input.
    for (size_t at = 0; at < frames;) {
        at += resampler
                  .process(input.data() + at * media::kOutputChannels,
                           std::min<size_t>(kChunkFrames, frames - at), out.data(), kChunkFrames)
                  .consumed;
    }
    // The input is used up here, but converted frames may still be held back; they belong to the
    // cost, so they are drawn out until drain gives none.
    while (resampler.drain(out.data(), kChunkFrames) > 0) {}
}

void convertWithSdl(const std::vector<float>& input)
{
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, media::kOutputChannels, kInputRate,
                                                 AUDIO_F32SYS, media::kOutputChannels, media::kOutputRate);
    if (!stream) throw std::runtime_error(SDL_GetError());
    // Twice the chunk leaves room for the higher output rate, where 1024 input frames become about
    // 1115.
    std::vector<float> out(size_t{kChunkFrames} * media::kOutputChannels * 2);
    constexpr int kChunkBytes = kChunkFrames * media::kOutputChannels * sizeof(float);
    for (size_t at = 0; at < input.size(); at += size_t{kChunkFrames} * media::kOutputChannels) {
        SDL_AudioStreamPut(stream, input.data() + at, kChunkBytes);
        // Sizes here are in bytes. The stream is emptied after each put so that converted audio
        // does not pile up in it; 0 means nothing is ready, a negative value an error, and either
        // ends the loop.
        while (SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(float))) > 0) {}
    }
    SDL_FreeAudioStream(stream);
}

void run(const std::string& path)
{
    const auto source = bench::summarize(msPerSecond([&] { renderThroughSource(path); }));
    bench::printRow("WAV render CPU per s of audio, 44.1 kHz stereo to 48 kHz (median of 5)", source.median,
                    "ms");

    // Read once and shared, so both converters work on the same samples.
    const std::vector<float> input = readInput(path);
    const auto ours = bench::summarize(msPerSecond([&] { convertWithResampler(input); }));
    const auto sdl = bench::summarize(msPerSecond([&] { convertWithSdl(input); }));
    // The ratio is ours over SDL's, so a value below 1 means the resampler needs less CPU: 0.5 ms
    // against 1 ms gives 0.5.
    bench::printRow(
        "rate conversion CPU per s of audio, libsoxr HQ vs SDL in 1024-frame chunks (median of 5)",
        ours.median, "ms", bench::Reference{bench::Against::Peer, sdl.median});
    std::fprintf(stderr,
                 "conversion per s of audio, min / max of 5: source %.3f / %.3f ms, libsoxr %.3f / %.3f ms, "
                 "SDL %.3f / %.3f ms\n",
                 source.min, source.max, ours.min, ours.max, sdl.min, sdl.max);
}

}  // namespace

// Exactly one argument is accepted; otherwise the usage line is printed and the status is 2. An
// exception from run ends with status 1.
int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_conversion_cost WAV", 1, 1,
                          [](const bench::Args& a) { run(a[0]); });
}
