#include "media/sources/SoundFontLocator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace media {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kSoundFontFolders[] = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};

bool isSoundFontFile(const fs::directory_entry& entry)
{
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const auto ext = entry.path().extension().string();
    return ext == ".sf2" || ext == ".sf3" || ext == ".SF2" || ext == ".SF3";
}

// The first SoundFont of a folder by name, so that the choice is repeatable.
std::string firstSoundFontIn(const char* folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    // Stepped with an error code: a folder that cannot be read is simply empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isSoundFontFile(*it)) found.push_back(it->path().string());
    }
    if (found.empty()) return {};
    return *std::min_element(found.begin(), found.end());
}

bool isRegularFile(const char* path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

SoundFontChoice locateSoundFont()
{
    if (const char* named = std::getenv("TONVALE_SOUNDFONT"); named && *named) {
        // A SoundFont the user names is used or reported, never replaced by another.
        return {isRegularFile(named) ? named : "", std::string("TONVALE_SOUNDFONT=") + named};
    }
    std::string looked = std::string("TONVALE_SOUNDFONT (not set), ") + kDefaultSoundFont;
    if (isRegularFile(kDefaultSoundFont)) return {kDefaultSoundFont, looked};
    for (const char* folder : kSoundFontFolders) {
        looked += std::string(", ") + folder + "/*.sf2|*.sf3";
        if (auto path = firstSoundFontIn(folder); !path.empty()) return {path, looked};
    }
    return {"", looked};
}

}  // namespace media
