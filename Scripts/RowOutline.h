#pragma once
#include "engine/scene/Script.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// An outline that flashes round a word's row when the word is traced again, so an already-found word
/// differs from a new one (its tiles fly) and a wrong one (it shakes) by shape as well as colour. It sits
/// on "rowOutline", whose image is the outline (shown only while it flashes) and whose animator flashes
/// it; it goes after kShowSec.
class RowOutline : public eng::Script {
public:
    static constexpr float kShowSec = 1.0f;  // as long as the row's own flash
    static constexpr float kMargin = 12.0f;  // past the row's slots on every side

    /// Shows the outline round `row`'s slots from now on for kShowSec.
    void flash(const eng::GameObject& row);
    bool showing() const;
    /// The running scene's outline, or nullptr.
    static RowOutline* in(eng::Scene& scene);

private:
    eng::Routine hideAfter(unsigned serial);
    unsigned m_serial = 0;
};
