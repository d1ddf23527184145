#include "scenes/LevelParts.h"

#include <algorithm>
#include <string>

#include "Scripts/LevelSlots.h"
#include "Scripts/correctButton.h"
#include "Scripts/helpCanvas.h"
#include "Scripts/inCanvas.h"
#include "Scripts/otherCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LevelLayout.h"
#include "scenes/TallScreen.h"
#include "scenes/Theme.h"

namespace levelscene::parts {

using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;
namespace color = theme::color;
namespace layout = levellayout;
namespace cards = levellayout::cards;
using layout::kCenterX;
constexpr float kWheelY = layout::wheel::kY;
constexpr float kTopBarY = layout::topbar::kY;
constexpr float kBadgeSize = layout::rows::kBadgeSize;

eng::AudioSource& addSound(GameObject& object, sounds::Sound sound) {
    eng::AudioSource& source = object.add<eng::AudioSource>();
    source.clip = sounds::clip(sound);
    return source;
}

eng::Animator::Clip clip(std::string param, float duration, bool loop, eng::Animator::Effect effect,
                         std::function<void(GameObject&)> onEnd) {
    eng::Animator::Clip c;
    c.param = std::move(param);
    c.durationSec = duration;
    c.loop = loop;
    c.effect = effect;
    c.onEnd = std::move(onEnd);
    return c;
}

// The message shows over the top bar's buttons, left of the coin: the coin count it may be about, the
// strip, the wheel and the rows it asks about stay in sight and pressable while it shows. Its longer
// text, the hint question, fits the panel at this font size.
void buildMessage(Scene& scene, GameObject& mainCanvas) {
    constexpr float kLeft = layout::topbar::kMessageLeft, kRight = layout::topbar::kMessageRight;
    GameObject& popup = eng::widgets::image(scene, &mainCanvas,
                                            {.name = levelslots::kMessage.name,
                                             .at = {(kLeft + kRight) / 2, kTopBarY, 0.0f},
                                             .size = {kRight - kLeft, layout::topbar::kMessageHeight},
                                             .sprite = &theme::panel()});
    eng::widgets::layer(popup, 8);
    // It covers the top bar's buttons: a press on it reaches none of them and only takes it away
    // (a hint mode it asked about stays open for the pick).
    popup.get<eng::Image>()->raycastTarget = true;
    popup.add<eng::Button>().addClickListener([&popup] { popup.setActive(false); });
    eng::widgets::label(scene, &popup,
                        {.name = "text",
                         .at = popup.position(),
                         .fontSize = 38.0f,
                         .color = color::ink,
                         .size = {kRight - kLeft - 30.0f, 110.0f}});
    popup.setActive(false);
}

void buildTemplates(Scene& scene, GameObject& parent, Board& board, float slotSize) {
    // Templates wait under a hidden holder: copies come out visible.
    GameObject& holder = eng::widgets::object(scene, &parent, "templates", {0.0f, 0.0f, 0.0f});
    holder.setActive(false);

    constexpr float kLetter = layout::strip::kLetter;
    GameObject& strip = eng::widgets::image(
        scene, &holder,
        {.name = "newButton", .at = {0.0f, 0.0f, 0.0f}, .size = {kLetter, kLetter}, .sprite = &theme::stripLetter()});
    board.objects.newButton = &strip.add<eng::Button>();
    board.objects.newButton->setEnabled(false);
    eng::widgets::label(scene, &strip,
                        {.name = "letter",
                         .at = {0.0f, 0.0f, 0.0f},
                         .fontSize = layout::strip::kFont,
                         .color = color::inkLight,
                         .size = {kLetter, kLetter}});

    GameObject& tile = eng::widgets::image(
        scene, &holder,
        {.name = "newButton1", .at = {0.0f, 0.0f, 0.0f}, .size = {slotSize, slotSize}, .sprite = &theme::tile()});
    board.objects.newButton1 = &tile.add<eng::Button>();
    board.objects.newButton1->setEnabled(false);  // tiles are shown, never pressed: presses reach the slots beneath
    tile.add<correctButton>();
    eng::Animator& animator = tile.add<eng::Animator>();
    animator.addClip(clip("fly", 0.5f, false, eng::Animator::Effect::Pop, [](GameObject& o) {
        if (auto* reset = o.get<correctButton>()) reset->setFalse();
    }));
    animator.addClip(clip("exist", 0.8f, false, eng::Animator::Effect::Flash, [](GameObject& o) {
        if (auto* reset = o.get<correctButton>()) reset->setFalse1();
    }));
    eng::widgets::label(scene, &tile,
                        {.name = "letter",
                         .at = {0.0f, 0.0f, 0.0f},
                         .fontSize = std::max(40.0f, slotSize * 0.62f),
                         .color = color::inkLight,
                         .size = {slotSize, slotSize}});
}

void buildStars(Scene& scene, Board& board) {
    GameObject& stars = eng::widgets::image(
        scene, nullptr,
        {.name = "stars", .at = {0.0f, 0.0f, 0.0f}, .size = {kBadgeSize, kBadgeSize}, .sprite = &theme::starBadge()});
    eng::widgets::layer(stars, 7);
    eng::widgets::label(scene, &stars,
                        {.name = "coinsEarned",
                         .at = {0.0f, 0.0f, 0.0f},
                         .fontSize = 34.0f,
                         .color = color::ink,
                         .size = {kBadgeSize, kBadgeSize}});
    stars.setActive(false);
    board.objects.stars = &stars;
}

void buildHintOffer(Scene& scene, Board& board) {
    GameObject& popup = eng::widgets::image(
        scene, nullptr,
        {.name = "helpCanvas", .at = {kCenterX, kWheelY, 0.0f}, .size = cards::kHintCard, .sprite = &theme::panel()});
    eng::widgets::layer(popup, 10);
    tallscreen::follow(popup, 1.0f);  // over the wheel
    popup.get<eng::Image>()->raycastTarget = true;
    helpCanvas& script = popup.add<helpCanvas>();
    // The question keeps clear of the close button in the card's corner.
    constexpr Vec2 kQuestion{640.0f, 70.0f};
    eng::widgets::label(scene, &popup,
                        {.name = "question",
                         .at = {kCenterX, kWheelY - 120.0f, 0.0f},
                         .text = "Watch a short video",
                         .fontSize = 54.0f,
                         .color = color::ink,
                         .size = kQuestion});
    eng::widgets::label(scene, &popup,
                        {.name = "question2",
                         .at = {kCenterX, kWheelY - 50.0f, 0.0f},
                         .text = "to open one letter?",
                         .fontSize = 54.0f,
                         .color = color::ink,
                         .size = kQuestion});
    board.helpYes = &eng::widgets::button(scene, &popup,
                                          {.name = "helpYes",
                                           .at = {kCenterX - cards::kButtonApart, kWheelY + 110.0f, 0.0f},
                                           .size = {cards::kWideButtonW, cards::kButtonH},
                                           .sprite = &theme::button(),
                                           .caption = "Watch"});
    board.helpNo = &eng::widgets::button(scene, &popup,
                                         {.name = "helpNo",
                                          .at = {kCenterX + cards::kButtonApart, kWheelY + 110.0f, 0.0f},
                                          .size = {cards::kWideButtonW, cards::kButtonH},
                                          .sprite = &theme::buttonLight(),
                                          .caption = "No thanks",
                                          .captionColor = color::ink});
    eng::Button& close = eng::widgets::button(scene, &popup,
                                              {.name = "deactiveCanvas",
                                               .at = {kCenterX + cards::kHintCard.x / 2 - 70.0f, kWheelY - cards::kHintCard.y / 2 + 70.0f, 0.0f},
                                               .size = {cards::kCloseSize, cards::kCloseSize},
                                               .sprite = &theme::roundButton(),
                                               .caption = "x",
                                               .captionColor = color::inkLight,
                                               .fontSize = 48.0f});
    close.addClickListener([&script] { script.deactiveCanvas(); });
    popup.setActive(false);
    board.objects.helpCanvas = &popup;
}

// A popup that points to another game of ours; it shrinks away when closed.
void buildMoreGames(Scene& scene, GameObject& topBar) {
    GameObject& popup = eng::widgets::object(scene, nullptr, "otherCanvas", {kCenterX, cards::kMiddleY, 0.0f});
    tallscreen::follow(popup, 0.5f);
    eng::widgets::layer(popup, 12);
    eng::widgets::blocker(scene, &popup, theme::shade());
    eng::widgets::image(
        scene, &popup,
        {.name = "card", .at = {kCenterX, cards::kMiddleY, 0.0f}, .size = cards::kMoreGamesCard, .sprite = &theme::panel()});
    eng::widgets::label(scene, &popup,
                        {.name = "title",
                         .at = {kCenterX, cards::kMoreGamesTitleY, 0.0f},
                         .text = "More word fun",
                         .fontSize = 64.0f,
                         .color = color::ink});
    eng::widgets::label(scene, &popup,
                        {.name = "body",
                         .at = {kCenterX, cards::kMoreGamesBodyY, 0.0f},
                         .text = "Try our other puzzle game!",
                         .fontSize = 46.0f,
                         .color = color::ink});
    helpCanvas& link = popup.add<helpCanvas>();
    otherCanvas& closing = popup.add<otherCanvas>();
    eng::Animator& animator = popup.add<eng::Animator>();
    animator.addClip(clip("close", 0.3f, false, eng::Animator::Effect::Shrink, [](GameObject& o) {
        if (auto* c = o.get<otherCanvas>()) c->destroyCanvas();
    }));
    eng::widgets::button(scene, &popup,
                         {.name = "openApp",
                          .at = {kCenterX - cards::kButtonApart, cards::kMoreGamesButtonsY, 0.0f},
                          .size = {cards::kWideButtonW, cards::kButtonH},
                          .sprite = &theme::button(),
                          .caption = "Get it",
                          .onClick = [&link] { link.openApp(); }});
    eng::widgets::button(scene, &popup,
                         {.name = "closeCanvas",
                          .at = {kCenterX + cards::kButtonApart, cards::kMoreGamesButtonsY, 0.0f},
                          .size = {cards::kWideButtonW, cards::kButtonH},
                          .sprite = &theme::buttonLight(),
                          .caption = "Close",
                          .onClick = [&closing] { closing.closeCanvas(); },
                          .captionColor = color::ink});
    popup.setActive(false);
    eng::widgets::button(scene, &topBar,
                         {.name = "moreGames",
                          .at = {layout::topbar::kMoreGamesX, layout::topbar::kY, 0.0f},
                          .size = {layout::topbar::kButton, layout::topbar::kButton},
                          .sprite = &theme::roundButton(),
                          .caption = "+",
                          .onClick = [&popup] { popup.setActive(true); },
                          .captionColor = color::inkLight,
                          .fontSize = 70.0f});
}

void buildWinScreen(Scene& scene, Board& board) {
    GameObject& win = eng::widgets::object(scene, nullptr, "winCanvas", {kCenterX, cards::kMiddleY, 0.0f});
    tallscreen::follow(win, 0.5f);
    eng::widgets::layer(win, 20);
    addSound(win, sounds::Sound::Win);
    // The screen shows the moment the level is won, unseen: the board cues "landed" once the last word's
    // tiles are in their row, and then the shade fades in and the card enters. The board holds the card's
    // buttons until the card is half in, so they take presses only where they are plainly seen.
    GameObject& shade = eng::widgets::blocker(scene, &win, theme::shade());
    eng::Animator::Clip fade = clip("landed", 0.3f, false, eng::Animator::Effect::Fade);
    fade.waitsForCue = true;
    shade.add<eng::Animator>().addClip(fade);
    GameObject& card = eng::widgets::image(
        scene, &win,
        {.name = "card", .at = {kCenterX, cards::kWinCardY, 0.0f}, .size = cards::kWinCard, .sprite = &theme::panel()});
    eng::Animator::Clip enter = clip("landed", 0.45f, false, eng::Animator::Effect::Enter);
    enter.onHalfway = [](GameObject& entering) {
        for (eng::Button* button : entering.getAllInChildren<eng::Button>(true)) button->setInteractable(true);
    };
    enter.waitsForCue = true;
    card.add<eng::Animator>().addClip(enter);
    constexpr Vec3 kBadge{kCenterX, cards::kWinBadgeY, 0.0f};
    eng::widgets::image(scene, &card, {.name = "star", .at = kBadge, .size = {cards::kWinBadgeSize, cards::kWinBadgeSize}, .sprite = &theme::starBadge()});
    inCanvas& script = win.add<inCanvas>();
    constexpr int kBurstStars = 10;
    for (int i = 0; i < kBurstStars; ++i) {
        GameObject& star = eng::widgets::image(
            scene, &card,
            {.name = "burst" + std::to_string(i + 1), .at = kBadge, .size = {cards::kBurstStarSize, cards::kBurstStarSize}, .sprite = &theme::starBadge()});
        star.setActive(false);
        script.burst.push_back(&star);
    }
    script.burstFrom = kBadge - card.position();  // the card moves to the middle of a taller screen
    eng::widgets::label(
        scene, &card,
        {.name = "well", .at = {kCenterX, cards::kWellDoneY, 0.0f}, .text = "Well done!", .fontSize = 76.0f, .color = color::ink});
    script.text = &eng::widgets::label(
        scene, &card, {.name = "completed", .at = {kCenterX, cards::kCompletedY, 0.0f}, .fontSize = 52.0f, .color = color::ink});
    script.coinsWon = &eng::widgets::label(
        scene, &card, {.name = "winCoins", .at = {kCenterX, cards::kCoinsWonY, 0.0f}, .fontSize = 44.0f, .color = color::ink});
    script.wordsWon = &eng::widgets::label(
        scene, &card, {.name = "winWords", .at = {kCenterX, cards::kWordsWonY, 0.0f}, .fontSize = 44.0f, .color = color::ink});
    // Continue goes back to the menu; the main button goes on to the next level.
    board.next = &eng::widgets::button(scene, &card,
                                       {.name = "NextButton",
                                        .at = {kCenterX - cards::kWinButtonApart, cards::kWinButtonsY, 0.0f},
                                        .size = {cards::kWinButtonW, cards::kWinButtonH},
                                        .sprite = &theme::buttonLight(),
                                        .caption = "Continue",
                                        .captionColor = color::ink});
    eng::Button& next = eng::widgets::button(scene, &card,
                                             {.name = "nextLevel",
                                              .at = {kCenterX + cards::kWinButtonApart, cards::kWinButtonsY, 0.0f},
                                              .size = {cards::kWinButtonW, cards::kWinButtonH},
                                              .sprite = &theme::button(),
                                              .caption = "Next level",
                                              .onClick = [&script] { script.nextLevel(); }});
    script.nextCaption = next.gameObject().getInChildren<eng::Text>(true);
    win.setActive(false);
    board.objects.winCanvas = &win;
}

}  // namespace levelscene::parts
