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

}  // namespace eng
