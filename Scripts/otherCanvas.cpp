/*
 * Raises the animator's "close" flag to leave, then hides the object and lowers the flag again, so
 * the next opening does not find it still set.
 */
#include "Scripts/otherCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

void otherCanvas::closeCanvas() {
    if (eng::Animator* animator = gameObject().get<eng::Animator>()) animator->setBool("close", true);
}

void otherCanvas::destroyCanvas() {
    gameObject().setActive(false);
    if (eng::Animator* animator = gameObject().get<eng::Animator>()) animator->setBool("close", false);
}
