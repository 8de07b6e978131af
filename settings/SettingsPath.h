#pragma once
// Where the player keeps its settings file.

#include <string>

namespace settings {

// The settings file's name, also the name its write failure gives.
inline constexpr const char* kSettingsFileName = "DUDUZOVO.INI";

// $XDG_CONFIG_HOME/tonvale-player/DUDUZOVO.INI, with ~/.config for
// $XDG_CONFIG_HOME when it is unset, empty or not an absolute path.
std::string settingsFilePath();

}  // namespace settings
