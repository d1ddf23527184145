#pragma once
#include <iosfwd>

namespace quillorn {

class Game;

/// Plays a headless script on a booted game: the runner in platform/headless drives the game's
/// runtime and simulated devices, and reads the board and the menu through this game's scripts.
int runScript(Game& game, std::istream& script, std::ostream& out);
/// The same, with a bad line for any command that would take the run past maxFrames frames in all.
int runScript(Game& game, std::istream& script, std::ostream& out, long long maxFrames);

}  // namespace quillorn
