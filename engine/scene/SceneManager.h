#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;
class Scene;

/// The build list: scene index i is built by entry i. Loads requested during a frame take effect at
/// its end: the running scene's objects are destroyed (survivors stay) and the new one is built.
class SceneManager {
public:
    struct Entry {
        std::string name;
        std::function<void(Scene&)> build;
    };

    void add(Entry entry) { m_entries.push_back(std::move(entry)); }
    std::size_t count() const { return m_entries.size(); }
    const Entry& entry(std::size_t index) const { return m_entries.at(index); }

    /// Where a load of a scene that is not in the list is logged (nullptr: standard error). The runtime
    /// points it at its platform's log, which lives as long as the runtime's scene list.
    void setLog(const Log* log) { m_log = log; }

    /// Returns false (and requests nothing, logging one line) for an index or name not in the build list.
    bool loadScene(int index);
    bool loadScene(std::string_view name);
    int activeIndex() const { return m_active; }
    const std::string& activeName() const;
    bool loadPending() const { return m_pending.has_value(); }
    /// Carries out a pending load on the scene; returns true when one ran.
    bool applyPending(Scene& scene);

private:
    std::vector<Entry> m_entries;
    std::optional<int> m_pending;
    int m_active = -1;
    const Log* m_log = nullptr;
};

}  // namespace eng
