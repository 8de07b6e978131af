#pragma once
// The file layer under the title list file and the settings file: errors with
// the operating system's code and the player's message for it, reading a
// regular file without ever blocking, and a save that never destroys the old
// file when it fails.

#include "regularfile/UniqueFd.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace textfile {

// readWholeFile reads nothing larger: a settings file never comes near it,
// and it bounds what a stray file can make us allocate.
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

// The codes of the errors the player names itself.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotEnoughMemory = 8;

// A failure of the file layer: the error code the player reports and its text.
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string& message);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The error for an errno value: the Windows error code of the same meaning
// (IoError.cpp holds the table: EIO 1117, EROFS 19, ENOSPC 112, ...) and the
// player's text for it:
//   2  "ﾌｧｲﾙが見つかりません"          (ENOENT)
//   3  "不正なﾌｧｲﾙ名です"              (ENOTDIR)
//   4  "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"    (EMFILE, ENFILE)
//   5  "ﾌｧｲﾙへのｱｸｾｽが拒否されました"  (EACCES, EPERM, EISDIR)
//   any other code  "I/O ｴﾗｰ (code)"
// An errno with no such code gets one of its own, 2^29 + errno (Windows
// never gives a code with bit 29 set).
IoError errnoError(int err);

// The error for an errno from opening `path`, to read it or to create it:
// a missing file whose folder does not exist either is code 3, as Windows
// tells a missing folder from a missing file.
IoError openError(const std::string& path, int err);

// More than a reader will hold in memory: code 8 (not enough memory),
// "I/O ｴﾗｰ (8)".
IoError tooLargeError();

// A regular file of any size open for reading. A folder, FIFO, device or
// socket is refused with code 5 before it is opened (nothing waits for a
// writer, no device is touched), as is a path that names another file by the
// time it is opened.
class InputFile {
public:
    explicit InputFile(const std::string& path);

    // Up to `size` bytes into `buffer`; 0 at the end of the file. Throws
    // IoError on a read failure.
    std::size_t read(char* buffer, std::size_t size);

private:
    regularfile::UniqueFd file_;
};

// The whole of a regular file, opened by the rules of InputFile; a file over
// kMaxFileSize is refused with tooLargeError() before a byte is read.
std::string readWholeFile(const std::string& path);

// Replaces the file at `path` by `bytes`, safely:
// - a symbolic link is followed, and its target is what is replaced;
// - an existing target without any write bit (root included) or not writable
//   by us is refused with code 5 before anything is written;
// - the bytes go to a temporary file beside the target, named after the
//   target and this process (".tonvale-save-<target>-<pid>-<random>"), are
//   flushed and synced, get the old file's mode and owner, and the temporary
//   file is renamed over the target;
// - temporary files of the same target left by processes that no longer run
//   (killed during a save) are removed first; those of a process that still
//   runs (another player saving the same file just now) are left alone;
// - where no temporary file can be made in that folder, its owner cannot be
//   kept, the target has other hard links, is no regular file (a device) or
//   is a mount point that no rename can replace (a file bind-mounted into a
//   container), the target is truncated and written in place instead.
// On failure an IoError is thrown, the temporary file is removed and the old
// file is untouched (in place: truncated, holding what was written).
// Creating a file in a folder that does not exist fails with code 3.
void saveFile(const std::string& path, std::string_view bytes);

}  // namespace textfile
