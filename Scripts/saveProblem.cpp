#include "Scripts/saveProblem.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void saveProblem::update(float) {
    // Cheap every frame: the note changes only when the health's revision does.
    if (runtime().platform().storageHealth.revision() != m_shownRevision) show();
}

void saveProblem::show() {
    const eng::StorageHealth& health = runtime().platform().storageHealth;
    m_shownRevision = health.revision();
    if (!note || !text) return;
    note->setActive(!health.ok());
    text->text = health.ok() ? std::string() : kPrefix + health.problem();
}
