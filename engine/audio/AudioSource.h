#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

/// Plays its clip at its pitch through the audio backend of the runtime that plays its scene; with no
/// backend, or muted by the player, it stays silent but still counts the play.
class AudioSource final : public CopyableComponent<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1.0f;
    float volume = 1.0f;

    void play();
    int playCount() const { return m_playCount; }
    float lastPlayedPitch() const { return m_lastPitch; }

private:
    int m_playCount = 0;
    float m_lastPitch = 1.0f;
};

}  // namespace eng
