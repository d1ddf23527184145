/*
 * Clears flags on the tile's own animator, either both or "exist" alone; on an object without an
 * animator the calls do nothing.
 */
#include "Scripts/correctButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

void correctButton::setFalse() {
    if (eng::Animator* animator = gameObject().get<eng::Animator>()) {
        animator->setBool("exist", false);
        animator->setBool("fly", false);
    }
}

void correctButton::setFalse1() {
    if (eng::Animator* animator = gameObject().get<eng::Animator>()) animator->setBool("exist", false);
}
