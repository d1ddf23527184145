#include "scenes/Lessons.h"

#include <string>

#include "Scripts/LettersBoard.h"
#include "Scripts/TipCard.h"
#include "Scripts/TipCoach.h"
#include "Scripts/TutorialHand.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/Theme.h"

namespace levelscene {

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr float kCenterX = theme::kScreenW / 2;
constexpr float kHandSize = 230.0f;
constexpr float kTipHeight = 88.0f;
constexpr float kTipFont = 40.0f;
constexpr int kHandLayer = 9;   // over the wheel and the message, under the hint offer and the cards
constexpr int kTipLayer = 15;

TutorialHand& buildHand(eng::Scene& scene, const LessonTargets& targets) {
    GameObject& root = eng::widgets::object(scene, nullptr, "tutorialHand", {kCenterX, targets.bandY, 0.0f});
    eng::widgets::layer(root, kHandLayer);
    TutorialHand& lesson = root.add<TutorialHand>();

    // The line lies on the wheel's disc, under the letters, as a traced word's own line does.
    GameObject* disc = scene.find("wheelDisc");
    GameObject& trail = eng::widgets::object(scene, disc ? disc : &root, "handTrail", root.position());
    lesson.trail = &trail.add<eng::LineRenderer>();
    lesson.trail->width = 22.0f;
    lesson.trail->color = theme::color::track.withAlpha(0.45f);
    lesson.trail->numCornerVertices = 4;
    lesson.trail->numCapVertices = 4;

    lesson.hand = &eng::widgets::image(scene, &root,
                                       {.name = "hand",
                                        .at = root.position(),
                                        .size = {kHandSize, kHandSize},
                                        .sprite = &theme::pointingHand()});
    lesson.hand->get<eng::Image>()->tint = eng::Color{}.withAlpha(0.0f);
    lesson.fingertip = {(theme::kHandFingertip.x - 0.5f) * kHandSize, (theme::kHandFingertip.y - 0.5f) * kHandSize};

    lesson.caption = &eng::widgets::label(scene, &root,
                                          {.name = "tutorialText",
                                           .at = root.position(),
                                           .text = "Join the letters to make a word",
                                           .fontSize = 46.0f,
                                           .color = theme::color::inkLight,
                                           .size = {theme::kScreenW - 80.0f, kTipHeight}});
    lesson.reduceMotion = targets.reduceMotion;
    return lesson;
}

TipCard& buildTip(eng::Scene& scene, const std::string& key, eng::Button* target, const std::string& text,
                  float cardWidth, const LessonTargets& targets) {
    // The root covers far more than the screen, the bars beside a letterboxed one included (a wide
    // window's are wider than the screen itself): the first press anywhere is its.
    GameObject& root = eng::widgets::object(scene, nullptr, key, {kCenterX, theme::kScreenH / 2, 0.0f});
    root.add<eng::RectSize>(10 * theme::kScreenW, 10 * theme::kScreenH);
    eng::widgets::layer(root, kTipLayer);
    TipCard& tip = root.add<TipCard>();
    eng::Button& press = root.add<eng::Button>();
    press.onPointerDown = [&tip] { tip.dismiss(); };
    press.addClickListener([&tip] { tip.dismiss(); });  // the keyboard's Escape clicks it

    GameObject& card = eng::widgets::image(scene, &root,
                                           {.name = "tipCard",
                                            .at = {kCenterX, targets.bandY, 0.0f},
                                            .size = {cardWidth, kTipHeight},
                                            .sprite = &theme::panel()});
    eng::Animator::Clip enter;
    enter.durationSec = 0.25f;
    enter.effect = eng::Animator::Effect::Enter;
    card.add<eng::Animator>().addClip(enter);
    eng::widgets::label(scene, &card,
                        {.name = "tipText",
                         .at = card.position(),
                         .text = text,
                         .fontSize = kTipFont,
                         .color = theme::color::ink,
                         .size = {cardWidth - 30.0f, kTipHeight}});
    GameObject& arrow = eng::widgets::image(
        scene, &card, {.name = "tipArrow", .at = card.position(), .size = {TipCard::kArrowWidth, 40.0f}, .sprite = &theme::tipArrow()});

    tip.target = target;
    tip.card = &card;
    tip.arrow = &arrow;
    tip.bandY = targets.bandY;
    root.setActive(false);
    return tip;
}

}  // namespace

void addLessons(eng::Scene& scene, const LessonTargets& targets) {
    TutorialHand& hand = buildHand(scene, targets);
    GameObject& coachObject = eng::widgets::object(scene, nullptr, "tipCoach", {kCenterX, targets.bandY, 0.0f});
    TipCoach& coach = coachObject.add<TipCoach>();
    coach.hand = &hand;
    coach.reduceMotion = targets.reduceMotion;
    coach.bulb = &buildTip(scene, "tipBulb", targets.bulb, "Open a letter for " + std::to_string(LettersBoard::kHintPrice) + " coins", 600.0f, targets);
    coach.shuffle = &buildTip(scene, "tipShuffle", targets.shuffle, "Stuck? Shuffle the letters", 600.0f, targets);
    coach.video = &buildTip(scene, "tipVideo", targets.video, "Watch a short video for a free letter", 800.0f, targets);
}

}  // namespace levelscene
