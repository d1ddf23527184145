#include "scenes/BonusCard.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/SoundBank.h"
#include "scenes/TextCard.h"
#include "scenes/Theme.h"

namespace levelscene {

namespace {

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kCardY = 575.0f;  // over the word rows, where the meaning card shows
constexpr int kCardLayer = 15;    // as the meaning card: over the hint offer, under the win screen
constexpr eng::Vec3 kButtonAt{100.0f, 1310.0f, 0.0f};  // under the shuffle button, clear of the widest wheel

}  // namespace

BonusWords& addBonusCard(eng::Scene& scene, eng::GameObject& controls, eng::GameObject& message, eng::Vec3 coinAt,
                         float coinSize, BonusWords::Lookup accepts) {
    namespace color = theme::color;
    // The script is the button's: it starts with the level and runs while the card is hidden.
    eng::Button& button = eng::widgets::button(
        scene, &controls,
        {.name = "bonusButton", .at = kButtonAt, .size = {110.0f, 110.0f}, .sprite = &theme::starBadge()});
    BonusWords& script = button.gameObject().add<BonusWords>();
    eng::GameObject& card = eng::widgets::object(scene, nullptr, "bonusCard", {kCenterX, kCardY, 0.0f});
    eng::widgets::layer(card, kCardLayer);
    script.card = &card;
    TextCardParts parts = addTextCard(scene, card, {kCenterX, kCardY, 0.0f}, "bonus", "bonusHeading", 64.0f,
                                      BonusWords::kMaxLines, [&script] { script.close(); });
    script.panel = parts.panel;
    script.heading = parts.heading;
    script.lines = std::move(parts.lines);
    card.setActive(false);

    script.countText = &eng::widgets::label(scene, &button.gameObject(),
                                            {.name = "bonusCount",
                                             .at = kButtonAt + eng::Vec3{0.0f, 4.0f, 0.0f},
                                             .text = "0",
                                             .fontSize = 40.0f,
                                             .color = color::ink,
                                             .size = {90.0f, 50.0f}});
    eng::widgets::label(scene, &button.gameObject(),
                        {.name = "bonusCaption",
                         .at = kButtonAt + eng::Vec3{0.0f, 80.0f, 0.0f},
                         .text = "BONUS",
                         .fontSize = 34.0f,
                         .color = color::inkLight,
                         .size = {150.0f, 44.0f}});
    button.addClickListener([&script] { script.bonusButton(); });

    eng::AudioSource& sound = button.gameObject().add<eng::AudioSource>();
    sound.clip = sounds::clip(sounds::Sound::BonusCoin);
    script.coinSound = &sound;
    script.coinSprite = &theme::coin();
    script.coinTarget = coinAt;
    script.coinSize = coinSize;
    script.message = &message;
    script.accepts = std::move(accepts);
    return script;
}

}  // namespace levelscene
