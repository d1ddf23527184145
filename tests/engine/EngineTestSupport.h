#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Script.h"
#include "io/IoTestSupport.h"

namespace enginetest {

/// The hooks scripts ran, in order, as "name:hook" lines.
using Journal = std::vector<std::string>;

/// A script that writes each hook it receives to a journal under its own name.
class Recorder : public eng::Script {
public:
    Recorder(Journal& journal, std::string name) : m_journal(&journal), m_name(std::move(name)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onDestroy() override { note("destroy"); }
    void note(const std::string& what) const { m_journal->push_back(m_name + ":" + what); }
    const std::string& name() const { return m_name; }

private:
    Journal* m_journal;
    std::string m_name;
};

/// A script whose hooks are set by the test.
class Hooks : public eng::Script {
public:
    std::function<void()> onAwake, onStart, onUpdate, onDestroyed;
    void awake() override { if (onAwake) onAwake(); }
    void start() override { if (onStart) onStart(); }
    void update(float) override { if (onUpdate) onUpdate(); }
    void onDestroy() override { if (onDestroyed) onDestroyed(); }
};

/// A running engine with a build list of the test's own, its settings in a fresh folder and the
/// devices the test hands it (none by default). The frame length is a power of two so game time adds
/// up exactly.
class TestRuntime {
public:
    static constexpr float kFrame = 0.25f;

    explicit TestRuntime(std::vector<eng::SceneManager::Entry> entries = {}, eng::Platform platform = {}) {
        eng::SceneManager scenes;
        if (entries.empty()) entries.push_back({"empty", [](eng::Scene&) {}});
        for (auto& e : entries) scenes.add(std::move(e));
        m_settings = std::make_unique<eng::SettingsStore>(m_dir / "settings.txt", platform.log);
        m_runtime = std::make_unique<eng::Runtime>(
            std::move(scenes), eng::Runtime::Services{.settings = m_settings.get(), .appDataDir = m_dir.path()},
            std::move(platform));
        m_runtime->boot();
    }

    eng::Runtime& rt() { return *m_runtime; }
    eng::Scene& scene() { return m_runtime->scene(); }
    void frames(int count = 1, float dt = kFrame) {
        for (int i = 0; i < count; ++i) m_runtime->step(dt);
    }
    double now() const { return m_runtime->clock().timeSec; }

private:
    iotest::TempDir m_dir;
    std::unique_ptr<eng::SettingsStore> m_settings;
    std::unique_ptr<eng::Runtime> m_runtime;
};

/// Counts the lines of a journal equal to one entry.
inline int count(const Journal& journal, const std::string& entry) {
    int n = 0;
    for (const auto& line : journal) n += line == entry ? 1 : 0;
    return n;
}

/// Names of the children of an object (or of the scene's roots when parent is null), in order.
inline std::vector<std::string> childNames(const eng::Scene& scene, const eng::GameObject* parent) {
    std::vector<std::string> names;
    const std::size_t n = parent ? parent->childCount() : scene.rootCount();
    for (std::size_t i = 0; i < n; ++i) names.push_back(parent ? parent->child(i)->name() : scene.root(i)->name());
    return names;
}

}  // namespace enginetest
