#include "ui/platform/CommandLine.h"

#include "media/MediaKind.h"
#include "playlist/ListFile.h"

#include <utility>

namespace ui {
namespace {

std::vector<std::string>& arguments()
{
    static std::vector<std::string> theArguments;
    return theArguments;
}

}  // namespace

void setProgramArguments(std::vector<std::string> given) { arguments() = std::move(given); }

void setProgramArguments(int argc, const char* const* argv)
{
    setProgramArguments(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                 : std::vector<std::string>());
}

const std::vector<std::string>& programArguments() { return arguments(); }

StartWith startWith(const std::vector<std::string>& given)
{
    if (given.size() != 1) return StartWith::Nothing;
    const std::string& path = given.front();
    if (!playlist::namedAsListFile(path) && media::mediaKindOf(path) != media::MediaKind::Neither)
        return StartWith::MediaFile;
    return StartWith::ListFile;
}

}  // namespace ui
