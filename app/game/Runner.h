#pragma once
#include <iosfwd>

namespace quillorn {

class Game;

/// Plays a headless script on a booted game at 60 frames per second of game time. Log lines go to
/// `out` verbatim; the runner's own lines start with "> ". Returns the process exit status: 0 when the
/// script ran to its end, non-zero after a bad line (reported with its line number).
int runScript(Game& game, std::istream& script, std::ostream& out);

}  // namespace quillorn
