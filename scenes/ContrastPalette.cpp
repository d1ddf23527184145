#include "scenes/ContrastPalette.h"

#include <algorithm>
#include <cmath>

#include "scenes/Theme.h"

namespace contrast {

namespace {

using eng::Color;
namespace color = theme::color;

struct Swap {
    Color from;
    Color to;
};

// Each colour of the theme with its high-contrast look; where two share their red, green and blue,
// the alpha they are drawn with tells them apart.
const Swap kSwaps[] = {
    {color::background, Color::hex(0x000000)},
    {color::backgroundDeep, Color::hex(0x000000)},
    {color::panel, Color::hex(0xffffff)},
    {color::wheel, Color::hex(0x666666)},
    {color::panelEdge, Color::hex(0xffffff)},
    {color::ink, Color::hex(0x000000)},
    {color::letterTaken, Color::hex(0xb85c00)},  // and the tiles: black and white letters both read on it
    {color::tile, Color::hex(0xb85c00)},
    {color::track, Color::hex(0xffd400)},
    {color::slot, Color::hex(0x8c8c8c)},
    {color::accent, Color::hex(0x0b4f8a)},
    {color::accentDark, Color::hex(0x003a70)},
    {color::good, Color::hex(0x006b2e)},
    {color::bad, Color::hex(0xb00000)},
    {color::lockedGrey, Color::hex(0x5c5c5c)},
    {color::shade, Color::hex(0x000000, 0.8f)},
};

bool sameRgb(Color a, Color b) {
    constexpr float kEps = 0.5f / 255.0f;
    return std::abs(a.r - b.r) < kEps && std::abs(a.g - b.g) < kEps && std::abs(a.b - b.b) < kEps;
}

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

}  // namespace

Color highContrast(Color drawn) {
    const Swap* best = nullptr;
    for (const Swap& swap : kSwaps) {
        // The nearest theme alpha at or above the drawn one: a fade only lowers it.
        if (!sameRgb(swap.from, drawn) || swap.from.a + 1e-3f < drawn.a) continue;
        if (!best || swap.from.a < best->from.a) best = &swap;
    }
    if (!best) return drawn;
    const float share = best->from.a > 0.0f ? std::min(1.0f, drawn.a / best->from.a) : 1.0f;
    return best->to.withAlpha(best->to.a * share);
}

float contrastRatio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace contrast
