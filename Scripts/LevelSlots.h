#pragma once
#include "Scripts/ChildSlot.h"

/// The places in a level scene that the board script reads by position (see ChildSlot.h).
namespace levelslots {

// Under LettersController: the board's three sounds. Anything else the controller holds sits between
// the second and the last.
inline constexpr ChildSlot kNewWordSound{0, "newWordSound"};  // a new word is found: its tiles fly in
inline constexpr ChildSlot kFoundSound{1, "foundSound"};      // a word found before is traced again
inline constexpr ChildSlot kErrorSound{-1, "errorSound"};     // the strip spells no word of the level

// Under mainCanvas: the board (top bar, rows, strip), then the message popup.
inline constexpr ChildSlot kBoard{0, "board"};
inline constexpr ChildSlot kMessage{1, "message"};

}  // namespace levelslots
