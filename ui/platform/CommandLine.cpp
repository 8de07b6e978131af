/*
 * Judges arguments by name, then existence where asked, then content, stopping at the first that
 * is not media.
 */
#include "ui/platform/CommandLine.h"

#include "media/sources/MediaKind.h"
#include "playlist/ListFile.h"

#include <algorithm>
#include <filesystem>

namespace ui {
namespace {

bool isMissing(const std::string& path)
{
    std::error_code failed;
    // This overload does not throw; denied access yields another type, so such a file does not
    // count as missing.
    return std::filesystem::status(path, failed).type() == std::filesystem::file_type::not_found;
}

bool isMediaFile(const std::string& path, MissingFile missing)
{
    if (playlist::namedAsListFile(path)) return false;
    if (missing == MissingFile::ByName && isMissing(path)) return true;
    return media::mediaKindOf(path) != media::MediaKind::Neither;
}

}  // namespace

StartWith startWith(const std::vector<std::string>& given, MissingFile missing)
{
    // all_of holds for an empty range, which would otherwise give MediaFiles.
    if (given.empty()) return StartWith::Nothing;
    const auto isMedia = [missing](const std::string& path) { return isMediaFile(path, missing); };
    if (std::all_of(given.begin(), given.end(), isMedia)) return StartWith::MediaFiles;
    return given.size() == 1 ? StartWith::ListFile : StartWith::Nothing;
}

}  // namespace ui
