#include "media/libraries/LibraryPreload.h"

#include "media/MediaError.h"
#include "media/libraries/SdlLibrary.h"
#include "media/libraries/SndfileLibrary.h"
#include "media/libraries/SoxrLibrary.h"

#include <future>

namespace media {

void preloadMediaLibraries()
{
    // Waited for when the program ends, so that no load is under way then.
    static const std::future<void> load = std::async(std::launch::async, [] {
        for (const auto& loadOne : {+[] { sdl(); }, +[] { sndfile(); }, +[] { soxr(); }}) {
            try {
                loadOne();
            } catch (const EMCIDeviceError&) {
                // Tried again, and reported, where it is first needed.
            }
        }
    });
}

}  // namespace media
