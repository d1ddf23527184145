#pragma once

namespace eng {
class GameObject;
}  // namespace eng

class LettersBoard;
class TapSpeller;

namespace levelscene {

/// Spelling by taps: the submit button beside the strip ("submitWord"), the tap area over the strip
/// ("stripTap"), both hidden until tapped letters wait there, and the script the wheel's presses go
/// through (TapSpeller, on the board's controller).
TapSpeller& addTapSpelling(LettersBoard& board, eng::GameObject& strip);

}  // namespace levelscene
