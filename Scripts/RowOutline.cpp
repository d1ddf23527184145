#include "Scripts/RowOutline.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"

RowOutline* RowOutline::in(eng::Scene& scene) {
    eng::GameObject* object = scene.find("rowOutline");
    return object ? object->get<RowOutline>() : nullptr;
}

bool RowOutline::showing() const {
    const eng::Image* image = gameObject().get<eng::Image>();
    return image && image->enabled();
}

void RowOutline::flash(const eng::GameObject& row) {
    constexpr float kFar = std::numeric_limits<float>::max();
    float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        const eng::GameObject* slot = row.child(i);
        const eng::RectSize* rect = slot->get<eng::RectSize>();
        if (!rect) continue;
        const eng::Vec3 p = slot->position();
        left = std::min(left, p.x - rect->size.x / 2);
        right = std::max(right, p.x + rect->size.x / 2);
        top = std::min(top, p.y - rect->size.y / 2);
        bottom = std::max(bottom, p.y + rect->size.y / 2);
    }
    if (right < left) return;
    eng::GameObject& self = gameObject();
    self.setPosition({(left + right) / 2, (top + bottom) / 2, 0.0f});
    if (eng::RectSize* own = self.get<eng::RectSize>()) own->size = {right - left + 2 * kMargin, bottom - top + 2 * kMargin};
    if (eng::Image* image = self.get<eng::Image>()) image->setEnabled(true);
    // Played afresh each time, a repeat too.
    if (eng::Animator* animator = self.get<eng::Animator>()) {
        animator->setBool("exist", false);
        animator->tick(0.0f);
        animator->setBool("exist", true);
    }
    startRoutine(hideAfter(++m_serial));
}

eng::Routine RowOutline::hideAfter(unsigned serial) {
    co_await eng::seconds(kShowSec);
    if (serial != m_serial) co_return;
    if (eng::Image* image = gameObject().get<eng::Image>()) image->setEnabled(false);
    if (eng::Animator* animator = gameObject().get<eng::Animator>()) animator->setBool("exist", false);
}
