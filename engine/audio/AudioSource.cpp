#include "engine/audio/AudioSource.h"

#include "engine/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void AudioSource::play() {
    ++m_playCount;
    m_lastPitch = pitch;
    const Platform* platform = gameObject().scene().platform();
    if (!platform) return;
    const Platform::Audio& audio = platform->audio;
    if (audio.backend && clip && !audio.muted) audio.backend->play(*clip, pitch, volume);
}

}  // namespace eng
