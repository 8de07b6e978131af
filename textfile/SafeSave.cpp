// Saving a file so that a failure never leaves a damaged one behind.

#include "textfile/TextFile.h"

#include "regularfile/UniqueFd.h"
#include "textfile/TemporaryFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {
namespace {

// The folder part of a path, with its trailing slash; empty for a bare name.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a path finally names once its symbolic links are followed; it
// need not exist yet (a link to a file still to be made).
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) throw errnoError(errno);
        if (static_cast<std::size_t>(n) == target.size()) throw errnoError(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : folderOf(path) + target;
    }
    throw errnoError(ELOOP);
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw errnoError(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void closeChecked(regularfile::UniqueFd& file)
{
    if (!file.close()) throw errnoError(errno);
}

// Truncates the target and writes it, the way a plain text file is written.
void writeInPlace(const std::string& target, std::string_view bytes)
{
    // O_NONBLOCK only so that a FIFO without a reader fails instead of hanging.
    regularfile::UniqueFd file(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file) throw openError(target, errno);
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    writeAll(file.get(), bytes);
    struct stat st {};
    if (::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(file.get()) != 0)
        throw errnoError(errno);
    closeChecked(file);
}

// The rename reaches the disk with the folder; failing to sync the folder
// loses nothing that was there before, so it is not an error.
void syncFolder(const std::string& folder)
{
    const regularfile::UniqueFd dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

// Writes a temporary file beside the target and renames it over the target.
// False, with nothing changed, where that cannot keep what the old file had
// or cannot replace it: no file may be made in the folder, its owner cannot
// be given to it, or the target is a mount point (a file bind-mounted into a
// container), which a rename cannot replace (EBUSY, or EXDEV).
bool replaceByTemporary(const std::string& target, std::string_view bytes, const struct stat* old)
{
    TemporaryFile temporary(folderOf(target), nameOf(target));
    if (!temporary.made()) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) return false;
        throw openError(target, errno);
    }
    if (old) {
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
            ::fchown(temporary.fd(), old->st_uid, old->st_gid) != 0)
            return false;
        if (::fchmod(temporary.fd(), old->st_mode & 07777) != 0) throw errnoError(errno);
    }
    writeAll(temporary.fd(), bytes);
    if (::fsync(temporary.fd()) != 0) throw errnoError(errno);
    if (const int err = temporary.renameOver(target)) {
        if (err == EBUSY || err == EXDEV) return false;
        throw errnoError(err);
    }
    syncFolder(folderOf(target));
    return true;
}

}  // namespace

void saveFile(const std::string& path, std::string_view bytes)
{
    // An empty name names no file in any folder.
    if (path.empty()) throw errnoError(ENOTDIR);
    const std::string target = followLinks(path);
    removeStaleTemporaries(folderOf(target), nameOf(target));
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) throw errnoError(errno);
        if (!replaceByTemporary(target, bytes, nullptr)) writeInPlace(target, bytes);
        return;
    }
    if (S_ISDIR(st.st_mode)) throw errnoError(EISDIR);
    // Root may write anything, so the write bits are asked as well: a file
    // the user made read-only stays as it is.
    if ((st.st_mode & 0222) == 0) throw errnoError(EACCES);
    if (::access(target.c_str(), W_OK) != 0) throw errnoError(errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1 || !replaceByTemporary(target, bytes, &st))
        writeInPlace(target, bytes);
}

}  // namespace textfile
