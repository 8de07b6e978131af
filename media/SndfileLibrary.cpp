#include "media/SndfileLibrary.h"

namespace media {

const SndfileLibrary& sndfile()
{
    static const SndfileLibrary loaded = loadLibrary<SndfileLibrary>(
        "libsndfile", "libsndfile.so.1", [](const SharedLibrary& library, SndfileLibrary& table) {
            TONVALE_SNDFILE_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
        });
    return loaded;
}

}  // namespace media
