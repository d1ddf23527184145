#pragma once
#include "engine/ads/Ads.h"

/// The simulated ads' banner and cards: a look of their own, plainly not part of the game's screens.
namespace adviews {

inline constexpr int kCardSortingOrder = 100;
inline constexpr int kBannerSortingOrder = 90;
inline constexpr float kBannerHeight = 150.0f;

/// The one set of simulated ad views; it holds no state, so every package may share it.
const eng::AdViews& simulated();

}  // namespace adviews
