#include "engine/audio/AudioSource.h"

namespace eng {

namespace {
AudioBackend* g_backend = nullptr;
bool g_muted = false;
}

AudioBackend* audioBackend() { return g_backend; }
void setAudioBackend(AudioBackend* backend) { g_backend = backend; }
void setAudioMuted(bool muted) { g_muted = muted; }
bool audioMuted() { return g_muted; }

void AudioSource::play() {
    ++m_playCount;
    m_lastPitch = pitch;
    if (g_backend && clip && !g_muted) g_backend->play(*clip, pitch, volume);
}

}  // namespace eng
