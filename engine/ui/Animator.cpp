#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Glow's easing over a beat: 0 at its start and end, 1 halfway.
float swell(float phase) { return 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase); }

float steppedSwell(float phase, int steps) {
    const float s = swell(phase);
    return steps > 0 ? std::round(s * static_cast<float>(steps)) / static_cast<float>(steps) : s;
}

// The phase within a beat, after `phase`, where a stepped swell next takes a step: where the easing
// crosses the middle between two steps, on its way up or down (1 and more: in the next beat).
double nextStepPhase(double phase, int steps) {
    double next = 2.0;
    for (int k = 0; k < steps; ++k) {
        const double up = std::acos(1.0 - 2.0 * (k + 0.5) / steps) / (2.0 * std::numbers::pi);
        for (double at : {up, 1.0 - up, 1.0 + up})
            if (at > phase + 1e-9 && at < next) next = at;
    }
    return next;
}

}  // namespace

void Animator::addClip(Clip clip) {
    m_clips.push_back(std::move(clip));
    m_playing.emplace_back();
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [key, current] : m_params)
        if (key == name) {
            current = value;
            return;
        }
    m_params.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& [key, current] : m_params)
        if (key == name) return current;
    return false;
}

bool Animator::clipWanted(const Clip& clip) const { return clip.param.empty() ? enabled() : getBool(clip.param); }

void Animator::tick(float dtSec, bool still) {
    const bool shown = enabled() && gameObject().activeInHierarchy();
    const bool justShown = shown && !m_wasShown;
    m_wasShown = shown;
    for (std::size_t i = 0; i < m_clips.size(); ++i) {
        const Clip& clip = m_clips[i];
        Playing& p = m_playing[i];
        const bool wanted = shown && clipWanted(clip);
        if (!wanted) {
            p = {};
            continue;
        }
        if (!p.running && !p.ended) {
            p.running = true;
            p.timeSec = 0.0f;
        } else if (clip.param.empty() && justShown) {
            p = {0.0f, true, false, false};
        } else if (p.running) {
            p.timeSec += dtSec;
        }
        if (!still && p.stilled) p = {0.0f, true, false, false};  // full motion again: the loop plays afresh
        if (still && p.running) {
            if (clip.loop) {
                p.running = false;  // rests in its starting look, as after its beats
                p.ended = true;
                p.stilled = true;
                continue;
            }
            p.timeSec = std::max(p.timeSec, clip.durationSec);
        }
        if (p.running && clip.loop && clip.beats > 0 && p.timeSec >= static_cast<float>(clip.beats) * clip.durationSec) {
            p.running = false;  // holds its start look until it is wanted afresh
            p.ended = true;
        }
        if (p.running && !clip.loop && !p.halfway && p.timeSec >= clip.durationSec / 2) {
            p.halfway = true;
            std::function<void(GameObject&)> onHalfway = clip.onHalfway;
            if (onHalfway) onHalfway(gameObject());
        }
        if (p.running && !clip.loop && p.timeSec >= clip.durationSec) {
            p.running = false;
            p.ended = true;
            p.timeSec = clip.durationSec;
            // Copy: the end event may change this animator's parameters.
            std::function<void(GameObject&)> onEnd = clip.onEnd;
            if (onEnd) onEnd(gameObject());
        }
    }
}

Animator::Visual Animator::visual() const {
    Visual v;
    if (!enabled()) return v;
    constexpr float pi = std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < m_clips.size(); ++i) {
        const Playing& p = m_playing[i];
        const Clip& clip = m_clips[i];
        // A loop that has played its beats holds its starting look (a pulse keeps a steady glow).
        const bool resting = clip.loop && p.ended;
        const bool waiting = clip.waitsForCue && !clip.param.empty() && m_wasShown && !p.running && !p.ended;
        if (!p.running && !resting && !waiting) continue;
        const float d = clip.durationSec > 0.0f ? clip.durationSec : 1.0f;
        const float phase = resting || waiting ? 0.0f
                            : clip.loop      ? std::fmod(p.timeSec, d) / d
                                             : std::min(p.timeSec / d, 1.0f);
        switch (clip.effect) {
            case Effect::Pop: v.scale *= 1.0f + 0.22f * std::sin(pi * phase); break;
            case Effect::Flash:
                v.scale *= 1.0f + 0.08f * std::sin(2.0f * pi * phase);
                v.alpha *= 0.55f + 0.45f * std::cos(4.0f * pi * phase);
                break;
            case Effect::Pulse:
                v.scale *= 1.0f + 0.07f * std::sin(2.0f * pi * phase);
                v.glow = std::max(v.glow, 0.5f + 0.5f * std::sin(2.0f * pi * phase));
                break;
            case Effect::Shrink:
                v.scale *= 1.0f - phase;
                v.alpha *= 1.0f - phase;
                break;
            case Effect::Enter: {
                const float eased = 1.0f - (1.0f - phase) * (1.0f - phase);
                v.scale *= 0.7f + 0.3f * eased;
                v.alpha *= phase;
                break;
            }
            case Effect::Fade: v.alpha *= phase; break;
            case Effect::Glow: {
                const float s = steppedSwell(phase, clip.steps);
                v.scale *= 1.0f + (kGlowPeakScale - 1.0f) * s;
                v.glow = std::max(v.glow, 0.5f + 0.5f * s);
                break;
            }
        }
    }
    return v;
}

bool Animator::animating() const {
    for (const Playing& p : m_playing)
        if (p.running) return true;
    return false;
}

double Animator::frameIntervalSec() const {
    double interval = -1.0;
    for (std::size_t i = 0; i < m_clips.size(); ++i) {
        if (!m_playing[i].running) continue;
        const Clip& clip = m_clips[i];
        double own = clip.loop && clip.frameRate > 0.0f ? 1.0 / clip.frameRate : 0.0;
        if (clip.loop && clip.effect == Effect::Glow && clip.steps > 0 && clip.durationSec > 0.0f) {
            // Until a hair past the next step, so a loop that sleeps exactly this long finds the new
            // look; or until the end of the last beat, when the clip comes to rest.
            constexpr double kPastStepSec = 1e-3;
            const double d = clip.durationSec, t = m_playing[i].timeSec;
            const double phase = std::fmod(t, d) / d;
            own = (nextStepPhase(phase, clip.steps) - phase) * d + kPastStepSec;
            if (clip.beats > 0) own = std::min(own, std::max(0.0, clip.beats * d - t));
        }
        interval = interval < 0.0 ? own : std::min(interval, own);
    }
    return interval;
}

void tickAnimators(Scene& scene, float dtSec, bool still) {
    std::vector<Animator*> animators;
    scene.forEach([&](GameObject& o) {
        for (const std::unique_ptr<Component>& c : o.components())
            if (auto* a = Component::cast<Animator>(c.get())) animators.push_back(a);
    });
    // Collected first: an end event may hide objects or change the tree.
    for (Animator* a : animators) a->tick(dtSec, still);
}

}  // namespace eng
