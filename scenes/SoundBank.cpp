#include "scenes/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

#include "Scripts/SettingsKeys.h"
#include "engine/Platform.h"
#include "engine/io/SettingsStore.h"

namespace sounds {

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318530718f;
constexpr std::string_view kSoundKey = keys::kSound;

// The letter clip's fundamental; a trace plays it at pitch 1.0, 1.2, 1.4 ... through the backend.
constexpr float kLetterHz = 523.25f;  // C5

struct ClipBuilder {
    eng::AudioClip clip;

    explicit ClipBuilder(std::string name, float seconds) {
        clip.name = std::move(name);
        clip.sampleRate = kRate;
        clip.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
    }

    // Adds a sine partial starting at `startSec`, with a short attack and an exponential decay.
    void partial(float startSec, float hz, float amp, float decayPerSec, float attackSec = 0.004f) {
        const std::size_t first = static_cast<std::size_t>(startSec * kRate);
        for (std::size_t i = first; i < clip.samples.size(); ++i) {
            const float t = static_cast<float>(i - first) / kRate;
            const float attack = t < attackSec ? t / attackSec : 1.0f;
            clip.samples[i] += amp * attack * std::exp(-decayPerSec * t) * std::sin(kTwoPi * hz * t);
        }
    }

    // A fade over the last few milliseconds so no clip ends on a click.
    std::shared_ptr<const eng::AudioClip> finish() {
        const std::size_t fade = std::min<std::size_t>(clip.samples.size(), kRate / 200);
        for (std::size_t i = 0; i < fade; ++i)
            clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        for (float& s : clip.samples) s = std::tanh(s);  // keeps sums of partials inside -1..1
        return std::make_shared<const eng::AudioClip>(std::move(clip));
    }
};

std::shared_ptr<const eng::AudioClip> letter() {
    // A pluck: a fundamental and two quickly fading overtones.
    ClipBuilder b("letter", 0.32f);
    b.partial(0.0f, kLetterHz, 0.42f, 11.0f);
    b.partial(0.0f, kLetterHz * 2.0f, 0.14f, 20.0f);
    b.partial(0.0f, kLetterHz * 3.0f, 0.06f, 32.0f);
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> newWord() {
    // Two bell tones a fifth apart, the second a moment later.
    ClipBuilder b("newWord", 0.8f);
    const float notes[] = {783.99f, 1174.66f};  // G5, D6
    for (int i = 0; i < 2; ++i) {
        const float start = 0.09f * static_cast<float>(i);
        b.partial(start, notes[i], 0.30f, 5.0f);
        b.partial(start, notes[i] * 2.76f, 0.08f, 12.0f);  // the bell's inharmonic partial
    }
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> found() {
    ClipBuilder b("found", 0.12f);
    b.partial(0.0f, 1318.5f, 0.22f, 45.0f, 0.002f);
    b.partial(0.0f, 659.25f, 0.10f, 35.0f, 0.002f);
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> error() {
    // A low, slightly wobbling buzz: odd harmonics of 110 Hz under a gentle envelope.
    ClipBuilder b("error", 0.34f);
    const float n = static_cast<float>(b.clip.samples.size());
    for (std::size_t i = 0; i < b.clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = 110.0f + 3.0f * std::sin(kTwoPi * 9.0f * t);
        const float phase = kTwoPi * hz * t;
        const float wave = std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        const float env = std::min(1.0f, t / 0.01f) * (1.0f - static_cast<float>(i) / n);
        b.clip.samples[i] = 0.32f * env * wave;
    }
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> win() {
    // A rising arpeggio that ends on a held chord.
    ClipBuilder b("win", 1.3f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const float start = 0.12f * static_cast<float>(i);
        const float decay = i == 3 ? 2.5f : 7.0f;
        b.partial(start, notes[i], 0.24f, decay);
        b.partial(start, notes[i] * 2.0f, 0.07f, decay * 2.0f);
    }
    b.partial(0.36f, 659.25f, 0.12f, 2.5f);
    b.partial(0.36f, 783.99f, 0.12f, 2.5f);
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> shuffle() {
    // Noise through a resonant band-pass whose centre sweeps up and back: a swish. The noise has its
    // own generator so making the sound never moves the game's shared random sequence.
    ClipBuilder b("shuffle", 0.3f);
    std::uint32_t state = 0x9e3779b9u;
    float low = 0.0f, band = 0.0f;
    const float n = static_cast<float>(b.clip.samples.size());
    for (std::size_t i = 0; i < b.clip.samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        const float x = static_cast<float>(i) / n;
        const float centreHz = 600.0f + 3400.0f * std::sin(3.14159265f * x);
        const float f = 2.0f * std::sin(3.14159265f * centreHz / kRate);
        low += f * band;
        const float high = noise - low - 0.35f * band;
        band += f * high;
        const float env = std::sin(3.14159265f * x);
        b.clip.samples[i] = 0.5f * env * env * band;
    }
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> click() {
    ClipBuilder b("click", 0.05f);
    b.partial(0.0f, 1900.0f, 0.30f, 120.0f, 0.0005f);
    b.partial(0.0f, 950.0f, 0.15f, 90.0f, 0.0005f);
    return b.finish();
}

std::shared_ptr<const eng::AudioClip> bonusCoin() {
    // Brighter and shorter than a new word's bells: a metallic ring (inharmonic partials) on B6, then E7.
    ClipBuilder b("bonusCoin", 0.45f);
    const float notes[] = {1975.5f, 2637.0f};
    for (int i = 0; i < 2; ++i) {
        const float start = 0.07f * static_cast<float>(i);
        b.partial(start, notes[i], 0.22f, 9.0f, 0.001f);
        b.partial(start, notes[i] * 2.4f, 0.07f, 22.0f, 0.001f);
        b.partial(start, notes[i] * 3.9f, 0.03f, 35.0f, 0.001f);
    }
    return b.finish();
}

}  // namespace

std::shared_ptr<const eng::AudioClip> clip(Sound sound) {
    // Each sound is made once, when first asked for: the menu needs only the click, and making all of
    // them costs the web page a tenth of a second before its first frame.
    using Maker = std::shared_ptr<const eng::AudioClip> (*)();
    static constexpr std::array makers = {Maker{letter}, newWord, found, error, win, shuffle, click, bonusCoin};
    static_assert(makers.size() == static_cast<std::size_t>(Sound::Count), "one maker per sound, in the enum's order");
    static std::array<std::shared_ptr<const eng::AudioClip>, makers.size()> bank;
    static std::array<std::once_flag, makers.size()> made;
    const auto index = static_cast<std::size_t>(sound);
    if (index >= bank.size()) return nullptr;
    std::call_once(made[index], [index] { bank[index] = makers[index](); });
    return bank[index];
}

bool soundOn(const eng::SettingsStore& settings) { return settings.getInt(kSoundKey, 1) != 0; }

void setSoundOn(eng::SettingsStore& settings, bool on) { settings.setInt(kSoundKey, on ? 1 : 0); }

void applyStoredChoice(eng::Platform& platform, const eng::SettingsStore& settings) {
    platform.audio.muted = !soundOn(settings);
}

}  // namespace sounds
