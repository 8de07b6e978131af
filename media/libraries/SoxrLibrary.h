#pragma once
// libsoxr's functions, loaded from its shared library on first use rather
// than linked, so that a start (and a player that never converts a rate)
// does not load it. <soxr.h> gives the types and the signatures only.

#include "media/libraries/SharedLibrary.h"

#include <soxr.h>

namespace media {

// Every libsoxr function the engine calls, named as in <soxr.h>.
#define TONVALE_SOXR_FUNCTIONS(X)                                                                            \
    X(soxr_io_spec)                                                                                          \
    X(soxr_quality_spec)                                                                                     \
    X(soxr_runtime_spec)                                                                                     \
    X(soxr_create)                                                                                           \
    X(soxr_process)                                                                                          \
    X(soxr_clear)                                                                                            \
    X(soxr_delete)

struct SoxrLibrary {
    TONVALE_SOXR_FUNCTIONS(TONVALE_LIBRARY_POINTER)
};

// Loaded by the first call, which later calls wait for; a load that failed is
// tried again by the next call. Raises EMCIDeviceError ("libsoxr
// (libsoxr.so.0) could not be loaded: why"). Any thread.
const SoxrLibrary& soxr();

}  // namespace media
