// The player's messages for the operating system's errors.

#include "textfile/TextFile.h"

#include <cerrno>

namespace textfile {

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

namespace {

IoError generic(int code) { return IoError(code, "I/O ｴﾗｰ (" + std::to_string(code) + ")"); }

}  // namespace

IoError errnoError(int err)
{
    switch (err) {
    case ENOENT: return IoError(kFileNotFound, "ﾌｧｲﾙが見つかりません");
    case ENOTDIR:
    case ENAMETOOLONG:
    // saveFile passes EINVAL for an empty path and ENOTDIR when the folder of a new file is
    // missing, so both report code 3.
    case EINVAL: return IoError(kPathNotFound, "不正なﾌｧｲﾙ名です");
    case EMFILE:
    case ENFILE: return IoError(kTooManyOpenFiles, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return IoError(kAccessDenied, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    case ENOMEM: return generic(kNotEnoughMemory);
    case EBUSY:
    // The code differs from the errno here: on Linux EBUSY is 16 and ETXTBSY 26, yet both report
    // 32.
    case ETXTBSY: return generic(32);
    case ENOSPC:
    case EDQUOT: return generic(112);
    // The errno itself becomes the code, as with the ELOOP that followLinks throws after 40 links.
    default: return generic(err);
    }
}

IoError tooLargeError() { return generic(kNotEnoughMemory); }

}  // namespace textfile
