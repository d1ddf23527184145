#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

/// Where an app keeps its saved data: $XDG_DATA_HOME/<appName> when that variable holds an absolute
/// path, else $HOME/.local/share/<appName>, else ./<appName>-data. Does not create the folder.
std::filesystem::path defaultAppDataDir(std::string_view appName);

}  // namespace eng
