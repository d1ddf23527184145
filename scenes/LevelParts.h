#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Scripts/LettersBoard.h"
#include "engine/ui/Animator.h"
#include "scenes/SoundBank.h"

namespace eng {
class AudioSource;
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace eng

// The parts of a level's scene that its builders share: scenes/LevelScene.cpp lays out the board and
// wires the controller, scenes/LevelCards.cpp builds the message, the tile templates, the badge and the cards.
namespace levelscene::parts {

// Everything the controller is wired to, filled while the scene is laid out: what the board takes as
// its own fields (objects, handed over whole) and the controls the scene binds to it.
struct Board {
    std::vector<eng::Button*> wheel;
    BoardObjects objects;
    eng::GameObject* controller = nullptr;
    eng::GameObject* controls = nullptr;
    eng::Button* shuffleButton = nullptr;
    eng::Button* help1 = nullptr;
    eng::Button* helpButton = nullptr;
    eng::Button* helpYes = nullptr;
    eng::Button* helpNo = nullptr;
    eng::Button* next = nullptr;
    eng::Button* home = nullptr;
};

eng::AudioSource& addSound(eng::GameObject& object, sounds::Sound sound);
eng::Animator::Clip clip(std::string param, float duration, bool loop, eng::Animator::Effect effect,
                         std::function<void(eng::GameObject&)> onEnd = {});

/// The message over the top bar's buttons (levelslots::kMessage under mainCanvas).
void buildMessage(eng::Scene& scene, eng::GameObject& mainCanvas);
/// The strip letter's and the word tile's templates, under a hidden holder.
void buildTemplates(eng::Scene& scene, eng::GameObject& parent, Board& board, float slotSize);
/// The coins badge over a new word's row.
void buildStars(eng::Scene& scene, Board& board);
/// The offer of a letter for a video, over the wheel.
void buildHintOffer(eng::Scene& scene, Board& board);
/// The card that points to another game of ours, and its button on the top bar.
void buildMoreGames(eng::Scene& scene, eng::GameObject& topBar);
/// The win card.
void buildWinScreen(eng::Scene& scene, Board& board);

}  // namespace levelscene::parts
