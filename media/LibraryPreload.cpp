#include "media/LibraryPreload.h"

#include "media/MediaError.h"
#include "media/SdlLibrary.h"
#include "media/SndfileLibrary.h"
#include "media/SoxrLibrary.h"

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
