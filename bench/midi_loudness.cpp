// bench_midi_loudness SOUNDFONT CACHE_FOLDER SONG...
//
// The loudness of MIDI songs rendered whole with one SoundFont, as
// `tonvale-probe --render` renders them: EBU R 128 integrated loudness and
// true peak (libebur128), before levelling (FluidSynth's own level, as before
// MIDI was levelled), at the SoundFont's gain (a song played before it is
// measured), and at the song's own measured level (a render, which measures
// first, as a play of a measured song plays). Also the first 30 s loudness
// that sets the gain and the CPU its measure took. CACHE_FOLDER becomes
// $XDG_CACHE_HOME, so that each song is measured afresh there (give an empty
// folder). Songs are rendered five at a time.

#include "bench/common/Main.h"
#include "bench/common/Stats.h"
#include "media/loudness/LoudnessMeter.h"
#include "media/output/AudioOutput.h"
#include "media/player/RenderMedia.h"
#include "media/sources/FullScale.h"
#include "media/sources/LeveledSource.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

#include <time.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kParallel = 5;
constexpr int kChunkFrames = 8192;

struct Level {
    double lufs = 0;
    double truePeakDb = 0;
};

struct Row {
    std::string song;
    Level before, unmeasured, after;
    double first30sLufs = 0;
    double measureCpuS = 0;
};

double threadCpuS()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The whole of `source` from its start, kept within full scale as the player's stream does.
Level levelOf(media::Source& source)
{
    media::LoudnessMeter meter(media::kOutputRate, media::LoudnessMeter::Peak::TruePeak);
    std::vector<float> chunk(size_t{kChunkFrames} * media::kOutputChannels);
    source.seekMs(0);
    for (int count = kChunkFrames; count == kChunkFrames;) {
        count = source.render(chunk.data(), kChunkFrames);
        media::keepWithinFullScale(chunk.data(), size_t(count) * media::kOutputChannels);
        meter.add(chunk.data(), size_t(count));
    }
    return {meter.integratedLufs(), meter.truePeakDb()};
}

Row measure(const std::string& path)
{
    Row row;
    row.song = std::filesystem::path(path).stem().string();
    media::SynthHost synth(media::kOutputRate);
    row.before = levelOf(*media::openMediaSourceToRender(path, synth));

    const double start = threadCpuS();
    row.first30sLufs = media::measureLoudness(*media::openMediaSource(path, synth)).value_or(NAN);
    row.measureCpuS = threadCpuS() - start;

    const double gainDb = media::soundFontGainDb(synth.soundFont());
    row.unmeasured = levelOf(
        *media::atLevel(media::openMediaSourceToRender(path, synth), float(std::pow(10.0, gainDb / 20))));

    media::LoudnessMeter meter(media::kOutputRate, media::LoudnessMeter::Peak::TruePeak);
    media::renderMedia(path, [&](const float* frames, int count) { meter.add(frames, size_t(count)); });
    row.after = {meter.integratedLufs(), meter.truePeakDb()};
    return row;
}

void printSummary(const char* what, const std::vector<Row>& rows, Level Row::*level)
{
    std::vector<double> lufs, peaks;
    for (const Row& row : rows) {
        lufs.push_back((row.*level).lufs);
        peaks.push_back((row.*level).truePeakDb);
    }
    const auto l = bench::summarize(lufs);
    const auto p = bench::summarize(peaks);
    std::printf("| %s | %.1f (%.1f to %.1f) | %.1f (%.1f to %.1f) |\n", what, l.median, l.min, l.max,
                p.median, p.min, p.max);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_midi_loudness SOUNDFONT CACHE_FOLDER SONG...", 3, 1000,
                          [](const bench::Args& args) {
                              setenv("TONVALE_SOUNDFONT", args[0].c_str(), 1);
                              setenv("XDG_CACHE_HOME", args[1].c_str(), 1);
                              const std::vector<std::string> songs(args.begin() + 2, args.end());
                              std::vector<Row> rows(songs.size());
                              std::atomic<size_t> next{0};
                              std::vector<std::thread> workers;
                              for (int i = 0; i < kParallel; ++i) {
                                  workers.emplace_back([&] {
                                      for (size_t s; (s = next++) < songs.size();)
                                          rows[s] = measure(songs[s]);
                                  });
                              }
                              for (auto& worker : workers) worker.join();

                              std::printf("SoundFont %s\n\n", args[0].c_str());
                              std::printf("| song | before: LUFS, dBTP | first 30 s LUFS (measure CPU s) | "
                                          "SoundFont gain: LUFS, dBTP | measured: LUFS, dBTP |\n");
                              std::printf("|---|---|---|---|---|\n");
                              for (const Row& r : rows) {
                                  std::printf("| %s | %.1f, %.1f | %.1f (%.2f) | %.1f, %.1f | %.1f, %.1f |\n",
                                              r.song.c_str(), r.before.lufs, r.before.truePeakDb,
                                              r.first30sLufs, r.measureCpuS, r.unmeasured.lufs,
                                              r.unmeasured.truePeakDb, r.after.lufs, r.after.truePeakDb);
                              }
                              std::printf("\n| all songs | integrated LUFS: median (range) | true peak dBTP: "
                                          "median (range) |\n|---|---|---|\n");
                              printSummary("before", rows, &Row::before);
                              printSummary("at the SoundFont's gain", rows, &Row::unmeasured);
                              printSummary("measured", rows, &Row::after);
                          });
}
