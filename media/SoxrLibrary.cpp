/*
 * Keeps the libsoxr function table in a local static, so that concurrent first callers share one
 * load.
 */
#include "media/SoxrLibrary.h"

namespace media {

const SoxrLibrary& soxr()
{
    static const SoxrLibrary loaded = loadLibrary<SoxrLibrary>(
        "libsoxr", "libsoxr.so.0", [](const SharedLibrary& library, SoxrLibrary& table) {
            TONVALE_SOXR_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
        });
    return loaded;
}

}  // namespace media
