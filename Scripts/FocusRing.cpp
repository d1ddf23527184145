#include "Scripts/FocusRing.h"

#include "Scripts/CardKeys.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"

FocusRing* FocusRing::in(eng::Scene& scene) {
    eng::GameObject* object = scene.find("focusRing");
    return object ? object->get<FocusRing>() : nullptr;
}

void FocusRing::update(float) {
    eng::Runtime& rt = runtime();
    if (rt.pointer().held()) keysInUse = false;
    eng::Image* image = gameObject().get<eng::Image>();
    const eng::Button* button = keysInUse ? CardKeys::enterButton(gameObject().scene()) : nullptr;
    const eng::RectSize* size = button ? button->gameObject().get<eng::RectSize>() : nullptr;
    if (image) image->setEnabled(size != nullptr);
    if (!size) return;
    gameObject().setPosition(button->gameObject().position());
    if (eng::RectSize* own = gameObject().get<eng::RectSize>()) own->size = size->size + eng::Vec2{2 * kMargin, 2 * kMargin};
}
