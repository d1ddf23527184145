/*
 * Keeps the stored sound choice and the platform's mute switch in step, and builds the button that
 * flips them. The button's listener calls toggleSound first, then reads the switch back to choose
 * the icon and decide on the click sound. While the scene plays, a new button also takes its first
 * icon from that switch, not from the setting.
 */
#include "scenes/SoundToggle.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "scenes/SoundBank.h"
#include "scenes/Theme.h"

namespace {

constexpr float kSize = 120.0f;

const eng::Sprite& iconFor(bool on) { return on ? theme::speakerOnIcon() : theme::speakerOffIcon(); }

}  // namespace

namespace sounds {

void toggleSound(eng::Runtime& runtime) {
    eng::SettingsStore& settings = runtime.settings();
    const bool on = !soundOn(settings);
    setSoundOn(settings, on);
    runtime.platform().audio.muted = !on;
}

}  // namespace sounds

eng::GameObject& addSoundToggle(eng::Scene& scene, eng::GameObject* parent, eng::Vec3 position) {
    eng::GameObject& toggle = scene.createObject("sound", parent);
    toggle.setPosition(position);
    toggle.add<eng::RectSize>(kSize, kSize);
    eng::Image& image = toggle.add<eng::Image>();
    const bool muted = scene.playing() && scene.runtime().platform().audio.muted;
    image.sprite = &iconFor(!muted);
    eng::AudioSource& click = toggle.add<eng::AudioSource>();
    click.clip = sounds::clip(sounds::Sound::Click);
    eng::Button& button = toggle.add<eng::Button>();
    // Weak handles let a click still toggle the sound after the image or source is gone. The scene
    // is held by reference, so it has to outlive the listener.
    button.addClickListener([&scene, image = image.weakAs<eng::Image>(), click = click.weakAs<eng::AudioSource>()] {
        eng::Runtime& runtime = scene.runtime();
        sounds::toggleSound(runtime);
        const bool on = !runtime.platform().audio.muted;
        if (eng::Image* i = image.get()) i->sprite = &iconFor(on);
        if (eng::AudioSource* c = click.get(); c && on) c->play();
    });
    return toggle;
}
