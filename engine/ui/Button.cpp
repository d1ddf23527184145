#include "engine/ui/Button.h"

#include <algorithm>

namespace eng {

void Button::addClickListener(Handler handler, const void* key) {
    if (key) {
        for (auto& entry : m_click)
            if (entry.first == key) {
                entry.second = std::move(handler);
                return;
            }
    }
    m_click.emplace_back(key, std::move(handler));
}

void Button::removeClickListener(const void* key) {
    std::erase_if(m_click, [key](const auto& entry) { return entry.first == key; });
}

void Button::click() {
    // Copy first: a listener may add or remove listeners, or load another scene.
    std::vector<std::pair<const void*, Handler>> listeners = m_click;
    for (auto& entry : listeners)
        if (entry.second) entry.second();
}

}  // namespace eng
