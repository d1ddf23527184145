#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

// The game's look in one place: the palette, the drawn sprites and the screen's layout constants.
// World coordinates are layout units of a 1080 x 1920 portrait screen, origin top-left, y down.
namespace theme {

inline constexpr float kScreenW = 1080.0f;
inline constexpr float kScreenH = 1920.0f;

namespace color {
inline constexpr eng::Color background = eng::Color::hex(0x1f3b57);
inline constexpr eng::Color backgroundDeep = eng::Color::hex(0x16293d);
inline constexpr eng::Color panel = eng::Color::hex(0xf7f1e3);
inline constexpr eng::Color panelEdge = eng::Color::hex(0xd9cfb8);
inline constexpr eng::Color ink = eng::Color::hex(0x23303d);       // text on light surfaces
inline constexpr eng::Color inkLight = eng::Color::hex(0xffffff);  // text on dark surfaces
inline constexpr eng::Color wheel = eng::Color::hex(0xf7f1e3, 0.92f);
inline constexpr eng::Color letterIdle = eng::Color::hex(0xffffff);
inline constexpr eng::Color letterTaken = eng::Color::hex(0xf2994a);
inline constexpr eng::Color track = eng::Color::hex(0xf2994a, 0.85f);
inline constexpr eng::Color slot = eng::Color::hex(0xffffff, 0.22f);
inline constexpr eng::Color tile = eng::Color::hex(0xf2994a);
inline constexpr eng::Color accent = eng::Color::hex(0x2d9cdb);
inline constexpr eng::Color accentDark = eng::Color::hex(0x1b6fa3);
inline constexpr eng::Color coin = eng::Color::hex(0xf2c94c);
inline constexpr eng::Color coinEdge = eng::Color::hex(0xc99a1e);
inline constexpr eng::Color good = eng::Color::hex(0x27ae60);
inline constexpr eng::Color bad = eng::Color::hex(0xeb5757);
inline constexpr eng::Color lockedGrey = eng::Color::hex(0x9aa5b1);
inline constexpr eng::Color shade = eng::Color::hex(0x000000, 0.55f);  // behind modal popups
}  // namespace color

// Sprites are compared by identity, so each one is a single object for the whole game.
const eng::Sprite& backdrop();      // the screen's background
const eng::Sprite& emptyButton();   // wheel letter, not in the trace
const eng::Sprite& fullButton();    // wheel letter, in the trace
const eng::Sprite& wheelDisc();     // the wheel behind the letters
const eng::Sprite& slot();          // empty place of a word row
const eng::Sprite& tile();          // a placed or flying word letter
const eng::Sprite& stripLetter();   // a letter of the selection strip
const eng::Sprite& panel();         // a popup's card
const eng::Sprite& shade();         // full-screen dimming behind a popup
const eng::Sprite& button();        // a rounded action button (accent)
const eng::Sprite& buttonLight();   // a rounded secondary button
const eng::Sprite& roundButton();   // a circular icon button
const eng::Sprite& starBadge();     // the star of the coins badge
const eng::Sprite& coin();          // the coin beside the coin count
const eng::Sprite& lock();          // the locked mark of a menu level button
const eng::Sprite& levelButton();   // a menu level button
const eng::Sprite& headerBand();    // plain background strip over which the menu's level list scrolls away
const eng::Sprite& noteBand();      // a warning note's band (progress that cannot be saved)
const eng::Sprite& shuffleIcon();   // two crossing arrows
const eng::Sprite& bulbIcon();      // the coin hint
const eng::Sprite& videoIcon();     // the rewarded hint (a play triangle)
const eng::Sprite& backIcon();      // an arrow pointing left
const eng::Sprite& homeIcon();
const eng::Sprite& speakerOnIcon();
const eng::Sprite& speakerOffIcon();
const eng::Sprite& settingsIcon();   // a cog wheel
const eng::Sprite& pointingHand();   // the hand that shows a new player how to trace
const eng::Sprite& tipArrow();       // a tip's arrow, pointing down at the button it is about

// Where the pointing hand's fingertip lies in its sprite's unit box.
inline constexpr eng::Vec2 kHandFingertip{0.40f, 0.03f};

}  // namespace theme
