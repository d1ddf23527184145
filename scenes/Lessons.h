#pragma once

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace levelscene {

/// The buttons the tips point at, and the free band between the word rows and the wheel where the
/// lesson's text and the tips' cards sit.
struct LessonTargets {
    eng::Button* bulb = nullptr;
    eng::Button* video = nullptr;
    eng::Button* shuffle = nullptr;
    float bandY = 0.0f;
    /// Moves in steps and shows without motion: the hand and the tips read it.
    bool reduceMotion = false;
};

/// Level 1's tracing hand (TutorialHand, on "tutorialHand") and the three tips with the script that
/// decides when they show (TipCoach); over the board, under its cards.
void addLessons(eng::Scene& scene, const LessonTargets& targets);

}  // namespace levelscene
