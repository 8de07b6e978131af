/*
 * Turns a path into a playable source, or throws EMCIDeviceError with a text naming the path. The
 * file is checked and opened once, and its first bytes choose the route. MIDI is read whole into
 * memory, parsed and joined to the synthesizer, while anything else goes to the sampled source,
 * which takes over the descriptor.
 */
#include "media/MediaSource.h"

#include "media/AudioOutput.h"
#include "media/MediaError.h"
#include "media/MidiSource.h"
#include "media/SampledSource.h"
#include "media/SynthHost.h"
#include "media/midi/SmfReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace media {
namespace {

constexpr off_t kLargestMidiFile = 64 << 20;  // far beyond any real song

// Closes the descriptor unless ownership is passed on.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor closes nothing.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw EMCIDeviceError("\"" + path + "\" " + what);
}

std::string reasonFor(int error)
{
    // Only the common causes get their own wording; other errors use the system's text.
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "does not exist";
    case EACCES:
    case EPERM: return "cannot be read: permission denied";
    default: return std::string("cannot be read: ") + std::strerror(error);
    }
}

void requireRegularFile(const std::string& path, const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) fail(path, "is a folder, not a media file");
    if (!S_ISREG(info.st_mode)) fail(path, "is not a regular file");
}

// Opens without blocking: stat first, so that a FIFO or a device is refused
// before it is opened, then fstat the descriptor in case the path changed.
int openRegularFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) fail(path, reasonFor(errno));
    requireRegularFile(path, info);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail(path, reasonFor(errno));
    // Nothing owns the descriptor yet and the calls below throw, so it is closed first.
    // requireRegularFile names what replaced the file; the general message covers a failed fstat.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        requireRegularFile(path, info);
        fail(path, "cannot be read");
    }
    return fd;
}

std::vector<uint8_t> readWhole(int fd, const std::string& path)
{
    struct stat info {};
    ::fstat(fd, &info);
    // Checked before the buffer is allocated. Exactly 67108864 bytes still pass; one more is
    // refused.
    if (info.st_size > kLargestMidiFile) fail(path, "is too large to be a MIDI file");
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        // Reads at an explicit offset, since one call may return less than asked: after 4096
        // bytes, the next starts at 4096.
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(path, reasonFor(errno));
        if (n == 0) break;  // shrank while reading: parse what is there
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool startsLikeMidi(int fd)
{
    uint8_t head[12] = {};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    return n > 0 && midi::looksLikeMidiFile({head, static_cast<size_t>(n)});
}

std::unique_ptr<Source> openMidi(int fd, const std::string& path, SynthHost& synth)
{
    const std::vector<uint8_t> bytes = readWhole(fd, path);
    midi::Song song;
    try {
        song = midi::readSmf(bytes, kOutputRate);
    } catch (const midi::SmfError& e) {
        // Rethrown as the player's own error type, with the path in front of the parser's reason.
        fail(path, std::string("is a damaged MIDI file: ") + e.what());
    }
    // The synthesizer is asked for only after parsing succeeds, so a damaged file fails without
    // it.
    return std::make_unique<MidiSource>(std::move(song), synth.synth());
}

}  // namespace

std::unique_ptr<Source> openMediaSource(const std::string& path, SynthHost& synth)
{
    if (path.empty()) throw EMCIDeviceError("No file name was given");
    FileDescriptor file(openRegularFile(path));
    if (startsLikeMidi(file.get())) return openMidi(file.get(), path, synth);
    // Ownership of the descriptor passes on here; on the MIDI route `file` keeps it and closes it
    // on return.
    return openSampledSource(file.release(), path);
}

}  // namespace media
