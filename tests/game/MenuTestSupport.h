#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/MainMenu.h"
#include "engine/Runtime.h"
#include "engine/ads/Ads.h"
#include "engine/android/AndroidBridge.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"
#include "platform/simulated/FakeAndroid.h"
#include "platform/simulated/RecordingUrlOpener.h"
#include "scenes/MenuScene.h"
#include "support/TempDir.h"

namespace menutest {

using TempDir = testsupport::TempDir;

/// Remembers what the game asked of the ads package.
class RecordingAds : public eng::AdsPackage {
public:
    void presentInterstitial() override {}
    void presentRewarded(eng::RewardedAd&) override {}
    eng::GameObject* currentBanner() override { return nullptr; }
    void setPersonalisedAds(bool allowed) override { personalised.push_back(allowed); }
    std::vector<bool> personalised;
};

/// A device's share sheet that keeps what it was given and answers as told.
class RecordingShares : public eng::ShareSheet {
public:
    eng::ShareResult share(const eng::SharedText& message) override {
        shared.push_back(message);
        return answer;
    }
    eng::ShareResult copyOutcome() const override { return outcome; }
    eng::ShareResult answer = eng::ShareResult::Copied;
    eng::ShareResult outcome = eng::ShareResult::Copying;  // after a Copying answer
    std::vector<eng::SharedText> shared;
};

/// A running game whose scene 0 is the real menu and whose scenes 1 … are empty stand-ins, with a
/// simulated phone (or none), recorded URLs and ads, and the log lines kept. Settings may be seeded
/// before boot(); the menu starts in the first frame.
class MenuRig {
public:
    static constexpr float kFrame = 1.0f / 64.0f;  // a power of two: game time adds up exactly

    explicit MenuRig(int levels = 70, bool withAndroid = true) : m_levels(levels) {
        m_settings = std::make_unique<eng::SettingsStore>(m_dir.path() / "settings.txt");
        platform.log = eng::Log([this](std::string_view line) { log.emplace_back(line); });
        platform.ads = &ads;
        platform.android = withAndroid ? &android : nullptr;
        platform.urls = &urls;
        platform.shares = &shares;
    }
    ~MenuRig() { m_runtime.reset(); }

    eng::SettingsStore& settings() { return *m_settings; }
    const std::filesystem::path& dataDir() const { return m_dir.path(); }

    /// Starts the game (again: a relaunch on the same settings).
    void boot() {
        m_runtime.reset();
        eng::SceneManager scenes;
        const int levels = m_levels;
        scenes.add({"MainMenu", [levels](eng::Scene& scene) { buildMenuScene(scene, levels); }});
        for (int i = 1; i <= levels; ++i)
            scenes.add({"Level" + std::to_string(i), [](eng::Scene& scene) { scene.createObject("stand-in"); }});
        m_runtime = std::make_unique<eng::Runtime>(std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dir.path()},
                                                   platform);
        m_runtime->boot();
        frames(1);
    }

    eng::Runtime& rt() { return *m_runtime; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->step(kFrame);
    }

    /// The menu of the running scene; fails the test when the menu is not running.
    MainMenu& menu() {
        MainMenu* found = nullptr;
        m_runtime->scene().forEach([&](eng::GameObject& o) {
            if (!found) found = o.get<MainMenu>();
        });
        if (!found) throw std::runtime_error("the menu is not running");
        return *found;
    }
    /// The active object of that name; a level button the list has not made is made now.
    eng::GameObject& object(const std::string& name) {
        eng::GameObject* o = menuscene::find(m_runtime->scene(), name);
        if (!o) throw std::runtime_error("no active object named " + name);
        return *o;
    }
    /// Level k + 1's button, made now if the list has not made it.
    eng::Button& levelButton(std::size_t k) { return *object("level" + std::to_string(k + 1)).get<eng::Button>(); }
    bool shown(const std::string& name) { return m_runtime->scene().find(name) != nullptr; }
    std::vector<std::string> popupsShown() {
        std::vector<std::string> names;
        for (const char* popup : {"shareCanvas", "rateCanvas", "GPDR"})
            if (shown(popup)) names.push_back(popup);
        return names;
    }

    /// A finger tap on the named object, as a player gives it: press and release over its centre.
    /// A level button is scrolled into the list's window first.
    void tap(const std::string& name) {
        eng::GameObject& target = object(name);
        menuscene::reveal(m_runtime->scene(), target);
        frames(1);
        const eng::Vec2 at = m_runtime->camera().worldToScreen(target.position());
        m_runtime->pointer().push({eng::PointerDispatcher::Event::Kind::Down, at, 0});
        m_runtime->pointer().push({eng::PointerDispatcher::Event::Kind::Up, at, 0});
        frames(1);
    }

    /// Leaves for a level and comes back, as a level's back button does.
    void returnFromLevel(int level) {
        m_runtime->scenes().loadScene(level);
        frames(2);
        m_runtime->scenes().loadScene("MainMenu");
        frames(2);
    }

    std::vector<std::string> log;
    RecordingAds ads;
    quillorn::FakeAndroid android;
    quillorn::RecordingUrlOpener urls;
    RecordingShares shares;  // the device's own share sheet, used only without Android
    eng::Platform platform;  // the devices above; a test may change them before boot()

private:
    int m_levels;
    TempDir m_dir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<eng::Runtime> m_runtime;
};

}  // namespace menutest
