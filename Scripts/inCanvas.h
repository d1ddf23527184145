#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

/// The win screen. Its label names the level just won when the screen first shows; it also reads the
/// stored highest open level, as it always has. It shows what the level earned, bursts a few stars
/// from its badge as it comes in, and its main button goes straight on to the next level.
class inCanvas : public eng::Script {
public:
    static constexpr float kBurstSec = 0.8f;
    static constexpr float kBurstReach = 230.0f;  // how far the stars fly from the badge

    eng::Text* text = nullptr;
    eng::Text* coinsWon = nullptr;     // "12 coins earned"
    eng::Text* wordsWon = nullptr;     // "5 words found"
    eng::Text* nextCaption = nullptr;  // on the nextLevel button
    std::vector<eng::GameObject*> burst;  // the stars of the burst, hidden until it plays
    eng::Vec3 burstFrom{};  // the badge's centre, where the stars' parent (the card) is the origin
    /// The burst of stars plays when the card comes in; off, the card comes in still.
    bool starBurst = true;
    /// The board's steps of leaving its won level, which the scene hands the card; empty: none.
    std::function<void()> leaving;

    /// Leaves the won level as its Continue does (the win stored, the interstitial where the board asks
    /// for one, the level's progress cleared) and opens the next level; after the last one, the menu.
    void nextLevel();
    void start() override;

    /// What the level earned: coins, and words found (bonus words among them).
    void showStats(int coins, int words);
    /// The card comes in: the stars burst, when they may.
    void celebrate();
    /// Holds the card unseen (false) or brings it in (true): its animations' "landed".
    void cue(bool landed);
    /// A routine for the board that won: the card comes in with its burst once `sec` have passed,
    /// when the last tile is in its row.
    eng::Routine comeInAfter(float sec);
    bool bursting() const { return m_bursting; }

private:
    eng::Routine Burst();

    int whihcLevel = 0;  // read at start as the screen's named field; nothing in the game uses it after
    bool m_bursting = false;
};
