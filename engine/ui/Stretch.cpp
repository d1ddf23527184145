#include "engine/ui/Stretch.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectSize.h"

namespace eng {

namespace {

// `moved`: how far this object's parent has already gone down on screen in this pass.
void apply(GameObject& object, float extraHeight, float moved) {
    if (Stretch* stretch = object.get<Stretch>(); stretch && stretch->laidOutFor != extraHeight) {
        const float delta = extraHeight - stretch->laidOutFor;
        const float down = stretch->follow * delta;
        Vec3 local = object.localPosition();
        local.y += down - moved;
        object.setLocalPosition(local);
        moved = down;
        if (RectSize* rect = object.get<RectSize>(); rect && stretch->grow != 0.0f) rect->size.y += stretch->grow * delta;
        stretch->laidOutFor = extraHeight;
        if (stretch->onChange) stretch->onChange(extraHeight);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) apply(*object.child(i), extraHeight, moved);
}

}  // namespace

void applyStretch(Scene& scene, float extraHeight) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) apply(*scene.root(i), extraHeight, 0.0f);
}

}  // namespace eng
