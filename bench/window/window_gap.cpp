// bench_window_gap WORKDIR TONE.wav...
//
// The silence between one track and the next through the whole window path:
// the engine's completion notice posted to the event loop, PlayerNotify, the
// next slot's open and play. TForm1 runs offscreen over SDL's disk driver,
// which writes what it is handed to a capture file in real time (one period
// per callback). Three lists are played to their end, one of the given WAV
// tones, one of MIDI tones written into WORKDIR, and one of the WAV tones
// and the MIDI tones under .wav names by turns (the SoundFont must then be
// loaded by the time the first MIDI one plays, its name giving no hint),
// each 21 slots of the tones in turn; the capture's silences between tracks
// are measured against one output period.
//
// A WAV frame is silent when neither channel is above 0.05 (the tones never
// fall below 0.3 in both). A MIDI frame is silent only when it is exactly
// zero, which is what the player hands over between tracks: the instrument's
// own attack is the instrument, not a gap.

#include "bench/CaptureGaps.h"
#include "bench/common/Main.h"
#include "bench/fixtures/SmfWriter.h"

#include "bench/window/PlayThroughWindow.h"
#include "media/output/SdlOutput.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSlotsPlayed = 21;  // 20 track changes

// The MIDI tones copied under .wav names, by turns with the WAV tones.
std::vector<std::string> withMidiNamedAsWav(const std::vector<std::string>& wavTones,
                                            const std::vector<std::string>& midiTones, const std::string& dir)
{
    std::vector<std::string> paths;
    for (size_t n = 0; n < midiTones.size(); ++n) {
        const std::string misnamed = dir + "/midi-tone-" + std::to_string(n + 1) + ".wav";
        std::filesystem::copy_file(midiTones[n], misnamed, std::filesystem::copy_options::overwrite_existing);
        paths.push_back(wavTones[n % wavTones.size()]);
        paths.push_back(misnamed);
    }
    return paths;
}

// A track change with no silent frame at all leaves no gap in the capture:
// it counts as a gap of 0 frames.
void report(const std::string& kind, const std::string& capture, float threshold, int periodFrames)
{
    const std::vector<bench::Gap> gaps = bench::gapsBetweenSound(capture, threshold);
    constexpr size_t kChanges = kSlotsPlayed - 1;
    std::vector<double> frames(kChanges > gaps.size() ? kChanges - gaps.size() : 0, 0.0);
    std::fprintf(stderr, "window path, %s: silences between tracks (frames):", kind.c_str());
    for (const bench::Gap& g : gaps) {
        frames.push_back(double(g.frames));
        std::fprintf(stderr, " %lld", static_cast<long long>(g.frames));
    }
    std::fprintf(stderr, "; %zu of %zu changes without any\n", frames.size() - gaps.size(), kChanges);
    if (gaps.size() > kChanges)
        std::fprintf(stderr, "warning: %zu silences for %zu changes (dropouts inside tracks?)\n", gaps.size(),
                     kChanges);
    bench::printGapRows("window track gap", ", " + kind + ", " + std::to_string(frames.size()) + " changes",
                        frames, periodFrames);
}

void run(const bench::Args& args)
{
    const std::string& dir = args[0];
    bench::useDiskDriverInRealTime();
    int argc = 1;
    char name[] = "bench_window_gap";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    setenv("SDL_DISKAUDIOFILE", (dir + "/period.raw").c_str(), 1);
    const int periodFrames = media::openSdlOutput()->periodFrames();  // what the driver grants
    const std::string wavCapture = dir + "/window-wav.raw";
    const std::string midiCapture = dir + "/window-midi.raw";
    const std::string mixedCapture = dir + "/window-mixed.raw";
    const std::vector<std::string> wavTones(args.begin() + 1, args.end());
    const std::vector<std::string> midiTones = bench::writeHeldOrganNotes(dir, "tone", 5);
    bench::playListThroughWindow(wavTones, kSlotsPlayed, wavCapture);
    bench::playListThroughWindow(midiTones, kSlotsPlayed, midiCapture);
    bench::playListThroughWindow(withMidiNamedAsWav(wavTones, midiTones, dir), kSlotsPlayed, mixedCapture);
    report("WAV", wavCapture, 0.05f, periodFrames);
    report("MIDI", midiCapture, 0.0f, periodFrames);
    // Exact zero: the WAV tones never reach it in both channels.
    report("WAV and MIDI named .wav by turns", mixedCapture, 0.0f, periodFrames);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_window_gap WORKDIR TONE.wav...", 2, size_t(-1), run);
}
