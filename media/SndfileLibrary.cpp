/*
 * Fills the table of libsndfile functions on the first call, one lookup per listed function, and
 * returns that table from then on.
 */
#include "media/SndfileLibrary.h"

namespace media {

const SndfileLibrary& sndfile()
{
    return loadLibraryOnce<SndfileLibrary>("libsndfile", "libsndfile.so.1",
                                           [](const SharedLibrary& library, SndfileLibrary& table) {
                                               TONVALE_SNDFILE_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
                                           });
}

}  // namespace media
