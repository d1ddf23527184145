#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"

namespace eng {
class AudioBackend;
class SettingsStore;
}
namespace levelpack {
struct Level;
}

namespace quillorn {

class Keyboard;
class SimulatedAds;
class FakeAndroid;
class RecordingUrlOpener;

struct GameOptions {
    std::filesystem::path dataDir;          // empty: the default app data folder
    std::optional<std::uint64_t> seed;      // empty: seeded from the clock
    std::filesystem::path levelPack;        // empty: the pack in content/
    bool headless = false;                  // headless: ads initialise only when told, URLs are recorded
    eng::UrlOpener* urls = nullptr;         // the platform's own way to open addresses (the web page's);
                                            // empty: the operating system's (headless: recorded)
    eng::ShareSheet* shares = nullptr;      // where the share prompt's message goes without Android
                                            // (the browser's share sheet, the desktop's clipboard)
    eng::AudioBackend* audio = nullptr;     // the sound device, if any; it outlives the game
};

/// The composition root: the level pack, the build list (menu + one scene per level), the settings
/// store, the platform services and the runtime that plays them. The frontends (window, screenshot,
/// headless runner) drive it one frame at a time.
class Game {
public:
    /// Throws std::runtime_error with a readable message when the level pack is missing or broken.
    explicit Game(GameOptions options);
    ~Game();

    eng::Runtime& runtime() { return *m_runtime; }
    eng::SettingsStore& settings() { return *m_settings; }
    SimulatedAds& ads() { return *m_ads; }
    FakeAndroid* android() { return m_android.get(); }          // headless and tests only
    RecordingUrlOpener* recordedUrls() { return m_recordedUrls.get(); }  // headless and tests only
    /// The keyboard player, shared by the window and the headless runner's `key`.
    Keyboard& keyboard() { return *m_keyboard; }
    std::size_t levelCount() const;
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    /// Loads the menu; call once before the first frame.
    void boot();
    void step(float dtSec) { m_runtime->step(dtSec); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::filesystem::path m_dataDir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<SimulatedAds> m_ads;
    std::unique_ptr<FakeAndroid> m_android;
    std::unique_ptr<RecordingUrlOpener> m_recordedUrls;
    std::unique_ptr<eng::UrlOpener> m_systemUrls;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<Keyboard> m_keyboard;
};

}  // namespace quillorn
