#pragma once
// libsndfile's functions, loaded from its shared library on first use rather
// than linked: with the codecs it pulls in (FLAC, Vorbis, Opus, MPEG) it
// would otherwise be loaded at every start, before the window shows.
// <sndfile.h> gives the types and the signatures only.

#include "media/libraries/SharedLibrary.h"

#include <sndfile.h>

#include <string>

namespace media {

inline constexpr const char* kSndfileLibrary = "libsndfile.so.1";

// Every libsndfile function the engine calls, named as in <sndfile.h>.
#define TONVALE_SNDFILE_FUNCTIONS(X)                                                                         \
    X(sf_open_fd)                                                                                            \
    X(sf_close)                                                                                              \
    X(sf_readf_float)                                                                                        \
    X(sf_seek)                                                                                               \
    X(sf_command)                                                                                            \
    X(sf_error)                                                                                              \
    X(sf_error_number)

struct SndfileLibrary {
    TONVALE_SNDFILE_FUNCTIONS(TONVALE_LIBRARY_POINTER)
};

// Loads the library `soname` and resolves every function of the table, each
// of the version Debian's libsndfile defines. Raises EMCIDeviceError
// ("libsndfile (soname) could not be loaded: why") when it cannot. Any thread.
SndfileLibrary loadSndfileLibrary(const std::string& soname);

// Loaded by the first call, which later calls wait for; a load that failed is
// tried again by the next call. Raises EMCIDeviceError ("libsndfile
// (libsndfile.so.1) could not be loaded: why"). Any thread.
const SndfileLibrary& sndfile();

}  // namespace media
