#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace quillorn {

class Game;

/// Plays a headless script on a booted game: the runner in platform/headless drives the game's
/// runtime and simulated devices, and reads the board and the menu through this game's scripts.
int runScript(Game& game, std::istream& script, std::ostream& out);
/// The same, with a bad line for any command that would take the run past maxFrames frames in all.
int runScript(Game& game, std::istream& script, std::ostream& out, long long maxFrames);

/// What the runner's `state` command prints for this game, as JSON text (the web page's test hook).
std::string stateJson(Game& game);
/// The centre of the visible object NAME in screen pixels, where the runner's `press NAME` aims; empty
/// when none shows. A level button scrolled out of the menu's list is scrolled in first.
std::optional<eng::Vec2> objectCenter(Game& game, std::string_view name);
/// A rectangle on the screen in pixels: its top left corner and its size.
struct ObjectRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
/// The hit area of the visible object NAME in screen pixels, scrolled in as for objectCenter.
std::optional<ObjectRect> objectRect(Game& game, std::string_view name);
/// Opens scene N as the runner's `open` does; false when the build has no such scene.
bool openScene(Game& game, int index);

}  // namespace quillorn
