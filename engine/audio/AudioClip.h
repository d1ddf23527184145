#pragma once
#include <string>
#include <vector>

namespace eng {

/// Mono PCM samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float durationSec() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

/// Where sounds go: a sound device, a loopback renderer in tests, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioClip& clip, float pitch, float volume) = 0;
};

AudioBackend* audioBackend();
void setAudioBackend(AudioBackend* backend);

/// The player's mute switch: while muted, AudioSource::play still counts the play but sends nothing
/// to the backend.
void setAudioMuted(bool muted);
bool audioMuted();

}  // namespace eng
