/*
 * Builds the settings path from the environment on each call, and creates nothing.
 */
#include "settings/SettingsPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace settings {
namespace {

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    // The last resort is relative to the current folder.
    return ".";
}

}  // namespace

std::string settingsFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty variable has '\0' first, so this test rejects it too.
    const std::string base = config && config[0] == '/' ? std::string(config) : homeFolder() + "/.config";
    return base + "/tonvale-player/" + kSettingsFileName;
}

}  // namespace settings
