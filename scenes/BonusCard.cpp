#include "scenes/BonusCard.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/SoundBank.h"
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
    // A press anywhere closes the card, on the press itself.
    eng::GameObject& shade = eng::widgets::blocker(scene, &card, theme::shade());
    shade.add<eng::Button>().onPointerDown = [&script] { script.close(); };
    eng::GameObject& panel = eng::widgets::image(
        scene, &card,
        {.name = "bonusPanel", .at = {kCenterX, kCardY, 0.0f}, .size = {920.0f, 400.0f}, .sprite = &theme::panel()});
    script.panel = &panel;
    script.heading = &eng::widgets::label(scene, &panel,
                                          {.name = "bonusHeading",
                                           .at = {kCenterX, kCardY, 0.0f},
                                           .fontSize = 64.0f,
                                           .color = color::ink,
                                           .size = {860.0f, 90.0f}});
    for (std::size_t k = 0; k < BonusWords::kMaxLines; ++k) {
        eng::Text& line = eng::widgets::label(scene, &panel,
                                              {.name = "bonusLine" + std::to_string(k + 1),
                                               .at = {kCenterX, kCardY, 0.0f},
                                               .fontSize = 46.0f,
                                               .color = color::ink,
                                               .size = {860.0f, 60.0f}});
        line.bold = false;
        script.lines.push_back(&line);
    }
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
