#pragma once
// The media libraries loaded at run time (SDL2, libsndfile, libsoxr), loaded
// ahead of their first use.

namespace media {

// Loads them on a thread of its own and returns at once, so that the first
// open and the first play need not wait for the loads (each waits for a load
// under way; one that failed is tried again, and reported, there). Once per
// process; later calls do nothing. Any thread.
void preloadMediaLibraries();

}  // namespace media
