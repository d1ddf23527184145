#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "platform/Devices.h"

namespace eng {
class SettingsStore;
}
namespace levelpack {
struct Level;
}

namespace quillorn {

class Keyboard;

struct GameOptions {
    std::filesystem::path dataDir;          // empty: the default app data folder
    std::optional<std::uint64_t> seed;      // empty: seeded from the clock
    std::filesystem::path levelPack;        // empty: the pack in content/
    /// When another game holds the data folder: false, the constructor throws FolderInUse; true (the
    /// window), the game plays without saving and tells the player so.
    bool playWithoutSavingWhenInUse = false;
};

/// Another game is playing from the data folder (it holds the folder's lock).
struct FolderInUse : std::runtime_error {
    explicit FolderInUse(const std::filesystem::path& folder);
};

/// The composition root: the level pack, the build list (menu + one scene per level), the settings
/// store, the devices and the runtime that plays them. Each frontend makes its devices with its own
/// call (sdl::desktopDevices, web::pageDevices, headlessDevices) and hands them in; the game adds the
/// player's stored choices (sound, ads consent) and gives the platform object to the runtime. The
/// frontends (window, screenshot, headless runner) drive it one frame at a time.
class Game {
public:
    /// Throws std::runtime_error with a readable message when the level pack is missing or broken, and
    /// FolderInUse when another game holds the data folder (see GameOptions).
    Game(GameOptions options, Devices devices);
    ~Game();

    eng::Runtime& runtime() { return *m_runtime; }
    eng::SettingsStore& settings() { return *m_settings; }
    /// The keyboard player, shared by the window and the headless runner's `key`.
    Keyboard& keyboard() { return *m_keyboard; }
    std::size_t levelCount() const;
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    /// Loads the menu; call once before the first frame.
    void boot();
    void step(float dtSec) { m_runtime->step(dtSec); }
    /// Writes every save still waiting, now, as the game ends; returns one line per file whose newest
    /// content could not be written ("FILE (why)"), empty when everything is on disk.
    std::vector<std::string> finishSaves();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::filesystem::path m_dataDir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    Devices m_devices;  // its platform object is handed to the runtime; the devices stay here
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<Keyboard> m_keyboard;
};

}  // namespace quillorn
