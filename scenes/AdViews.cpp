#include "scenes/AdViews.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stretch.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/TallScreen.h"
#include "scenes/TouchTargets.h"

namespace adviews {

namespace {

constexpr float kScreenW = 1080.0f;
constexpr float kScreenH = 1920.0f;
constexpr float kCenterX = kScreenW / 2;
constexpr eng::Color kWhite = eng::Color::hex(0xffffff);
constexpr eng::Color kDark = eng::Color::hex(0x111111);

// Size, corner and centre are fractions of the drawn image, so a size of 1 by 1 around the default
// centre fills it whatever its size on screen.
eng::SpriteShape box(eng::Color color, eng::Vec2 size, float corner, eng::Vec2 center = {0.5f, 0.5f}) {
    eng::SpriteShape s;
    s.kind = eng::SpriteShape::Kind::RoundRect;
    s.color = color;
    s.size = size;
    s.corner = corner;
    s.center = center;
    return s;
}

// The static is built at the first call and lives until the program ends, so the pointer handed to
// the image stays valid across scene loads.
const eng::Sprite& bannerSprite() {
    static const eng::Sprite s{"adBanner",
                               {box(eng::Color::hex(0x333333), {1.0f, 1.0f}, 0.0f),
                                box(eng::Color::hex(0x4f4f4f), {0.98f, 0.84f}, 0.1f)}};
    return s;
}
const eng::Sprite& cardSprite() {
    // The blue box is centred at 0.45 of the height, the same factor buildCard() uses for boxY;
    // change both together or the texts leave the box.
    static const eng::Sprite s{"adCard",
                               {box(eng::Color::hex(0x111111, 0.96f), {1.0f, 1.0f}, 0.0f),
                                box(eng::Color::hex(0x2f80ed), {0.8f, 0.4f}, 0.06f, {0.5f, 0.45f})}};
    return s;
}
const eng::Sprite& closeSprite() {
    // A corner of half the side turns the square button into a disc.
    static const eng::Sprite s{"adClose", {box(eng::Color::hex(0xffffff, 0.92f), {1.0f, 1.0f}, 0.5f)}};
    return s;
}

class SimulatedViews final : public eng::AdViews {
public:
    eng::GameObject& buildBanner(eng::Scene& scene) const override {
        eng::GameObject& banner = eng::widgets::image(scene, nullptr,
                                                      {.name = "adBanner",
                                                       .at = {kCenterX, kScreenH - kBannerHeight / 2, 0.0f},
                                                       .size = {kScreenW, kBannerHeight},
                                                       .sprite = &bannerSprite()});
        banner.keepAcrossLoads();
        tallscreen::follow(banner, 1.0f);  // along the bottom of a taller screen too
        eng::widgets::layer(banner, kBannerSortingOrder);
        eng::widgets::label(scene, &banner,
                            {.name = "adBannerText",
                             .at = banner.position(),
                             .text = "Ad \xC2\xB7 Quillorn banner",
                             .fontSize = 44.0f,
                             .color = kWhite,
                             .size = {kScreenW, kBannerHeight}});
        return banner;
    }

    eng::GameObject& buildKeeper(eng::Scene& scene) const override {
        eng::GameObject& keeper = scene.createObject("SimulatedAds");
        keeper.keepAcrossLoads();
        return keeper;
    }

    Card buildCard(eng::Scene& scene, eng::GameObject& parent, bool rewarded) const override {
        Card built;
        eng::GameObject& card = eng::widgets::image(scene, &parent,
                                                    {.name = "adCard",
                                                     .at = {kCenterX, kScreenH / 2, 0.0f},
                                                     .size = {kScreenW, kScreenH},
                                                     .sprite = &cardSprite()});
        card.get<eng::Image>()->raycastTarget = true;  // nothing beneath the ad takes the pointer
        card.add<eng::Stretch>(0.5f, 1.0f);
        eng::widgets::layer(card, kCardSortingOrder);
        const float boxY = kScreenH * 0.45f;
        eng::widgets::label(scene, &card,
                            {.name = "adTitle",
                             .at = {kCenterX, boxY - 90.0f, 0.0f},
                             .text = rewarded ? "Rewarded video" : "Advertisement",
                             .fontSize = 72.0f,
                             .color = kWhite});
        eng::widgets::label(scene, &card,
                            {.name = "adBody",
                             .at = {kCenterX, boxY + 40.0f, 0.0f},
                             .text = rewarded ? "Watch to the end for a free letter" : "A word from Quillorn",
                             .fontSize = 48.0f,
                             .color = kWhite});
        if (rewarded)
            built.countdown = &eng::widgets::label(
                scene, &card,
                {.name = "adCountdown", .at = {kCenterX, boxY + 520.0f, 0.0f}, .fontSize = 56.0f, .color = kWhite});
        built.close = &eng::widgets::button(scene, &card,
                                            {.name = "adClose",
                                             .at = {kScreenW - 100.0f, 110.0f, 0.0f},
                                             .size = {120.0f, 120.0f},
                                             .sprite = &closeSprite(),
                                             .caption = "X",
                                             .captionColor = kDark,
                                             .fontSize = 56.0f});
        touchtargets::widen(card);
        built.object = &card;
        return built;
    }
};

}  // namespace

const eng::AdViews& simulated() {
    static const SimulatedViews views;
    return views;
}

}  // namespace adviews
