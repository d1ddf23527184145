#include "engine/audio/AudioSource.h"

namespace eng {

namespace {
AudioBackend* g_backend = nullptr;
}

AudioBackend* audioBackend() { return g_backend; }
void setAudioBackend(AudioBackend* backend) { g_backend = backend; }

void AudioSource::play() {
    ++m_playCount;
    m_lastPitch = pitch;
    if (g_backend && clip) g_backend->play(*clip, pitch, volume);
}

}  // namespace eng
