#pragma once
#include <array>

#include "engine/core/Math.h"
#include "scenes/Theme.h"
#include "scenes/levelpack/Wheels.h"

// Where everything of a level's screen sits, on the 1080 x 1920 portrait screen: the one table of the
// level's places, beside the look (Theme.h). The level's builders read every position and size here.
namespace levellayout {

inline constexpr float kCenterX = theme::kScreenW / 2;
inline constexpr float kCenterY = theme::kScreenH / 2;

// The top bar: home, back, more games, the level's number, the sound switch and the coins.
namespace topbar {
inline constexpr float kY = 95.0f;
inline constexpr float kHomeX = 90.0f, kBackX = 230.0f, kMoreGamesX = 370.0f, kSoundX = 680.0f;
inline constexpr float kButton = 120.0f;
inline constexpr float kLevelX = 525.0f, kLevelW = 170.0f;  // room for a four-digit number
inline constexpr float kCaptionY = 62.0f, kNumberY = 115.0f;
inline constexpr float kCoinX = 800.0f;  // the coin, its count right of it
inline constexpr float kCoinSize = 76.0f;
inline constexpr float kCountFont = 58.0f;
inline constexpr float kCountGap = 14.0f, kCountEndGap = 24.0f;  // after the coin, before the screen's edge
// The message over the bar's buttons, left of the coin.
inline constexpr float kMessageLeft = 20.0f, kMessageRight = kCoinX - kCoinSize / 2 - 16.0f;
inline constexpr float kMessageHeight = 150.0f;
}  // namespace topbar

// The word rows and the coins badge over a new word's row.
namespace rows {
inline constexpr float kTop = 210.0f, kBottom = 940.0f;
inline constexpr float kBadgeSize = 96.0f;
inline constexpr float kBadgeOffset = 40.0f;  // the badge's centre past the row's last slot
inline constexpr float kGutter = 110.0f;      // between two columns
}  // namespace rows

// The selection strip.
namespace strip {
inline constexpr float kY = 1005.0f;
inline constexpr float kLetter = 92.0f, kSpacing = 8.0f, kFont = 58.0f;
}  // namespace strip

// The letter wheel: per wheel size, the button's size and the ring's radius that keep neighbours apart.
namespace wheel {
inline constexpr float kY = 1400.0f;
struct Size {
    float button;
    float radius;
};
inline constexpr std::array<Size, levelpack::kWheelSizes> kBySize{{{190, 185}, {180, 205}, {170, 225}, {160, 240}, {150, 250}}};
inline constexpr float kDiscMargin = 40.0f;
inline constexpr float kTrackWidth = 26.0f;
}  // namespace wheel

// The shuffle, the bulb and the video button. The bulb and the video share the room right of the
// widest wheel: each takes a finger's press between the wheel's letter and the screen's edge.
namespace controls {
inline constexpr float kY = 1150.0f, kLabelY = 1230.0f;
inline constexpr float kShuffleX = 100.0f, kShuffleSize = 130.0f;
inline constexpr float kBulbX = 880.0f, kVideoX = 1010.0f, kHintSize = 110.0f;
}  // namespace controls

// The cards: the hint offer over the wheel, the more-games card and the win card in the middle.
namespace cards {
inline constexpr eng::Vec2 kHintCard{900.0f, 460.0f};
inline constexpr float kWideButtonW = 340.0f, kButtonH = 130.0f, kButtonApart = 200.0f;
inline constexpr float kCloseSize = 90.0f;
inline constexpr float kMiddleY = 960.0f;
inline constexpr eng::Vec2 kMoreGamesCard{880.0f, 560.0f};
inline constexpr float kMoreGamesTitleY = 800.0f, kMoreGamesBodyY = 900.0f, kMoreGamesButtonsY = 1080.0f;
inline constexpr float kWinCardY = 900.0f;
inline constexpr eng::Vec2 kWinCard{880.0f, 800.0f};
inline constexpr float kWinBadgeY = 640.0f, kWinBadgeSize = 180.0f, kBurstStarSize = 54.0f;
inline constexpr float kWellDoneY = 790.0f, kCompletedY = 880.0f, kCoinsWonY = 965.0f, kWordsWonY = 1025.0f;
inline constexpr float kWinButtonsY = 1170.0f, kWinButtonW = 390.0f, kWinButtonH = 140.0f, kWinButtonApart = 205.0f;
}  // namespace cards

}  // namespace levellayout
