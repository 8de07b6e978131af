// The player's messages for the operating system's errors. Each errno is
// reported by the Windows error code of the same meaning, so that a code
// names one failure whichever system the user knows it from.

#include "textfile/TextFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace textfile {

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

namespace {

struct Equivalent {
    int err;
    int code;
};

// errno -> Windows error code (winerror.h). Several errnos may share a
// code of the same meaning; no code stands for two meanings.
constexpr Equivalent kEquivalents[] = {
    {EPERM, kAccessDenied},       // ERROR_ACCESS_DENIED
    {EACCES, kAccessDenied},      //
    {EISDIR, kAccessDenied},      // what opening a folder as a file gives there
    {ENOENT, kFileNotFound},      // ERROR_FILE_NOT_FOUND
    {ENOTDIR, kPathNotFound},     // ERROR_PATH_NOT_FOUND
    {EMFILE, kTooManyOpenFiles},  // ERROR_TOO_MANY_OPEN_FILES
    {ENFILE, kTooManyOpenFiles},  //
    {ENOTTY, 1},                  // ERROR_INVALID_FUNCTION
    {EBADF, 6},                   // ERROR_INVALID_HANDLE
    {ENOMEM, kNotEnoughMemory},   // ERROR_NOT_ENOUGH_MEMORY
    {EXDEV, 17},                  // ERROR_NOT_SAME_DEVICE
    {EROFS, 19},                  // ERROR_WRITE_PROTECT
    {ENODEV, 20},                 // ERROR_BAD_UNIT
    {ENOMEDIUM, 21},              // ERROR_NOT_READY
    {ETXTBSY, 32},                // ERROR_SHARING_VIOLATION
    {ENOTSUP, 50},                // ERROR_NOT_SUPPORTED
    {ENOSYS, 50},                 //
    {EEXIST, 80},                 // ERROR_FILE_EXISTS
    {EINVAL, 87},                 // ERROR_INVALID_PARAMETER
    {EPIPE, 109},                 // ERROR_BROKEN_PIPE
    {ENOSPC, 112},                // ERROR_DISK_FULL
    {ESPIPE, 132},                // ERROR_SEEK_ON_DEVICE
    {ENOTEMPTY, 145},             // ERROR_DIR_NOT_EMPTY
    {EBUSY, 170},                 // ERROR_BUSY
    {ENAMETOOLONG, 206},          // ERROR_FILENAME_EXCED_RANGE
    {EFBIG, 223},                 // ERROR_FILE_TOO_LARGE
    {EFAULT, 487},                // ERROR_INVALID_ADDRESS
    {EINTR, 995},                 // ERROR_OPERATION_ABORTED
    {EIO, 1117},                  // ERROR_IO_DEVICE
    {EDEADLK, 1131},              // ERROR_POSSIBLE_DEADLOCK
    {EMLINK, 1142},               // ERROR_TOO_MANY_LINKS
    {ENXIO, 1167},                // ERROR_DEVICE_NOT_CONNECTED
    {EILSEQ, 1113},               // ERROR_NO_UNICODE_TRANSLATION
    {EDQUOT, 1295},               // ERROR_DISK_QUOTA_EXCEEDED
    {EUCLEAN, 1392},              // ERROR_FILE_CORRUPT
    {ETIMEDOUT, 1460},            // ERROR_TIMEOUT
    {ELOOP, 1921},                // ERROR_CANT_RESOLVE_FILENAME
};

// Windows keeps codes with bit 29 set for applications and never gives one.
constexpr int kOwnCodeBit = 1 << 29;

int codeFor(int err)
{
    for (const Equivalent& equivalent : kEquivalents)
        if (equivalent.err == err) return equivalent.code;
    return kOwnCodeBit | err;
}

IoError generic(int code) { return IoError(code, "I/O ｴﾗｰ (" + std::to_string(code) + ")"); }

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

IoError errnoError(int err)
{
    switch (const int code = codeFor(err)) {
    case kFileNotFound: return IoError(code, "ﾌｧｲﾙが見つかりません");
    case kPathNotFound: return IoError(code, "不正なﾌｧｲﾙ名です");
    case kTooManyOpenFiles: return IoError(code, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
    case kAccessDenied: return IoError(code, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    default: return generic(code);
    }
}

IoError openError(const std::string& path, int err)
{
    if (err == ENOENT && !isFolder(path.substr(0, path.rfind('/') + 1))) return errnoError(ENOTDIR);
    return errnoError(err);
}

IoError tooLargeError() { return generic(kNotEnoughMemory); }

}  // namespace textfile
