// bench_realtime_cpu PROBE WAV MIDI SOUNDFONT...
//
// Whole-process CPU (user + system) and peak resident memory (each
// process's own, with what it was made of: ProcessMemory.h) of playing a
// file in real time, on SDL's dummy driver, against the program a user would
// pick instead, each a child process run to its end:
//   WAV:  `PROBE --play WAV` against `mpv --no-video --ao=null WAV`
//   MIDI: `PROBE --play MIDI` against `fluidsynth -a sdl2 -i -q -r 48000 SOUNDFONT MIDI`
// once for each SoundFont given (ours finds it through TONVALE_SOUNDFONT).
// Playing only WAV never loads a SoundFont, whichever is installed.

#include "bench/common/ChildUsage.h"
#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "media/output/AudioOutput.h"
#include "media/player/Stream.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kDummyAudio{"SDL_AUDIODRIVER=dummy"};
constexpr size_t kRingBytes = media::Stream::kRingFrames * media::kOutputChannels * sizeof(float);

std::string baseName(const std::string& path)
{
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.substr(0, file.find_last_of('.'));
}

bench::ChildUsage ours(const std::string& probe, const std::string& media, const std::string& soundFont)
{
    return bench::runChild({probe, "--play", media},
                           {"SDL_AUDIODRIVER=dummy", "TONVALE_SOUNDFONT=" + soundFont});
}

// What the resident memory was made of when it was largest.
void printBreakdown(const char* who, const bench::MemoryBreakdown& m)
{
    std::fprintf(stderr,
                 "  %s: peak %.2f MB; at the largest sample %.2f MB = allocated %.2f (heap, stacks, ring) + "
                 "libraries %.2f + other files %.2f\n",
                 who, m.peakMb, m.residentMb, m.allocatedMb, m.librariesMb, m.otherFilesMb);
}

void report(const std::string& what, const bench::ChildUsage& us, const bench::ChildUsage& peer,
            const char* cpuGoal, const char* memoryGoal)
{
    std::fprintf(
        stderr, "%s: ours %.2f s CPU, %.2f MB, %ld wake-ups; peer %.2f s CPU, %.2f MB, %ld wake-ups\n",
        what.c_str(), us.cpuSeconds, us.peakMb, us.wakeUps, peer.cpuSeconds, peer.peakMb, peer.wakeUps);
    printBreakdown("ours", us.memory);
    std::fprintf(stderr, "    of the allocated, the stream's ring: %.3f MB (%zu stereo float frames)\n",
                 double(kRingBytes) / (1024 * 1024), media::Stream::kRingFrames);
    printBreakdown("peer", peer.memory);
    const bench::Against peerKind = bench::Against::Peer;
    bench::printRow(what + " CPU user+sys (goal ratio " + cpuGoal + ")", us.cpuSeconds, "s",
                    bench::Reference{peerKind, peer.cpuSeconds});
    bench::printRow(what + " peak RSS (goal ratio " + memoryGoal + ")", us.peakMb, "MB",
                    bench::Reference{peerKind, peer.peakMb});
}

void run(const bench::Args& args)
{
    const std::string& probe = args[0];
    const std::string& wav = args[1];
    const std::string& midi = args[2];
    const bench::Args soundFonts(args.begin() + 3, args.end());

    const bench::ChildUsage mpv =
        bench::runChild({"mpv", "--no-config", "--no-video", "--ao=null", "--really-quiet", wav});
    for (const std::string& sf : soundFonts) {
        report("WAV 60 s real time vs mpv, " + baseName(sf) + " installed", ours(probe, wav, sf), mpv,
               "<= 0.25", "<= 0.5");
    }
    for (const std::string& sf : soundFonts) {
        const bench::ChildUsage fluidsynth =
            bench::runChild({"fluidsynth", "-a", "sdl2", "-i", "-q", "-r", "48000", sf, midi}, kDummyAudio);
        report("MIDI 60 s real time vs fluidsynth -a sdl2, " + baseName(sf), ours(probe, midi, sf),
               fluidsynth, "<= 1", "<= 0.5 with FluidR3_GM");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_realtime_cpu PROBE WAV MIDI SOUNDFONT...", 4, size_t(-1), run);
}
