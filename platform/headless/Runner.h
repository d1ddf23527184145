#pragma once
#include <cstddef>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Runtime;
class SettingsStore;
}  // namespace eng

namespace quillorn {

class FakeAndroid;
class RecordingUrlOpener;
class SimulatedAds;

/// A script line that cannot be carried out; the runner reports it with the line's number.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What the runner asks of the game it plays, beyond the engine's objects and the simulated devices.
/// The game answers with its own scripts; the runner knows none of them.
class RunnerGame {
public:
    virtual ~RunnerGame() = default;
    virtual std::size_t levelCount() const = 0;
    /// The wheel buttons a finger runs over to trace `word`, in order. Throws ScriptError when the scene
    /// has no wheel or a letter has no unused button.
    virtual std::vector<eng::GameObject*> tracePath(const std::string& word) = 0;
    /// Brings an object scrolled out of its list's window into view, as a player would before pressing it.
    virtual void reveal(eng::GameObject& object) = 0;
    /// An object the game makes only when it is wanted (a level button far down a list), made now;
    /// nullptr when the game has none by that name.
    virtual eng::GameObject* makeNamed(std::string_view name) {
        (void)name;
        return nullptr;
    }
    /// A key press by its SDL name, taken as the window's keyboard takes it. False for a name the game
    /// does not know.
    virtual bool key(std::string_view name, bool ctrl, bool alt) = 0;
    /// Adds the running scene's own keys (board or menu) to the `state` line.
    virtual void describe(nlohmann::ordered_json& state) = 0;
};

/// Everything one headless run plays on: the booted runtime, its settings, the simulated devices and
/// the game's side.
struct RunnerTarget {
    eng::Runtime& runtime;
    eng::SettingsStore& settings;
    SimulatedAds& ads;
    FakeAndroid* android = nullptr;     // nullptr: `installed` is refused and no shares are listed
    RecordingUrlOpener* urls = nullptr;  // nullptr: no opened pages are listed
    RunnerGame& game;
    /// A command that would take the run past this many frames in all is a bad line; negative: no
    /// bound (the fuzz target's guard against scripts that ask for hours of play).
    long long maxFrames = -1;
};

/// Plays a headless script at 60 frames per second of game time. Log lines go to `out` verbatim; the
/// runner's own lines start with "> ". Returns the process exit status: 0 when the script ran to its
/// end, non-zero after a bad line (reported with its line number).
int runScript(const RunnerTarget& target, std::istream& script, std::ostream& out);

/// The object that the script command `state` prints.
nlohmann::ordered_json runnerState(const RunnerTarget& target);
/// The centre of the visible object NAME in screen pixels, where `press NAME` aims; an object scrolled
/// out of its list's window is scrolled in first. Empty when no visible object has that name.
std::optional<eng::Vec2> runnerCenter(const RunnerTarget& target, std::string_view name);

/// Where a press lands on an object: its rectangle's corners in screen pixels.
struct ScreenRect {
    eng::Vec2 min;
    eng::Vec2 max;
};
/// The hit area of the visible object NAME in screen pixels (the rectangle the pointer tests), scrolled
/// in as for runnerCenter. Empty when no visible object has that name or it has no rectangle.
std::optional<ScreenRect> runnerRect(const RunnerTarget& target, std::string_view name);

}  // namespace quillorn
