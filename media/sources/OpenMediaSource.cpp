/*
 * Picks a reader by the file's first bytes, not its name, and turns failures on the way into an
 * EMCIDeviceError that quotes the path. openSource opens the descriptor once and uses it for both
 * the check and the reading, so both see the same file. A MIDI file is read whole into memory and
 * parsed, after which its descriptor is closed; other files hand their descriptor on to the
 * sampled source, which streams from it. The two public functions differ only in the MidiEnding
 * they pass.
 */
#include "media/sources/OpenMediaSource.h"

#include "media/MediaError.h"
#include "media/output/AudioOutput.h"
#include "media/smf/SmfReader.h"
#include "media/sources/MidiSource.h"
#include "media/sources/SampledSource.h"
#include "media/sources/SynthHost.h"
#include "regularfile/RegularFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace media {
namespace {

constexpr std::uint64_t kLargestMidiFile = 64 << 20;  // far beyond any real song

[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw EMCIDeviceError("\"" + path + "\" " + what);
}

std::string reasonFor(int error)
{
    switch (error) {
    case ENOENT:
    // ENOTDIR means that a folder in the path is really a file, as in "song.mid/x", so nothing can
    // exist there.
    case ENOTDIR: return "does not exist";
    case EACCES:
    case EPERM: return "cannot be read: permission denied";
    default: return std::string("cannot be read: ") + std::strerror(error);
    }
}

std::string reasonFor(const regularfile::Error& error)
{
    switch (error.refusal()) {
    case regularfile::Refusal::SystemError: return reasonFor(error.systemError());
    case regularfile::Refusal::Folder: return "is a folder, not a media file";
    case regularfile::Refusal::NotRegular: return "is not a regular file";
    case regularfile::Refusal::Changed: return "cannot be read: it was replaced while being opened";
    // Can name MIDI because the size limit is passed only in readWhole, which wave audio never
    // goes through.
    case regularfile::Refusal::TooLarge: return "is too large to be a MIDI file";
    }
    return "cannot be read";
}

// Runs `step`, turning the shared file layer's refusals into an open error.
template <class Step>
auto inOurWords(const std::string& path, Step step)
{
    try {
        return step();
    } catch (const regularfile::Error& error) {
        fail(path, reasonFor(error));
    }
}

// Opens without blocking: a FIFO or a device is refused before it is opened.
regularfile::UniqueFd openRegularFile(const std::string& path)
{
    return inOurWords(path, [&] { return regularfile::openForReading(path); });
}

std::vector<uint8_t> readWhole(int fd, const std::string& path)
{
    return inOurWords(path,
                      [&] { return regularfile::readWhole<std::vector<uint8_t>>(fd, kLargestMidiFile); });
}

bool startsLikeMidi(int fd)
{
    uint8_t head[12] = {};
    // pread leaves the file offset at 0, so the reader chosen next starts at the first byte. A
    // file shorter than the buffer is judged by the bytes it has; an empty or unreadable one
    // counts as not MIDI.
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    return n > 0 && smf::looksLikeMidiFile({head, static_cast<size_t>(n)});
}

std::unique_ptr<Source> openMidi(int fd, const std::string& path, SynthHost& synth, MidiEnding ending)
{
    // The descriptor is only borrowed: openSource still owns it and closes it on return or on a
    // throw.
    const std::vector<uint8_t> bytes = readWhole(fd, path);
    smf::Song song;
    try {
        song = smf::readSmf(bytes, kOutputRate);
    } catch (const smf::SmfError& e) {
        fail(path, std::string("is a damaged MIDI file: ") + e.what());
    }
    return std::make_unique<MidiSource>(std::move(song), synth, ending);
}

std::unique_ptr<Source> openSource(const std::string& path, SynthHost& synth, MidiEnding midiEnding)
{
    if (path.empty()) throw EMCIDeviceError("No file name was given");
    regularfile::UniqueFd file = openRegularFile(path);
    if (startsLikeMidi(file.get())) return openMidi(file.get(), path, synth, midiEnding);
    // release() gives up ownership, as openSampledSource closes the descriptor itself on failure;
    // get() here would close it twice.
    return openSampledSource(file.release(), path);
}

}  // namespace

std::unique_ptr<Source> openMediaSource(const std::string& path, SynthHost& synth)
{
    return openSource(path, synth, MidiEnding::FadedAtLength);
}

std::unique_ptr<Source> openMediaSourceToRender(const std::string& path, SynthHost& synth)
{
    return openSource(path, synth, MidiEnding::RingingOut);
}

}  // namespace media
