#pragma once
#include "engine/core/Math.h"

namespace contrast {

/// The game's colours in high contrast: the screen black, cards white, text black or white, the wheel's
/// disc grey inside a white rim, the trace line yellow, traced letters and tiles a deep orange, slots a
/// solid grey,
/// buttons a deep blue. A colour the game does not use passes unchanged. The alpha a colour is drawn
/// with (a fade, a tint) carries over in proportion.
eng::Color highContrast(eng::Color drawn);

/// WCAG's contrast ratio of two opaque colours, 1 to 21.
float contrastRatio(eng::Color a, eng::Color b);

}  // namespace contrast
