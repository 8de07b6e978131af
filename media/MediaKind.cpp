/*
 * Tells from a file's content, not its name, whether it is MIDI, sampled audio or neither. The
 * MIDI check runs first, and libsndfile is tried only when it fails; both share one descriptor,
 * closed on return.
 */
#include "media/MediaKind.h"

#include "media/UniqueFd.h"
#include "media/midi/SmfReader.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

namespace media {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

bool looksLikeMidi(int fd)
{
    uint8_t head[12] = {};
    // pread leaves the file offset at the start, where libsndfile then begins reading.
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    return n > 0 && midi::looksLikeMidiFile({head, static_cast<size_t>(n)});
}

bool libsndfileReads(int fd)
{
    SF_INFO info{};
    // close_desc false: the descriptor stays ours.
    return std::unique_ptr<SNDFILE, SndfileCloser>(sf_open_fd(fd, SFM_READ, &info, SF_FALSE)) != nullptr;
}

}  // namespace

MediaKind mediaKindOf(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return MediaKind::Neither;
    // The path may have become a FIFO since the stat; O_NONBLOCK keeps the open from waiting for a
    // writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file) return MediaKind::Neither;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return MediaKind::Neither;  // replaced meanwhile
    if (looksLikeMidi(file.get())) return MediaKind::Midi;
    return libsndfileReads(file.get()) ? MediaKind::WaveAudio : MediaKind::Neither;
}

}  // namespace media
