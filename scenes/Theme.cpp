#include "scenes/Theme.h"

#include <initializer_list>

namespace theme {

namespace {

using eng::Color;
using eng::Sprite;
using eng::SpriteShape;
using eng::Vec2;
using Kind = SpriteShape::Kind;

// The defaults fill the sprite's box: diameter 1 around (0.5, 0.5) touches all four edges.
SpriteShape circle(Color c, float diameter = 1.0f, Vec2 center = {0.5f, 0.5f}) {
    SpriteShape s;
    s.kind = Kind::Circle;
    s.color = c;
    s.size = {diameter, diameter};
    s.center = center;
    return s;
}

// Sets no centre, so a ring stays at SpriteShape's default; to move one, a centre parameter has to
// be added here.
SpriteShape ring(Color c, float diameter, float width) {
    SpriteShape s;
    s.kind = Kind::Ring;
    s.color = c;
    s.size = {diameter, diameter};
    s.width = width;
    return s;
}

// A corner of 0 keeps the edges square, as the backdrop, shade and headerBand need to cover their
// area up to the corners; the buttons pass 0.45 for nearly round ends.
SpriteShape box(Color c, Vec2 size = {1.0f, 1.0f}, float corner = 0.22f, Vec2 center = {0.5f, 0.5f}) {
    SpriteShape s;
    s.kind = Kind::RoundRect;
    s.color = c;
    s.size = size;
    s.corner = corner;
    s.center = center;
    return s;
}

SpriteShape line(Color c, float width, std::initializer_list<Vec2> points) {
    SpriteShape s;
    s.kind = Kind::Polyline;
    s.color = c;
    s.width = width;
    s.points = points;
    return s;
}

// Stars stacked on each other need the same points and inner values for an even rim. In starBadge,
// diameters 1.0 and 0.86 leave (1.0 - 0.86) / 2 = 0.07 of the darker star showing at each tip.
SpriteShape star(Color c, float diameter, int points = 5, float inner = 0.48f) {
    SpriteShape s;
    s.kind = Kind::Star;
    s.color = c;
    s.size = {diameter, diameter};
    s.starPoints = points;
    s.innerRatio = inner;
    return s;
}

const Color kWhite = Color::hex(0xffffff);
// Shows only where a shape is set lower than the face above it. In emptyButton the shadow ends at
// 0.53 + 0.49 = 1.02 and the face at 0.5 + 0.47 = 0.97, which leaves a 0.05 crescent below.
const Color kSoftShadow = Color::hex(0x000000, 0.18f);

}  // namespace

// The local static gives each accessor one Sprite with a fixed address, which comparing sprites by
// identity depends on. The function's name also becomes the sprite's name, so renaming one renames
// the other. The shapes come in as variadic arguments because the commas inside their braces would
// otherwise split them.
#define QUILLORN_SPRITE(fn, ...)                 \
    const Sprite& fn() {                         \
        static const Sprite s{#fn, {__VA_ARGS__}}; \
        return s;                                \
    }

QUILLORN_SPRITE(backdrop, box(color::background, {1.0f, 1.0f}, 0.0f), box(color::backgroundDeep, {1.0f, 0.42f}, 0.0f, {0.5f, 0.79f}),
                circle(eng::Color::hex(0xffffff, 0.04f), 1.3f, {0.5f, 0.72f}))
QUILLORN_SPRITE(emptyButton, circle(kSoftShadow, 0.98f, {0.5f, 0.53f}), circle(color::letterIdle, 0.94f))
QUILLORN_SPRITE(fullButton, circle(kSoftShadow, 0.98f, {0.5f, 0.53f}), circle(color::letterTaken, 0.94f))
QUILLORN_SPRITE(wheelDisc, circle(color::wheel, 1.0f), ring(color::panelEdge, 1.0f, 0.012f))
QUILLORN_SPRITE(slot, box(color::slot, {0.92f, 0.92f}, 0.2f))
QUILLORN_SPRITE(tile, box(kSoftShadow, {0.92f, 0.92f}, 0.2f, {0.5f, 0.53f}), box(color::tile, {0.92f, 0.92f}, 0.2f))
QUILLORN_SPRITE(stripLetter, box(color::accent, {0.94f, 0.94f}, 0.25f))
QUILLORN_SPRITE(panel, box(kSoftShadow, {1.0f, 1.0f}, 0.08f, {0.5f, 0.51f}), box(color::panel, {0.99f, 0.98f}, 0.08f))
QUILLORN_SPRITE(shade, box(color::shade, {1.0f, 1.0f}, 0.0f))
QUILLORN_SPRITE(button, box(kSoftShadow, {1.0f, 1.0f}, 0.45f, {0.5f, 0.54f}), box(color::accent, {1.0f, 0.94f}, 0.45f))
QUILLORN_SPRITE(buttonLight, box(color::panelEdge, {1.0f, 1.0f}, 0.45f, {0.5f, 0.54f}), box(kWhite, {1.0f, 0.94f}, 0.45f))
QUILLORN_SPRITE(roundButton, circle(kSoftShadow, 1.0f, {0.5f, 0.53f}), circle(color::accent, 0.96f))
QUILLORN_SPRITE(starBadge, star(Color::hex(0xc99a1e), 1.0f, 5, 0.5f), star(color::coin, 0.86f, 5, 0.5f))
QUILLORN_SPRITE(coin, circle(color::coinEdge, 1.0f), circle(color::coin, 0.8f), ring(color::coinEdge, 0.5f, 0.08f))
QUILLORN_SPRITE(lock, box(Color::hex(0x000000, 0.35f), {1.0f, 1.0f}, 0.3f), ring(kWhite, 0.34f, 0.07f),
                box(kWhite, {0.44f, 0.32f}, 0.18f, {0.5f, 0.62f}))
QUILLORN_SPRITE(levelButton, box(kSoftShadow, {1.0f, 1.0f}, 0.3f, {0.5f, 0.53f}), box(color::panel, {1.0f, 0.95f}, 0.3f))
QUILLORN_SPRITE(headerBand, box(color::background, {1.0f, 1.0f}, 0.0f))
QUILLORN_SPRITE(noteBand, box(color::bad, {1.0f, 1.0f}, 0.3f))
QUILLORN_SPRITE(shuffleIcon, circle(color::accent, 1.0f),
                line(kWhite, 0.09f, {{0.25f, 0.35f}, {0.45f, 0.35f}, {0.6f, 0.65f}, {0.75f, 0.65f}}),
                line(kWhite, 0.09f, {{0.25f, 0.65f}, {0.45f, 0.65f}, {0.6f, 0.35f}, {0.75f, 0.35f}}),
                line(kWhite, 0.07f, {{0.68f, 0.27f}, {0.77f, 0.35f}, {0.68f, 0.43f}}),
                line(kWhite, 0.07f, {{0.68f, 0.57f}, {0.77f, 0.65f}, {0.68f, 0.73f}}))
QUILLORN_SPRITE(bulbIcon, circle(color::accent, 1.0f), circle(color::coin, 0.4f, {0.5f, 0.42f}),
                box(kWhite, {0.2f, 0.14f}, 0.3f, {0.5f, 0.7f}))
QUILLORN_SPRITE(videoIcon, circle(color::good, 1.0f), box(kWhite, {0.46f, 0.34f}, 0.2f, {0.45f, 0.5f}),
                line(kWhite, 0.08f, {{0.7f, 0.4f}, {0.78f, 0.35f}, {0.78f, 0.65f}, {0.7f, 0.6f}}))
QUILLORN_SPRITE(backIcon, circle(color::accent, 1.0f),
                line(kWhite, 0.1f, {{0.56f, 0.3f}, {0.36f, 0.5f}, {0.56f, 0.7f}}))
QUILLORN_SPRITE(homeIcon, circle(color::accent, 1.0f),
                line(kWhite, 0.09f, {{0.28f, 0.5f}, {0.5f, 0.3f}, {0.72f, 0.5f}}),
                box(kWhite, {0.3f, 0.24f}, 0.1f, {0.5f, 0.62f}))
QUILLORN_SPRITE(speakerOnIcon, circle(color::accent, 1.0f), box(kWhite, {0.16f, 0.26f}, 0.15f, {0.36f, 0.5f}),
                line(kWhite, 0.08f, {{0.44f, 0.42f}, {0.56f, 0.3f}, {0.56f, 0.7f}, {0.44f, 0.58f}}),
                line(kWhite, 0.06f, {{0.66f, 0.38f}, {0.71f, 0.5f}, {0.66f, 0.62f}}))
QUILLORN_SPRITE(speakerOffIcon, circle(color::lockedGrey, 1.0f), box(kWhite, {0.16f, 0.26f}, 0.15f, {0.36f, 0.5f}),
                line(kWhite, 0.08f, {{0.44f, 0.42f}, {0.56f, 0.3f}, {0.56f, 0.7f}, {0.44f, 0.58f}}),
                line(color::bad, 0.07f, {{0.64f, 0.4f}, {0.78f, 0.6f}}), line(color::bad, 0.07f, {{0.64f, 0.6f}, {0.78f, 0.4f}}))
QUILLORN_SPRITE(settingsIcon, circle(color::accent, 1.0f), line(kWhite, 0.12f, {{0.5f, 0.2f}, {0.5f, 0.8f}}),
                line(kWhite, 0.12f, {{0.2f, 0.5f}, {0.8f, 0.5f}}), line(kWhite, 0.12f, {{0.29f, 0.29f}, {0.71f, 0.71f}}),
                line(kWhite, 0.12f, {{0.29f, 0.71f}, {0.71f, 0.29f}}), circle(kWhite, 0.46f), circle(color::accent, 0.2f))
// A right hand seen from its back, the index finger up: the outline first, then the fill over it.
QUILLORN_SPRITE(pointingHand, line(color::ink, 0.23f, {{0.40f, 0.115f}, {0.40f, 0.56f}}),
                line(color::ink, 0.21f, {{0.55f, 0.43f}, {0.55f, 0.56f}}), line(color::ink, 0.2f, {{0.68f, 0.47f}, {0.68f, 0.59f}}),
                line(color::ink, 0.18f, {{0.80f, 0.53f}, {0.80f, 0.63f}}), line(color::ink, 0.21f, {{0.29f, 0.57f}, {0.40f, 0.73f}}),
                box(color::ink, {0.52f, 0.42f}, 0.35f, {0.60f, 0.70f}), box(color::ink, {0.42f, 0.14f}, 0.3f, {0.62f, 0.93f}),
                line(kWhite, 0.17f, {{0.40f, 0.115f}, {0.40f, 0.56f}}), line(kWhite, 0.15f, {{0.55f, 0.43f}, {0.55f, 0.56f}}),
                line(kWhite, 0.14f, {{0.68f, 0.47f}, {0.68f, 0.59f}}), line(kWhite, 0.12f, {{0.80f, 0.53f}, {0.80f, 0.63f}}),
                line(kWhite, 0.15f, {{0.29f, 0.57f}, {0.40f, 0.73f}}), box(kWhite, {0.46f, 0.36f}, 0.35f, {0.60f, 0.70f}),
                box(color::accent, {0.36f, 0.08f}, 0.3f, {0.62f, 0.93f}))
QUILLORN_SPRITE(tipArrow, line(color::coin, 0.34f, {{0.5f, 0.12f}, {0.5f, 0.72f}}),
                line(color::coin, 0.3f, {{0.18f, 0.5f}, {0.5f, 0.86f}, {0.82f, 0.5f}}))

#undef QUILLORN_SPRITE

}  // namespace theme
