#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
class Image;
class LineRenderer;
class Text;
}  // namespace eng

class LettersBoard;

/// Level 1 teaches a new player to trace: a drawn hand glides over the wheel along the level's first
/// word, letter by letter, again and again, a faint line behind it, over one line of text. The lesson
/// is for a player who has never found a word there: it does not start when "tutorialDone" is set, when
/// "whichLevel" is above 1 or when level 1 has a progress file. It fades while a finger is down and ends
/// for good at the first found word, which stores "tutorialDone". The script sits on the lesson's
/// object, "tutorialHand", which shows exactly while the lesson runs.
class TutorialHand : public eng::Script {
public:
    eng::GameObject* hand = nullptr;     // the hand's image
    eng::LineRenderer* trail = nullptr;  // the line it leaves from letter to letter, under the letters
    eng::Text* caption = nullptr;        // "Join the letters to make a word"
    eng::Vec2 fingertip{};               // from the hand's centre to its fingertip, layout units
    /// Jumps from letter to letter and shows or hides at once instead of gliding and fading, as it does
    /// while the runtime wants less motion; read at the start of each round.
    bool reduceMotion = false;

    static constexpr int kLevel = 1;
    static constexpr float kAppearSec = 0.3f;
    static constexpr float kPressSec = 0.25f;   // resting on the first letter, as a finger presses
    static constexpr float kGlideSec = 0.5f;    // from one letter to the next
    static constexpr float kHoldSec = 0.5f;     // on the last letter, before it lifts
    static constexpr float kRestSec = 0.6f;     // unseen between two rounds
    static constexpr float kStepSec = 0.7f;     // reduced motion: on each letter
    static constexpr float kFingerDownAlpha = 0.12f;
    static constexpr float kFingerFadeSec = 0.2f;

    void awake() override;
    void update(float dtSec) override;

    bool running() const { return m_running; }
    /// The wheel buttons the hand passes over, in order: one per letter of the level's first word.
    const std::vector<eng::Button*>& path() const { return m_path; }

private:
    bool wanted(const LettersBoard& board) const;
    void begin(const LettersBoard& board);
    bool still() const;
    void finish();
    void hide();
    void place();
    eng::Vec3 letterSpot(std::size_t i) const;
    eng::Routine rounds();

    bool m_levelSaved = false;  // level 1 had a progress file when the scene loaded
    bool m_decided = false;
    bool m_running = false;
    std::vector<eng::Button*> m_path;
    // Where the hand is: on letter m_at, m_progress of the way to the next one.
    std::size_t m_at = 0;
    float m_progress = 0.0f;
    float m_cycleAlpha = 0.0f;  // the round's own fade
    float m_fingerAlpha = 1.0f;  // lowered while the player's finger is down
    eng::Color m_trailColor{};
    eng::Color m_captionColor{};
};
