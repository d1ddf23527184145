#pragma once
#include <cstdint>

#include "engine/scene/Script.h"

class LettersBoard;
class TipCard;
class TutorialHand;

/// Decides when each of the level's tips shows, the first time its button matters:
/// - the bulb's, once the player has the coins for a letter;
/// - the video's, once the video button can play a video (the ads package is ready);
/// - the shuffle's, once the level has been open kStuckSec without a word found (counted from the
///   level's opening or its last new word).
/// A tip waits for a quiet moment, so it never lands in the middle of play: kCalmSec with no finger
/// down, no new word, no message, card or other tip, and no lesson hand, with the button free to be
/// pressed. One tip shows at a time; each shows once for good (TipCard).
class TipCoach : public eng::Script {
public:
    TipCard* bulb = nullptr;
    TipCard* shuffle = nullptr;
    TipCard* video = nullptr;
    const TutorialHand* hand = nullptr;
    /// Tips appear without motion.
    bool reduceMotion = false;

    static constexpr float kCalmSec = 2.0f;
    static constexpr float kStuckSec = 30.0f;

    void update(float dtSec) override;

private:
    void watch();
    bool unsettled(const LettersBoard& board) const;
    TipCard* due(const LettersBoard& board, double now, double& nextDue) const;
    void wakeAt(double timeSec);
    eng::Routine wake(float afterSec, std::uint64_t generation);

    bool m_watching = false;  // the level has been looked at once
    int m_found = 0;
    double m_lastWordAt = 0.0;  // the level's opening or its last new word
    double m_calmSince = 0.0;
    double m_wakeAt = -1.0;
    std::uint64_t m_wakeGeneration = 0;
};
