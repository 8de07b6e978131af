/*
 * Keeps one list of the program's arguments and decides from a given list what start-up loads.
 */
#include "ui/platform/CommandLine.h"

#include "media/sources/MediaKind.h"
#include "playlist/ListFile.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

std::vector<std::string>& arguments()
{
    static std::vector<std::string> theArguments;
    return theArguments;
}

bool isMediaFile(const std::string& path)
{
    // The name is tested first, so a file named as a list is never opened for its kind here.
    return !playlist::namedAsListFile(path) && media::mediaKindOf(path) != media::MediaKind::Neither;
}

}  // namespace

void setProgramArguments(std::vector<std::string> given) { arguments() = std::move(given); }

const std::vector<std::string>& programArguments() { return arguments(); }

StartWith startWith(const std::vector<std::string>& given)
{
    // Must come first: all_of is true of an empty list, which would then count as media files.
    if (given.empty()) return StartWith::Nothing;
    if (std::all_of(given.begin(), given.end(), isMediaFile)) return StartWith::MediaFiles;
    return given.size() == 1 ? StartWith::ListFile : StartWith::Nothing;
}

}  // namespace ui
