#include "media/libraries/SndfileLibrary.h"

namespace media {
namespace {

// Debian's libsndfile defines every function of its interface with this version.
constexpr const char* kSndfileVersion = "libsndfile.so.1.0";

void resolveAll(const SharedLibrary& library, SndfileLibrary& table)
{
    TONVALE_SNDFILE_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
}

}  // namespace

SndfileLibrary loadSndfileLibrary(const std::string& soname)
{
    return loadLibrary<SndfileLibrary>({"libsndfile", soname, kSndfileVersion}, resolveAll);
}

const SndfileLibrary& sndfile()
{
    return loadLibraryOnce<SndfileLibrary>({"libsndfile", kSndfileLibrary, kSndfileVersion}, resolveAll);
}

}  // namespace media
