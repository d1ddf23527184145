#include "Scripts/PickRow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PickRow::open(int row, float y, const std::string& opened) {
    m_row = row;
    const float n = static_cast<float>(opened.size());
    if (band) band->setPosition({band->position().x, y, 0.0f});
    for (std::size_t j = 0; j < letters.size(); ++j) {
        Letter& letter = letters[j];
        eng::GameObject& o = letter.button->gameObject();
        const bool used = j < opened.size();
        o.setActive(used);
        if (!used) continue;
        const float x = band ? band->position().x : o.position().x;
        o.setPosition({x + pitch * (static_cast<float>(j) - (n - 1.0f) / 2.0f), y, 0.0f});
        const char shown = opened[j];
        letter.button->setEnabled(shown == '\0');
        letter.button->setInteractable(shown == '\0');
        if (eng::Image* image = o.get<eng::Image>(); image && hiddenLook && openLook) image->sprite = shown ? openLook : hiddenLook;
        letter.button->addClickListener([this, slot = static_cast<int>(j)] { press(slot); }, this);
        if (letter.mark) {
            letter.mark->setActive(shown != '\0');
            if (eng::Text* text = letter.mark->get<eng::Text>()) text->text = std::string(1, shown ? shown : ' ');
        }
    }
    gameObject().setActive(true);
}

void PickRow::close() {
    m_row = -1;
    gameObject().setActive(false);
}

bool PickRow::isOpen() const { return gameObject().activeInHierarchy(); }

void PickRow::press(int slot) {
    const int row = m_row;
    close();
    if (row >= 0 && onPick) onPick(row, slot);
}
