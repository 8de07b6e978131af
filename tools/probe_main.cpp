// tonvale-probe: opens media files through the player's own open and reports
// what it found, renders one file to a WAV file, or plays files.
//
//   tonvale-probe FILE...                 one line per file: path, device, length in ms
//   tonvale-probe --render OUT.wav FILE   render FILE to a 48 kHz stereo WAV
//   tonvale-probe --play FILE...          play the files one after another
//
// --play drains the output after the last file; a SIGTERM stops it, and the
// probe then ends as killed by SIGTERM (status 143 in a shell).

#include "PlayFiles.h"
#include "RenderToFile.h"

#include "media/output/PulledOutput.h"
#include "media/player/MediaPlayer.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

const char kUsage[] = "Usage: tonvale-probe FILE...\n"
                      "       tonvale-probe --render OUT.wav FILE\n"
                      "       tonvale-probe --play FILE...\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int help()
{
    std::fputs(kUsage, stdout);
    std::fputs("Opens media files through the player's own engine.\n"
               "\n"
               "  FILE...                 one line per file: its path, its device\n"
               "                          (waveaudio or sequencer) and its length in ms;\n"
               "                          a file that does not open is named on standard\n"
               "                          error, and the exit status is 1\n"
               "  --render OUT.wav FILE   render FILE to a 48 kHz stereo 16-bit WAV file,\n"
               "                          as fast as it renders\n"
               "  --play FILE...          play the files one after another in real time\n"
               "                          through SDL (SDL_AUDIODRIVER chooses the driver);\n"
               "                          SIGINT or SIGTERM stops the play\n"
               "  -h, --help              print this help and exit\n"
               "\n"
               "MIDI files sound with the SoundFont that TONVALE_SOUNDFONT names, else\n"
               "with the player's default one (see tonvale-player(1)).\n",
               stdout);
    return 0;
}

int probe(int count, char** paths)
{
    auto pulled = std::make_shared<media::PulledOutput>();
    media::MediaPlayer player([pulled](const std::string&) { return pulled; });
    int status = 0;
    for (int i = 0; i < count; ++i) {
        try {
            player.open(paths[i]);
            player.setTimeFormatMilliseconds();
            std::printf("%s\t%s\t%u\n", paths[i], media::deviceTypeName(player.deviceType()),
                        player.length());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", paths[i], e.what());
            status = 1;
        }
    }
    return status;
}

int render(const char* output, const char* input)
{
    try {
        renderToFile(input, output);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", input, e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return help();
    if (argc >= 2 && std::strcmp(argv[1], "--render") == 0) {
        return argc == 4 ? render(argv[2], argv[3]) : usage();
    }
    if (argc >= 2 && std::strcmp(argv[1], "--play") == 0) {
        return argc >= 3 ? playFiles(argc - 2, argv + 2) : usage();
    }
    return argc >= 2 ? probe(argc - 1, argv + 1) : usage();
}
