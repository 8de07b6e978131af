/*
 * Resolves libsoxr's functions into one process-wide table; a name that cannot be found throws, so
 * no partly filled table is returned.
 */
#include "media/libraries/SoxrLibrary.h"

namespace media {

const SoxrLibrary& soxr()
{
    return loadLibraryOnce<SoxrLibrary>({"libsoxr", "libsoxr.so.0", ""},
                                        [](const SharedLibrary& library, SoxrLibrary& table) {
                                            TONVALE_SOXR_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
                                        });
}

}  // namespace media
