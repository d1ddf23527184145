#include "engine/io/AppData.h"

#include <cstdlib>
#include <string>

namespace eng {

std::filesystem::path defaultAppDataDir(std::string_view appName) {
    const std::string name(appName);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored, not resolved.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / name;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    return std::filesystem::path(".") / (name + "-data");
}

}  // namespace eng
