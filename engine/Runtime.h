#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerDispatcher.h"
#include "engine/Platform.h"
#include "engine/io/SaveQueue.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/timing/Random.h"

namespace eng {

class Camera;
class SettingsStore;
class ShareSheet;
struct SharedText;
enum class ShareResult : int;

/// Everything a running game has: the build list, the scene, the shared random generator, the pointer,
/// the settings store and the platform object (the clock and the devices). Scripts reach it through
/// their scene (Script::runtime()); nothing reaches it from outside. Main thread only.
///
/// A frame (step): advance the clock; start scripts that have not started; dispatch pointer events;
/// every script's update(); every script's routines; layouts and animators; end-of-frame removals;
/// then a requested scene load (it drops the held press); then the saves of the frame (flushSaves()),
/// so what the frame changed is on disk before it is drawn.
class Runtime {
public:
    struct Services {
        SettingsStore* settings = nullptr;   // required
        std::filesystem::path appDataDir;    // required
    };

    Runtime(SceneManager scenes, Services services, Platform platform = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Loads scene 0 and runs its wake-up steps; its start steps run in the first frame.
    void boot();
    void step(float dtSec);
    /// Focus loss also flushes the saves: the system may stop the app without another frame.
    void setFocus(bool hasFocus);
    bool hasFocus() const { return m_focus; }

    /// True while something needs every frame: a routine waiting for the next frame or a condition,
    /// an animation without a frame rate of its own, pointer input, a script waiting to start, a
    /// pending load.
    bool busy() const;
    /// Seconds of game time until the next thing due (a timed routine or removal); negative: nothing.
    double secondsUntilNextDue() const;
    /// Seconds until the game needs its next frame: 0 while busy, else the nearest of a looping
    /// animation's next redraw, a routine's timer and the next thing due; negative when only input
    /// can change anything.
    double secondsUntilNextFrame() const;

    void setScreenSize(Vec2 pixels);
    /// Hands the queued pointer events to the scene now, between frames, as the next frame would: a
    /// page calls it from a release's own handler, where a browser lets a click share, copy or open a
    /// page.
    void dispatchInputNow();
    Vec2 screenSize() const { return m_screen; }
    void render(DrawList& out);

    Platform& platform() { return m_platform; }
    /// Sends the log lines elsewhere from now on (empty: standard error): the platform's log.
    void setLog(Log::Sink sink) { m_platform.log = Log(std::move(sink)); }
    /// Tests: the platform's write-fault hook from now on (empty: none).
    void setWriteFault(WriteFaultHook hook) { m_platform.writeFault = std::move(hook); }
    const Platform& platform() const { return m_platform; }
    Clock& clock() { return m_platform.clock; }
    const Clock& clock() const { return m_platform.clock; }
    Random& random() { return m_random; }
    Scene& scene() { return *m_scene; }
    SceneManager& scenes() { return m_scenes; }
    const SceneManager& scenes() const { return m_scenes; }
    PointerDispatcher& pointer() { return m_pointer; }
    SettingsStore& settings() { return *m_services.settings; }
    /// Files waiting to be written at the end of the frame (the level progress files).
    SaveQueue& saves() { return m_saves; }
    const SaveQueue& saves() const { return m_saves; }
    /// Writes the settings store and every waiting file now. Runs at the end of every frame (while a
    /// write keeps failing, only every kSaveRetrySec), at focus loss and when the runtime ends. A write
    /// that throws stops all saving for the rest of the run. The outcome goes to the platform's
    /// storage health as "files".
    void flushSaves();
    /// How long a failing save waits before it is tried again, in seconds of play.
    static constexpr double kSaveRetrySec = 2.0;
    /// One line per file whose newest content is not on disk: "FILE (why)". Empty when all is saved.
    std::vector<std::string> unsavedFiles() const;
    /// While held, a frame leaves its saves waiting (readers see them, focus loss and the runtime's
    /// end still write them); releasing writes them. The window holds them for its first frame, so
    /// it shows before the disk has flushed the launch's settings.
    void holdSaves(bool held);
    const std::filesystem::path& appDataDir() const { return m_services.appDataDir; }
    void openUrl(std::string_view url);
    /// Hands a message to the device's share sheet; Failed when it has none.
    ShareResult share(const SharedText& message);
    /// After a share that answered Copying: whether the clipboard took it yet (ShareSheet::copyOutcome).
    ShareResult shareOutcome() const;
    /// The scene's main camera: the first Camera found, or a default one covering the reference size.
    Camera& camera();

    /// Where the player's wish for less motion is read, each time it is asked (empty: full motion). While
    /// it holds, clips that move end at once and looping ones rest in their first look (see Animator),
    /// and scripts that move things place them where they go instead.
    void setReducedMotion(std::function<bool()> wanted) { m_reducedMotion = std::move(wanted); }
    bool reducedMotion() const { return m_reducedMotion && m_reducedMotion(); }

    /// How the frame is drawn for the player's eyes, asked at each render: a palette every colour of the
    /// frame passes through (empty: as the scene has it), and how much larger labels are drawn (empty
    /// or 1: as laid out; a label never outgrows its rectangle).
    struct Look {
        std::function<Color(Color)> palette;
        std::function<float()> textScale;
    };
    void setLook(Look look) { m_look = std::move(look); }

private:
    SceneManager m_scenes;
    Services m_services;
    Platform m_platform;
    SaveQueue m_saves;
    Random m_random;
    std::unique_ptr<Scene> m_scene;
    PointerDispatcher m_pointer;
    /// Places the scene's stretching objects for the screen's shape (see Stretch).
    void layOutForScreen(const Camera& cam);
    float m_laidOutExtra = 0.0f;
    std::unique_ptr<Camera> m_fallbackCamera;
    Weak<Camera> m_camera;
    std::function<bool()> m_reducedMotion;
    Look m_look;
    Vec2 m_screen{1080.0f, 1920.0f};
    bool m_focus = true;
    bool m_savesHeld = false;
    double m_playedSec = 0.0;   // unscaled seconds of frames run, for the save retries
    double m_retryAtSec = 0.0;  // while saves fail: when the next try is due

    void noteSaveOutcome();
};

}  // namespace eng
