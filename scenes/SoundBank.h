#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {
class SettingsStore;
struct Platform;
}

// The game's sounds, synthesised once on first use (no sound files ship with the game).
namespace sounds {

enum class Sound {
    Letter,     // a soft pluck; its pitch rises with each traced letter
    NewWord,    // a bright chime
    Found,      // a softer tick for a word found before
    Error,      // a low buzz for a text that is no word
    Win,        // a short fanfare
    Shuffle,    // a quick swish
    Click,      // a menu tap
    BonusCoin,  // a coin's ring for a bonus word: two quick high notes, the second higher
    Count,      // no sound: how many there are (a new one goes above, with its maker in SoundBank.cpp)
};

std::shared_ptr<const eng::AudioClip> clip(Sound sound);

// The player's mute choice, under the settings key "sound" (absent or 1: on, 0: off).
bool soundOn(const eng::SettingsStore& settings);
void setSoundOn(eng::SettingsStore& settings, bool on);
// Mutes or unmutes the platform's audio to match the stored choice; call once at start.
void applyStoredChoice(eng::Platform& platform, const eng::SettingsStore& settings);

}  // namespace sounds
