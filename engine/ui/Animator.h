#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class GameObject;

/// Boolean parameters driving short clips. A clip plays from its start when its parameter turns true
/// and rests while it is false; a clip with an empty parameter plays whenever the animator is enabled
/// and its object active (it restarts each time the object is shown). A clip that does not loop calls
/// its end event once, with the animator's object, when it has run its duration. A looping clip may
/// name how many redraws a second its look needs (a slow pulse reads well at 15) and how many beats
/// it plays before it rests in its starting look, so a screen that only pulses lets the frame loop sleep.
/// Fade only raises the alpha from 0; Enter fades in while it grows to its size. Glow swells from its
/// rest look (a steady glow) to a brighter, slightly larger one and back once a beat, easing in and
/// out; with `steps` it takes that many even steps each way, timed on the easing, and asks for a frame
/// only when its look changes.
class Animator final : public CopyableComponent<Animator> {
public:
    enum class Effect { Pop, Flash, Pulse, Shrink, Enter, Fade, Glow };
    /// Glow's scale at the top of its swell.
    static constexpr float kGlowPeakScale = 1.05f;
    struct Clip {
        std::string param;
        float durationSec = 0.3f;
        bool loop = false;
        Effect effect = Effect::Pop;
        std::function<void(GameObject&)> onEnd;
        // Clips that do not loop: called once, with the animator's object, when half the duration has
        // run (an entrance is then half shown), before onEnd.
        std::function<void(GameObject&)> onHalfway;
        float frameRate = 0.0f;  // looping clips: redraws a second it needs; 0: every frame
        int beats = 0;           // looping clips: loops played before it rests; 0: for ever
        int steps = 0;           // looping Glow: looks on its way up and as many down; 0: smooth
        // With a parameter: while the object shows and the parameter is false, the clip holds its start
        // look (an entrance that waits for its cue stays unseen until then).
        bool waitsForCue = false;
    };
    /// What the clips make of the object's look this frame; the renderer applies it to the subtree.
    struct Visual {
        float scale = 1.0f;
        float alpha = 1.0f;
        float glow = 0.0f;  // 0..1, a highlight the renderer may draw behind the object
    };

    void addClip(Clip clip);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    /// `still`: less motion is wanted. A clip that does not loop then plays through at its first tick
    /// (its halfway and end events fire at once, and it shows its end look); a looping one rests in its
    /// starting look and asks for no frames.
    void tick(float dtSec, bool still = false);
    Visual visual() const;
    bool animating() const;
    /// Seconds until the playing clips need their next frame: 0 for the next one, more for a looping
    /// clip with a frame rate of its own or a stepped glow, negative when nothing plays.
    double frameIntervalSec() const;

private:
    struct Playing {
        float timeSec = 0.0f;
        bool running = false;
        bool ended = false;
        bool halfway = false;
        bool stilled = false;  // a loop resting because less motion was wanted
    };
    bool clipWanted(const Clip& clip) const;

    std::vector<Clip> m_clips;
    std::vector<Playing> m_playing;
    std::vector<std::pair<std::string, bool>> m_params;
    bool m_wasShown = false;
};

class Scene;
/// Advances every enabled animator on an active object; the frame loop runs it after the updates.
void tickAnimators(Scene& scene, float dtSec, bool still = false);

}  // namespace eng
