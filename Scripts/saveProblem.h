#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Script.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

/// The small note over the top of every screen while progress cannot be saved: "Progress can't be
/// saved: " and the reason the platform's storage health gives (a full disk, a read-only folder,
/// the browser's storage). It shows while any problem is set and goes when the saves work again.
/// A press on it changes nothing: play goes on under it.
class saveProblem : public eng::Script {
public:
    static constexpr const char* kPrefix = "Progress can't be saved: ";

    // --- set by the scene ---
    eng::GameObject* note = nullptr;  // the band, shown while a problem is set
    eng::Text* text = nullptr;

    void start() override { show(); }
    void update(float) override;

private:
    void show();
    std::uint64_t m_shownRevision = 0;
};
