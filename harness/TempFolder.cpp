/*
 * Gives tests a folder of their own and small binary file helpers. The constructor makes the
 * folder, the other methods only build names inside it, and the destructor removes the whole tree,
 * so paths handed out are useful only while the object lives.
 */
#include "harness/TempFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace harness {

TempFolder::TempFolder()
{
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tonvale-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::path(const std::string& name) const { return (path_ / name).string(); }

std::string TempFolder::write(const std::string& name, std::string_view bytes) const
{
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(path(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path(name);
}

std::string TempFolder::socket(const std::string& name) const
{
    const std::string where = path(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Keeps one byte for the terminating zero: with a 108-byte sun_path, 107 characters fit and
    // 108 give an empty result.
    if (where.size() >= sizeof address.sun_path) return {};
    where.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    return bound ? where : std::string();
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> readFloats(const std::string& path)
{
    const std::string bytes = readBytes(path);
    // Rounds down, so a trailing partial sample is dropped: 10 bytes give 2 floats.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

void writeBytes(const std::string& path, std::span<const uint8_t> bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace harness
