/*
 * Counts the play and records its pitch first, so both change even when the scene is not playing
 * or no clip is set.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace eng {

void AudioSource::play() {
    ++m_playCount;
    m_lastPitch = pitch;
    const Scene& scene = gameObject().scene();
    if (!scene.playing()) return;
    const Platform::Audio& audio = scene.runtime().platform().audio;
    if (audio.backend && clip && !audio.muted) audio.backend->play(*clip, pitch, volume);
}

}  // namespace eng
